/*
 * Builds the texts of a sale's row and serves them by role, with the view chosen at construction
 * deciding which texts apply. The `saleTexts` functions depend only on the sale, so they also work
 * without a model. `value` composes its texts on each call and stores none, which is why
 * `retranslate` only has to announce that they changed.
 */
#include "components/lists/memberSalesModel.h"

#include "core/myTextFormats.h"

using namespace Qt::StringLiterals;

namespace {

QString saleArrivalText(const MemberSale &sale)
{
    return ExtendedDuration::toHHmm(sale.arrivalTime);
}

QString saleTableText(const MemberSale &sale)
{
    return sale.tableNo.value_or(QString());
}

// The caller passes the formatter, so the check for a sale without a date is made once here for
// every format.
QString saleDateText(const MemberSale &sale, QString (*format)(const QDateTime &))
{
    return sale.date ? format(*sale.date) : QString();
}

}  // namespace

namespace saleTexts {

QString staffTitle(const MemberSale &sale)
{
    QString place;
    // The device type is tested first and overrides the order type: a pickup sale with device type
    // 1 still shows its table, not its arrival time.
    if (sale.saleDeviceType == 1) {
        place = u"ТТ: "_s + saleTableText(sale);
    } else if (sale.orderType == OrderType::pickup) {
        place = u"Цаг: "_s + saleArrivalText(sale);
    } else if (sale.orderType == OrderType::delivery) {
        place = u"Хүргэлт: "_s + saleTableText(sale);
    } else {
        place = u"Ширээ: "_s + saleTableText(sale);
    }
    return place + separator + ExtendedDouble::toMoneyWithCurrency(sale.pricePaid);
}

QString staffSubTitle(const MemberSale &sale)
{
    return sale.statusName() + separator + saleDateText(sale, ExtendedDateTime::toMMddHHmm);
}

QString customerTitle(const MemberSale &sale)
{
    return sale.masterName.value_or(QString());
}

QString customerSubTitle(const MemberSale &sale)
{
    // A branch named like the business gives an empty subtitle, so the customer doesn't read the
    // same name twice.
    if (sale.branchName && *sale.branchName != sale.masterName.value_or(QString())) {
        return *sale.branchName;
    }
    return {};
}

QString boardTitle(const MemberSale &sale)
{
    // Unlike `staffTitle`, the device type is not looked at, and delivery falls under the table
    // wording.
    const QString place = sale.orderType == OrderType::pickup ? u"Цаг: "_s + saleArrivalText(sale)
                                                              : u"Ширээ: "_s + saleTableText(sale);
    // This is `pricePay`, where the staff title shows `pricePaid`.
    return place + separator + ExtendedDouble::toMoneyWithCurrency(sale.pricePay);
}

}  // namespace saleTexts

MemberSalesModel::MemberSalesModel(View view, QObject *parent) : KeyedListModel(parent), m_view(view)
{
}

QHash<int, QByteArray> MemberSalesModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"},       {SubTitleRole, "subTitle"},   {TrailingRole, "trailing"},
            {DateRole, "date"},               {StatusColorRole, "statusColor"}, {StatusRole, "status"},
            {LogoRole, "logo"},               {SelectableRole, "selectable"}, {IdRole, "id"}};
}

void MemberSalesModel::retranslate()
{
    // An empty list has no first or last index to name in the signal.
    if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole, SubTitleRole, Qt::AccessibleTextRole});
    }
}

bool MemberSalesModel::isSelectable(const MemberSale &sale)
{
    // Both conditions must hold; a sale of this type in another status can't be selected.
    return sale.orderStatus == OrderStatus::under_payment && sale.orderType == OrderType::vip;
}

QVariant MemberSalesModel::value(const MemberSale &sale, int role) const
{
    const bool customer = m_view == View::customer;
    switch (role) {
    case Qt::DisplayRole:
        return m_view == View::board ? saleTexts::boardTitle(sale)
            : customer               ? saleTexts::customerTitle(sale)
                                     : saleTexts::staffTitle(sale);
    // The board has a title of its own but shares the staff subtitle.
    case SubTitleRole: return customer ? saleTexts::customerSubTitle(sale) : saleTexts::staffSubTitle(sale);
    case TrailingRole:
        return customer ? ExtendedDouble::toMoneyWithCurrency(sale.pricePaid) : QString::number(sale.dayNo);
    case DateRole: return customer ? saleDateText(sale, ExtendedDateTime::toyyyyMMddHHmmss) : QString();
    case StatusColorRole: return sale.statusColor();
    case StatusRole: return enumIndex(sale.orderStatus);
    case LogoRole: return sale.masterLogoUrl.value_or(QString());
    case SelectableRole: return isSelectable(sale);
    case IdRole: return sale.id;
    case Qt::AccessibleTextRole: {
        QStringList parts{value(sale, Qt::DisplayRole).toString(), value(sale, SubTitleRole).toString(),
                          value(sale, TrailingRole).toString()};
        // Empty parts are dropped before joining, so a customer's sale without a subtitle is read
        // as title and amount, with no doubled comma.
        parts.removeAll(QString());
        return parts.join(u", "_s);
    }
    default: return {};
    }
}
