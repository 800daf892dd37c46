// What the payment screen shows: the app bar, the unpaid view with its totals and payment
// methods, and the paid view with the order number and the e-receipt.

#include "widgets/menu/payment/paymentWidget.h"

#include "components/animated/animatedButton.h"
#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/paymentMethodListTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/myText.h"
#include "components/widgets/qrCodeView.h"
#include "core/detached.h"
#include "core/formats.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "providers/paymentHub.h"
#include "widgets/menu/payment/ebarimtAttach.h"
#include "widgets/menu/payment/paymentFlows.h"
#include "widgets/menu/payment/paymentSession.h"
#include "widgets/menu/payment/paymentSaleRules.h"
#include "widgets/menu/payment/tiles/paymentHintTile.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The formatter gives the digits and the sign follows directly. The receipt block writes its own
// sign, because its amount arrives as text.
QString money(double amount)
{
    return utils::formatter.format(amount) + u"₮"_s;
}

// The key is looked up as written and only the translated text is upper-cased; upper-casing the
// key first would look up a different key.
QString upper(const char *key)
{
    return Lang::get(QString::fromLatin1(key)).toUpper();
}

// Gives the translation key, not the text, so the caller still has to pass it through Lang. The
// keys differ from the enumerators in places: person reads as citizen and vatPerson as individual.
QString ebarimtKindKey(EbarimtType type)
{
    switch (type) {
    case EbarimtType::none: return u"none"_s;
    case EbarimtType::person: return u"citizen"_s;
    case EbarimtType::company: return u"company"_s;
    case EbarimtType::vatPerson: return u"individual"_s;
    case EbarimtType::foreign: return u"foreign"_s;
    case EbarimtType::invoice: return u"invoice"_s;
    }
    // Reached only by a value outside the enumerators, which then reads like no receipt at all.
    // The switch has no default, so a compiler can warn when a new kind is added without a key.
    return u"none"_s;
}

// The right tile may be null: the left one is then the only stretched item and takes the whole
// row. With two tiles the equal stretch gives both the same share. The layout makes the tiles
// children of the row, which owns them from then on.
QWidget *hintRow(PaymentHintTile *left, PaymentHintTile *right)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(left, 1);
    if (right) {
        layout->addWidget(right, 1);
    }
    return row;
}

// The key is translated here while the value is shown as given. Rows for payments already made
// skip this helper, since their label is the payment's own type name and not a key.
PaymentHintTile *startHint(const QString &key, const QString &value, std::optional<QColor> color = {})
{
    return new PaymentHintTile(Lang::get(key), value, color, Qt::AlignLeft);
}

PaymentHintTile *endHint(const QString &key, const QString &value)
{
    return new PaymentHintTile(Lang::get(key), value, std::nullopt, Qt::AlignRight);
}

// The paid view's ground: the logo with the name, faint and centred behind the content.
class PaidBackdrop : public QWidget {
public:
    PaidBackdrop() : m_logo(u":/assets/images/logo-with-named.svg"_s) {}

protected:
    // Children are painted after their parent, so the logo stays beneath the content as long as
    // the content's own background is transparent.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(0.08);
        // The logo is a square of nine tenths of the width, counted up to 600: a page 400 wide
        // gets 360 with 20 left on each side, and one 1000 wide gets 540 with 230 on each side. On
        // a page lower than the square the top offset is negative, so it is cut equally above and
        // below.
        const qreal side = 0.9 * std::min<qreal>(width(), 600);
        m_logo.render(&painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
    }

private:
    QSvgRenderer m_logo;
};

// Because the widget is resizable, the column follows the viewport's width and scrolls only when
// its content is taller. The scroll area owns the column; the caller gives the scroll area its own
// parent by adding it to a layout.
QScrollArea *scrolling(QWidget *column)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(column);
    return scroll;
}

}  // namespace

// Keeps the content at most 600 wide and centred: a width of 1000 leaves 200 on each side, while
// 600 or less gets a fixed 16. A width of 0, before the widget has a size, counts as 600 and so
// also gives 16.
int PaymentWidget::contentMargin() const
{
    const int screen = width() > 0 ? width() : 600;
    return screen > 600 ? (screen - 600) / 2 : 16;
}

