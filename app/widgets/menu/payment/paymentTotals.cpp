/*
 * Builds the rows of figures once, with empty tiles, and refills them whenever showSale gets a
 * sale. The order of the rows is fixed by the constructor; showSale only sets texts, shows or
 * hides rows and adds payment rows when there are too few. Rows are hidden through the parent of
 * their tile, which is the row widget that totalsRow made. Nothing of the sale is kept here, so a
 * change of language needs another showSale to look the labels up again.
 */
#include "widgets/menu/payment/paymentTotals.h"

#include "core/myTextFormats.h"
#include "localize/lang.h"
#include "widgets/menu/payment/paymentSaleRules.h"
#include "widgets/menu/payment/tiles/paymentHintTile.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString totalsMoney(double amount)
{
    return ExtendedDouble::toMoneyWithCurrency(amount);
}

QString totalsLabel(const char *key)
{
    return Lang::get(QString::fromLatin1(key));
}

// A row of a tile at the start and, when given, one at the end.
QWidget *totalsRow(PaymentHintTile *start, PaymentHintTile *end)
{
    // The row has no parent yet: the layout it is added to takes it over, as the row's own layout
    // does with the tiles. Both tiles have stretch 1, so a pair shares the width and a single tile
    // takes all of it.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(start, 1);
    if (end) {
        layout->addWidget(end, 1);
    }
    return row;
}

PaymentHintTile *startTile(std::optional<QColor> color = {})
{
    return new PaymentHintTile(QString(), QString(), color, Qt::AlignLeft);
}

PaymentHintTile *endTile()
{
    return new PaymentHintTile(QString(), QString(), std::nullopt, Qt::AlignRight);
}

// The room charge of a VIP table's sale: its room-charge lines.
double roomChargeOf(const MemberSale &sale)
{
    const QString roomProduct = roomChargeProduct();
    // Sums price times quantity: lines of 5000 x 2 and 3000 x 1 give 13000, and a sale without
    // such lines gives 0.
    double roomCharge = 0;
    for (const MemberSaleItem &item : sale.items) {
        if (item.productId == roomProduct) {
            roomCharge += item.price * item.qty;
        }
    }
    return roomCharge;
}

}  // namespace

PaymentTotals::PaymentTotals(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_number = startTile();
    m_numberSide = endTile();
    layout->addWidget(totalsRow(m_number, m_numberSide));
    m_secondStart = startTile();
    m_secondEnd = endTile();
    m_second = totalsRow(m_secondStart, m_secondEnd);
    layout->addWidget(m_second);
    // Payment rows have a container of their own, so a row added later still lands above the line
    // and the balance.
    auto *payments = new QWidget;
    m_paymentRows = new QVBoxLayout(payments);
    m_paymentRows->setContentsMargins(0, 0, 0, 0);
    m_paymentRows->setSpacing(0);
    layout->addWidget(payments);
    m_line = new QFrame;
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFixedHeight(1);
    layout->addWidget(m_line);
    m_balance = startTile(QColor(Qt::red));
    layout->addWidget(totalsRow(m_balance, nullptr));
    m_paid = startTile();
    layout->addWidget(totalsRow(m_paid, nullptr));
}

void PaymentTotals::showSale(const MemberSale &sale)
{
    m_number->setTexts(totalsLabel("order_no"), u"#"_s + QString::number(sale.no));
    // A VIP table's sale is tested first, so its room charge takes the place of the service charge
    // even when price and pricePay differ. The tiles left hidden keep their old texts.
    if (isVipTableOrder(sale.orderType)) {
        m_numberSide->hide();
        m_secondStart->setTexts(totalsLabel("service_charge"), totalsMoney(roomChargeOf(sale)));
        m_secondEnd->setTexts(totalsLabel("total_pay"), totalsMoney(sale.pricePay));
        m_second->show();
    } else if (sale.price != sale.pricePay) {
        m_numberSide->setTexts(totalsLabel("service_charge"), totalsMoney(sale.priceService));
        m_numberSide->show();
        m_secondStart->setTexts(totalsLabel("total_order_amount"), totalsMoney(sale.price));
        m_secondEnd->setTexts(totalsLabel("total_pay"), totalsMoney(sale.pricePay));
        m_second->show();
    } else {
        m_numberSide->setTexts(totalsLabel("total_pay"), totalsMoney(sale.pricePay));
        m_numberSide->show();
        m_second->hide();
    }
    // One row per payment, in order: rows are kept and only the missing ones are made.
    while (m_payments.size() < sale.payments.size()) {
        m_payments.append(startTile());
        m_paymentRows->addWidget(totalsRow(m_payments.last(), nullptr));
    }
    // Goes over the tiles, not the payments, so spare ones are hidden too. When the second of
    // three payments is returned, the third moves up to row two and row three is hidden until it
    // is needed again.
    for (qsizetype i = 0; i < m_payments.size(); ++i) {
        const bool shown = i < sale.payments.size();
        if (shown) {
            const MemberSalePayment &payment = sale.payments.at(i);
            m_payments.at(i)->setTexts(payment.paymentTypeName, totalsMoney(payment.price));
        }
        m_payments.at(i)->parentWidget()->setVisible(shown);
    }
    m_line->setVisible(!sale.payments.isEmpty());
    m_balance->setTexts(totalsLabel("balance"), totalsMoney(openAmount(sale)));
    // The balance appears only once something has been paid; before that it would just repeat the
    // total.
    m_balance->parentWidget()->setVisible(sale.pricePaid != 0);
    m_paid->setTexts(totalsLabel("paid"), totalsMoney(sale.pricePaid));
}
