/*
 * Lays the sale's payment methods out three to a row and keeps them in step with the sale.
 * showSale compares the tiles with the offered methods, rebuilds them only on a difference, then
 * refreshes each tile's paid text and undo. Taps and undos leave through the two callbacks given
 * at construction. Heights are set by hand after a rebuild and after a resize, because they follow
 * the column width.
 */
#include "widgets/menu/payment/paymentMethodsGrid.h"

#include "components/tiles/paymentMethodListTile.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"

#include <QGridLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// "(300₮ paid)" for a coupon or employee-code method something was paid with, else empty.
QString methodPaidText(const MemberSalePaymentMethod &method, const QList<MemberSalePayment> &payments)
{
    const double paidWith = method.pricePaid(payments);
    if ((method.paymentType != paymentTypes::coupon && method.paymentType != paymentTypes::employeeCode)
        || paidWith <= 0) {
        return {};
    }
    return u"("_s + ExtendedDouble::toMoneyWithCurrency(paidWith) + u' ' + Lang::get(u"paid"_s).toLower() + u')';
}

bool sameMethods(const QList<PaymentMethodListTile *> &tiles, const QList<MemberSalePaymentMethod> &methods)
{
    // Order and length count too: a moved, added or removed method gives false and so a rebuild. A
    // change in another field does not, and the tile's tap then still hands over the copy it was
    // made with.
    return std::equal(tiles.cbegin(), tiles.cend(), methods.cbegin(), methods.cend(),
                      [](const PaymentMethodListTile *tile, const MemberSalePaymentMethod &method) {
                          const MemberSalePaymentMethod &shown = tile->method();
                          return shown.id == method.id && shown.paymentType == method.paymentType
                              && shown.name == method.name && shown.imgUrl == method.imgUrl;
                      });
}

}  // namespace

PaymentMethodsGrid::PaymentMethodsGrid(OnTap onTap, OnUndo onUndo, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap)), m_onUndo(std::move(onUndo)), m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(8);
    for (int column = 0; column < 3; ++column) {
        m_grid->setColumnStretch(column, 1);
    }
}

void PaymentMethodsGrid::showSale(const MemberSale &sale)
{
    if (!sameMethods(m_tiles, sale.paymentMethods)) {
        makeTiles(sale.paymentMethods);
    }
    for (PaymentMethodListTile *tile : std::as_const(m_tiles)) {
        const int type = tile->method().paymentType;
        // When several payments share the type, the undo is given the first of them.
        const auto payment = std::find_if(sale.payments.cbegin(), sale.payments.cend(),
                                          [type](const MemberSalePayment &p) { return p.paymentType == type; });
        std::function<void()> undo;
        if (payment != sale.payments.cend()) {
            // Callback and payment are copied, since the undo runs long after the `sale` reference
            // has ended.
            undo = [onUndo = m_onUndo, paid = *payment] { onUndo(paid); };
        }
        tile->setPaid(methodPaidText(tile->method(), sale.payments), std::move(undo));
    }
}

void PaymentMethodsGrid::makeTiles(const QList<MemberSalePaymentMethod> &methods)
{
    qDeleteAll(m_tiles);
    m_tiles.clear();
    for (qsizetype index = 0; index < methods.size(); ++index) {
        const MemberSalePaymentMethod &method = methods.at(index);
        auto *tile = new PaymentMethodListTile(method, QString(), [onTap = m_onTap, method] { onTap(method); }, {});
        // Index 4, the fifth method, lands in row 1, column 1.
        m_grid->addWidget(tile, int(index / 3), int(index % 3));
        m_tiles.append(tile);
    }
    // Places the new tiles at once, so that they have their widths when squareTiles reads them.
    m_grid->activate();
    squareTiles();
}

void PaymentMethodsGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    squareTiles();
}

void PaymentMethodsGrid::squareTiles()
{
    // The grid has placed its columns by now; a column may be a pixel wider than another.
    for (PaymentMethodListTile *tile : std::as_const(m_tiles)) {
        if (tile->width() > 0) {
            tile->setFixedHeight(tile->width());
        }
    }
}

void PaymentMethodsGrid::retranslate()
{
    for (PaymentMethodListTile *tile : std::as_const(m_tiles)) {
        tile->retranslate();
    }
}