// Whether the sale is paid is asked once, so the title, the subtitle and the print action agree
// with each other. The actions are appended in the order reissue, print, close, and close is there
// in both states.
QWidget *PaymentWidget::buildAppBar()
{
    const bool paid = isSalePaid(m_memberSale);
    PageAppBarOptions options;
    options.title = paid ? upper("payment_successful") : upper("payment");
    // The hub can be null, and then there is no subtitle. Its state name in lower case serves as a
    // translation key, so each state needs an entry in the language files under that spelling.
    if (!paid && m_holders.hub) {
        options.subTitle = Lang::get(u"auto_payment_checker"_s) + u" | "_s
                           + Lang::get(m_holders.hub->stateName().toLower());
    }
    options.showBackButton = false;
    if (offersMethod(m_memberSale, paymentTypes::device)) {
        // Shown when the device-based method is offered; it has nothing to do yet.
        options.backButton = new MyIconButton({.icon = Icons::receipt, .name = Lang::get(u"payment_method_8"_s)});
        options.showBackButton = true;
    }
    // The same chooser is opened from the receipt tile of the unpaid view, which passes false;
    // true marks the request as a reissue.
    if (m_memberSale.isBuildVat()) {
        options.actions.append(new MyIconButton({.icon = Icons::receipt,
                                                 .name = Lang::get(u"ebarimt_reissue"_s),
                                                 .onTap = [this] { detached(m_session->chooseEbarimt(true), this); }}));
    }
    if (paid) {
        options.actions.append(new MyIconButton({.icon = Icons::print,
                                                 .name = Lang::get(u"print"_s),
                                                 .onTap = [this] { detached(m_session->print(), this); }}));
    }
    options.actions.append(new MyIconButton(
        {.icon = Icons::close, .name = Lang::get(u"close"_s), .onTap = [this] { m_session->tapBack(); }}));
    return new PageAppBar(options);
}

// A sale without items gives a blank page, and this is decided before the paid state is looked at.
// The returned widget has no parent yet, so the caller takes it over.
QWidget *PaymentWidget::buildBody()
{
    if (m_memberSale.items.isEmpty()) {
        return new QWidget;
    }
    return isSalePaid(m_memberSale) ? buildPaidView() : buildUnpaidView();
}

// Builds a page of two parts: a scrolled column with the table, the receipt kind, the totals and
// the methods, and below it the check button, which stays in view however long the column is.
QWidget *PaymentWidget::buildUnpaidView()
{
    // Used for the column and again for the button row, so that their edges line up.
    const int margin = contentMargin();
    const Kiosk kiosk = m_holders.deviceMember().kiosk;
    const bool isKiosk = Utils::appMode() == AppMode::kiosk;
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(margin, 16, margin, 0);
    layout->setSpacing(8);
    // Only branches that do not number their sales automatically get a table tile.
    if (m_session->branch().saleNoType != SaleNoType::auto_) {
        DefaultTileOptions table;
        table.leadingType = LeadingType::image;
        table.image = u"conus.jpg"_s;
        table.title = isKiosk ? Lang::get(u"pager"_s) : u"Ширээний №"_s;
        table.trailing = new TileTrailingText(currentTableNo());
        table.trailingWidth = 120;
        // Only a kiosk can change the number by tapping; elsewhere the tile has no handler and
        // just shows it.
        if (isKiosk) {
            table.onTap = [this] { detached(m_session->changeTableNo(), this); };
        }
        layout->addWidget(new DefaultTile(table));
    }
    // A kiosk set to sell without VAT gets neither the receipt kind nor a way to change it.
    if (!kiosk.isNoVat) {
        DefaultTileOptions ebarimt;
        ebarimt.leadingType = LeadingType::icon;
        ebarimt.icon = Icons::receipt;
        ebarimt.title = Lang::get(u"ebarimtType"_s);
        ebarimt.trailing = new TileTrailingText(Lang::get(ebarimtKindKey(m_memberSale.posApiBillType)));
        ebarimt.trailingWidth = 160;
        const EbarimtType type = m_memberSale.posApiBillType;
        // These three kinds are made out to a customer, so the tile adds the register number with
        // the name in brackets. A missing number or name becomes an empty string, which leaves the
        // brackets standing.
        if (type == EbarimtType::company || type == EbarimtType::vatPerson || type == EbarimtType::invoice) {
            ebarimt.subTitle = m_memberSale.posApiCustomerNo.value_or(QString()) + u" ("_s
                               + m_memberSale.posApiCustomerName.value_or(QString()) + u')';
            // An invoice also names the bank account, on a second line of the same subtitle, so
            // this has to follow the assignment above.
            if (type == EbarimtType::invoice) {
                ebarimt.subTitle += u'\n' + m_memberSale.bankAccountNo.value_or(QString()) + u" ("_s
                                    + currentInvoiceAccountName() + u')';
            }
        }
        ebarimt.onTap = [this] { detached(m_session->chooseEbarimt(false), this); };
        layout->addWidget(new DefaultTile(ebarimt));
    }
    layout->addWidget(buildTotals());
    // In user mode there is no choice between paying in full and in parts.
    if (m_session->appMode() != AppMode::user) {
        auto *modes = new QWidget;
        auto *row = new QHBoxLayout(modes);
        row->setContentsMargins(0, 0, 0, 0);
        const QStringList titles{upper("fullPay"), upper("installMentsPay")};
        // The position in the titles is the very value given to setPaymentMode: 0 is full payment
        // and 1 is instalments. Reordering the titles would swap what the two buttons do.
        for (int mode = 0; mode < 2; ++mode) {
            const bool chosen = m_flows->paymentMode() == mode;
            auto *segment = new Button([this, mode] { m_flows->setPaymentMode(mode); },
                                       {.title = titles[mode],
                                        .backgroundColor = chosen ? kitColors::brand : Theme::colors().onBackground,
                                        .fontColor = chosen ? QColor(Qt::white) : Theme::colors().outline,
                                        .mainAxisAlignment = MainAxisAlignment::center,
                                        .mainAxisSize = MainAxisSize::max});
            segment->setCheckable(true);
            // The checked state repeats what the colours show, so the choice can also be read from
            // the button itself.
            segment->setChecked(chosen);
            row->addWidget(segment, 1);
        }
        layout->addWidget(modes);
    }
    layout->addWidget(buildMethods());
    layout->addSpacing(24 + 130);
    // Takes up the spare height, so that on a tall screen the tiles stay together at the top and
    // are not spread apart.
    layout->addStretch(1);

    auto *page = new QWidget;
    auto *stack = new QVBoxLayout(page);
    stack->setContentsMargins(0, 0, 0, 16);
    // The stretch gives the scrolled part all the height that the button row leaves over.
    stack->addWidget(scrolling(column), 1);
    auto *check = new Button([this] { detached(m_session->checkPayment(), this); },
                             {.title = Lang::get(u"payment_check"_s), .backgroundColor = kitColors::brand,
                              .fontColor = QColor(Qt::white), .mainAxisAlignment = MainAxisAlignment::center,
                              .mainAxisSize = MainAxisSize::max});
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(margin, 0, margin, 0);
    bottom->addWidget(check);
    stack->addLayout(bottom);
    return page;
}

// Shows the sale in one of three shapes: a VIP table with its room charge, a sale whose amount to
// pay differs from its price, or a plain one. The payments made, the balance and the paid sum then
// follow for all three.
QWidget *PaymentWidget::buildTotals()
{
    const MemberSale &sale = m_memberSale;
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QString number = u"#"_s + QString::number(sale.no);
    if (isVipTableOrder(sale.orderType)) {
        const QString roomProduct = roomChargeProduct();
        double roomCharge = 0;
        // The room is sold as an ordinary item, so its charge is summed from the lines with that
        // product. Two hours at 5000 on one line give 10000, and several such lines add up.
        // Without any the charge shows as 0.
        for (const MemberSaleItem &item : sale.items) {
            if (item.productId == roomProduct) {
                roomCharge += item.price * item.qty;
            }
        }
        layout->addWidget(hintRow(startHint(u"order_no"_s, number), nullptr));
        layout->addWidget(hintRow(startHint(u"service_charge"_s, money(roomCharge)),
                                  endHint(u"total_pay"_s, money(sale.pricePay))));
    } else if (sale.price != sale.pricePay) {
        layout->addWidget(hintRow(startHint(u"order_no"_s, number),
                                  endHint(u"service_charge"_s, money(sale.priceService))));
        layout->addWidget(hintRow(startHint(u"total_order_amount"_s, money(sale.price)),
                                  endHint(u"total_pay"_s, money(sale.pricePay))));
    } else {
        layout->addWidget(hintRow(startHint(u"order_no"_s, number), endHint(u"total_pay"_s, money(sale.pricePay))));
    }
    for (const MemberSalePayment &payment : sale.payments) {
        // Built directly, without startHint, because the type name is shown as it is and not
        // looked up as a key.
        layout->addWidget(hintRow(new PaymentHintTile(payment.paymentTypeName, money(payment.price), std::nullopt,
                                                      Qt::AlignLeft),
                                  nullptr));
    }
    // The line closes the list of payments, so it is left out when there is none.
    if (!sale.payments.isEmpty()) {
        auto *line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setFixedHeight(1);
        layout->addWidget(line);
    }
    // The balance appears in red once something has been paid. The paid row below is shown in any
    // case, also at zero.
    if (sale.pricePaid != 0) {
        layout->addWidget(hintRow(startHint(u"balance"_s, money(openAmount(sale)), QColor(Qt::red)), nullptr));
    }
    layout->addWidget(hintRow(startHint(u"paid"_s, money(sale.pricePaid)), nullptr));
    return box;
}

// Makes one tile for each method of the sale, three to a row. A tile pays with its method when
// tapped, and can take a payment back when one of its type exists.
QWidget *PaymentWidget::buildMethods()
{
    const MemberSale &sale = m_memberSale;
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // All three columns get the same stretch even when there are fewer methods, so a single tile
    // keeps a third of the width.
    for (int column = 0; column < 3; ++column) {
        layout->setColumnStretch(column, 1);
    }
    for (qsizetype index = 0; index < sale.paymentMethods.size(); ++index) {
        const MemberSalePaymentMethod &method = sale.paymentMethods.at(index);
        const double paidWith = method.pricePaid(sale.payments);
        QString paidText;
        // Only coupons and employee codes show the sum already covered, in brackets after the
        // method; for other types the text stays empty.
        if ((method.paymentType == paymentTypes::coupon || method.paymentType == paymentTypes::employeeCode)
            && paidWith > 0) {
            paidText = u"("_s + money(paidWith) + u' ' + Lang::get(u"paid"_s).toLower() + u')';
        }
        // Finds the first payment of this type. With several of one type, the undo below acts on
        // that first one only.
        const auto payment = std::find_if(sale.payments.cbegin(), sale.payments.cend(),
                                          [&method](const MemberSalePayment &p) {
                                              return p.paymentType == method.paymentType;
                                          });
        std::function<void()> undo;
        // Without a matching payment the function stays empty, which tells the tile that there is
        // nothing to take back.
        if (payment != sale.payments.cend()) {
            // The payment is copied into the handler, because the iterator points into the sale's
            // list and would dangle once that list is replaced. The method is copied into the tap
            // handler below for the same reason.
            undo = [this, paid = *payment] { m_session->returnPayment(paid); };
        }
        auto *tile = new PaymentMethodListTile(
            method, paidText, [this, method] { detached(m_flows->tapMethod(method), this); }, std::move(undo));
        // Index 4 lands in row 1, column 1: rows fill from left to right.
        layout->addWidget(tile, int(index / 3), int(index % 3));
    }
    return grid;
}

// Like the unpaid view, a scrolled column over a fixed button, but on the backdrop with the logo.
// Everything between the backdrop and the text has to stay transparent for the logo to show.
QWidget *PaymentWidget::buildPaidView()
{
    // A square page counts as portrait. The choice sets the top margin and the size of the number
    // here, and buildReceiptBlock makes the same test for its QR code.
    const bool portrait = height() >= width();
    const int margin = contentMargin();
    const MemberSale &sale = m_memberSale;
    auto *page = new PaidBackdrop;

    auto *column = new QWidget;
    column->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(margin, portrait ? 80 : 12, margin, 100);
    layout->setSpacing(8);
    layout->addWidget(new MyText(upper("your_order_number"), {.fontWeight = QFont::Bold, .fontSize = 20,
                                                              .textAlign = Qt::AlignHCenter}));
    // Branches that number orders themselves send an empty table number: the day's number
    // is then the customer's.
    const QString tableNo = sale.tableNo.value_or(QString());
    const QString number = tableNo.isEmpty() ? QString::number(sale.dayNo) : tableNo;
    auto *numberText = new MyText(number, {.fontWeight = QFont::Bold, .fontSize = portrait ? 220.0 : 120.0,
                                           .textAlign = Qt::AlignHCenter, .lineHeight = portrait ? 240.0 : 140.0});
    // The object name lets the number be found among the page's children without relying on its
    // place in the layout.
    numberText->setObjectName(u"orderNumber"_s);
    layout->addWidget(numberText);
    layout->addWidget(buildReceiptBlock());
    layout->addStretch(1);

    auto *stack = new QVBoxLayout(page);
    stack->setContentsMargins(0, 0, 0, 16);
    QScrollArea *scroll = scrolling(column);
    // The scroll area and its viewport would otherwise paint their own background over the logo;
    // the translucent column alone is not enough.
    scroll->setStyleSheet(u"background: transparent"_s);
    stack->addWidget(scroll, 1);
    auto *newOrderButton = new Button([this] { detached(m_session->newOrder(), this); },
                                      {.title = Lang::get(u"new_order"_s), .backgroundColor = kitColors::brand,
                                       .fontColor = QColor(Qt::white), .fontSize = 24, .lineHeight = 32,
                                       .mainAxisAlignment = MainAxisAlignment::center,
                                       .mainAxisSize = MainAxisSize::max});
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(margin, 0, margin, 0);
    bottom->addWidget(newOrderButton);
    stack->addLayout(bottom);
    return page;
}

// Has three outcomes: a line of thanks when the sale has no receipt, a sentence naming the
// customer for a bill type other than "1", and the QR code with the lottery number for type "1".
// Only the first receipt of the sale is used.
QWidget *PaymentWidget::buildReceiptBlock()
{
    const std::optional<MemberSalePosApi> receipt = m_memberSale.firstPosApi();
    if (!receipt) {
        return new MyText(upper("tnks_using_kelmv2_platform"), {.fontSize = 12, .textAlign = Qt::AlignHCenter});
    }
    if (receipt->billType != u"1"_s) {
        // The amount is text in the receipt, so it is turned into a number for the formatter. Text
        // that is not a number would come out as 0.
        const QString sentence = receipt->customerNo + u" дугаартай "_s + receipt->customerName + u"-д\n"_s
                                 + utils::formatter.format(receipt->amount.toDouble())
                                 + u"₮ и-баримт бүртгэгдлээ"_s;
        return new MyText(sentence, {.fontWeight = QFont::Medium, .textAlign = Qt::AlignHCenter});
    }
    const bool portrait = height() >= width();
    auto *block = new QWidget;
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new MyText(upper("ebarimt_info"), {.fontWeight = QFont::Medium, .textAlign = Qt::AlignHCenter}));
    auto *qr = new QrCodeView(portrait ? 240 : 160);
    qr->setText(receipt->qrData);
    layout->addWidget(qr, 0, Qt::AlignHCenter);
    // The QR data is copied into the handler, since the receipt is local to this method and is
    // gone by the time the button is tapped.
    layout->addWidget(new AnimatedButton([this, qrData = receipt->qrData] { detached(attachEbarimtAccount(qrData), this); }),
                      0, Qt::AlignHCenter);
    // Here the amount is put in as the receipt gives it, without the grouping that the sentence
    // above applies.
    const QString lottery = upper("lottery_no") + u": "_s + receipt->lottery + u"\n "_s
                            + upper("registration_amount") + u": "_s + receipt->amount + u"₮"_s;
    auto *lotteryText = new MyText(lottery, {.fontWeight = QFont::Medium, .textAlign = Qt::AlignHCenter});
    lotteryText->setObjectName(u"lottery"_s);
    layout->addWidget(lotteryText);
    return block;
}
