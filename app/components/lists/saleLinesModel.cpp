/*
 * Turns a sale into the entries of its line grid and works out the texts a tile shows. entries()
 * picks the head lines and joins to each the option lines that subProducts() finds through their
 * common set. value() later passes those option lines to optionSummary() and priceBadge(). An
 * entry without an item is the placeholder, so roles that read the line check for it first.
 */
#include "components/lists/saleLinesModel.h"

#include "core/myTextFormats.h"
#include "localize/lang.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A parent id that is absent and one that is empty both mean the line has no parent.
bool isSaleHeadLine(const MemberSaleItem &line)
{
    return !line.parentId || line.parentId->isEmpty();
}

}  // namespace

namespace saleLines {

bool isOpenTableSale(const MemberSale &sale)
{
    return sale.orderType == OrderType::vip && sale.orderStatus != OrderStatus::paid
        && sale.orderStatus != OrderStatus::ready && sale.orderStatus != OrderStatus::completed;
}

QList<SaleLineEntry> entries(const MemberSale &sale)
{
    QList<SaleLineEntry> list;
    if (isOpenTableSale(sale)) {
        list.append(SaleLineEntry{});
    }
    for (const MemberSaleItem &line : sale.items) {
        if (isSaleHeadLine(line)) {
            list.append(SaleLineEntry{line, subProducts(sale, line)});
        }
    }
    return list;
}

QList<MemberSaleItem> subProducts(const MemberSale &sale, const MemberSaleItem &line)
{
    QList<MemberSaleItem> options;
    // Two absent set ids compare equal, so without this check a line outside any set would collect
    // the option lines that have no set either.
    if (!line.setId || line.setId->isEmpty()) {
        return options;
    }
    for (const MemberSaleItem &other : sale.items) {
        if (other.setId == line.setId && !isSaleHeadLine(other)) {
            options.append(other);
        }
    }
    return options;
}

QString optionSummary(const QList<MemberSaleItem> &subProducts)
{
    QStringList names;
    // The hash adds up the quantities but keeps no order, so the names are listed apart as they
    // first appear.
    QHash<QString, double> totals;
    for (const MemberSaleItem &option : subProducts) {
        if (!totals.contains(option.itemName)) {
            names.append(option.itemName);
        }
        totals[option.itemName] += option.qty;
    }
    QStringList parts;
    for (const QString &name : std::as_const(names)) {
        const double total = totals.value(name);
        // A total of 1 or less shows the bare name: 0.5 adds no quantity, 2 does.
        parts.append(total <= 1 ? name : name + u" x"_s + ExtendedDouble::toMoney(total));
    }
    return parts.join(u", "_s);
}

QString priceBadge(const MemberSaleItem &line, const QList<MemberSaleItem> &subProducts)
{
    // Prices are added as they stand, without the quantities: a line of 10000 with one option of
    // 2500 makes 12500, shown as 12.5 thousand.
    double price = line.discountedPrice;
    for (const MemberSaleItem &option : subProducts) {
        price += option.discountedPrice;
    }
    return ExtendedDouble::toMoney(price / 1000) + u"к"_s;
}

QList<MemberSaleItem> returnItems(const MemberSale &sale)
{
    QList<MemberSaleItem> lines;
    for (const MemberSaleItem &line : sale.items) {
        // Option lines of a returned line are left out, and a quantity of 0 is not a return.
        if (isSaleHeadLine(line) && line.qty < 0) {
            lines.append(line);
        }
    }
    return lines;
}

}  // namespace saleLines

SaleTileSize SaleTileSize::forWidth(double safeWidth)
{
    // A safe width of 390 leaves 358, which holds 2 tiles, so each takes 60 columns and 84 rows.
    // The lower bound of 1 serves very narrow widths and keeps the next line from dividing by
    // zero.
    const int perRow = std::max(1, int((safeWidth - 32) / 140));
    const int columns = gridColumns / perRow;
    return SaleTileSize{.columns = columns, .rows = int(columns * 1.4)};
}

QHash<int, QByteArray> SaleLinesModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"},      {PlaceholderRole, "placeholder"},
            {ShowsAddRole, "showsAdd"},     {QtyRole, "qty"},
            {QtyBrightRole, "qtyBright"},   {SummaryRole, "summary"},
            {BadgeRole, "badge"},           {StatusNameRole, "statusName"},
            {StatusRole, "status"},         {ImageRole, "image"},
            {IdRole, "id"},                 {SelectedRole, "selected"}};
}

void SaleLinesModel::retranslate()
{
    // An empty model has no last row to name. Only the two roles with translated words are
    // announced, so a view need not read the others again.
    if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {StatusNameRole, Qt::AccessibleTextRole});
    }
}

QString SaleLinesModel::idOf(const SaleLineEntry &entry) const
{
    // The placeholder has no line to take an id from, so it goes by a fixed key.
    return entry.item ? entry.item->id : saleLines::placeholderId.toString();
}

QVariant SaleLinesModel::value(const SaleLineEntry &entry, int role) const
{
    const std::optional<MemberSaleItem> &line = entry.item;
    switch (role) {
    case Qt::DisplayRole: return line ? line->itemName.toUpper() : QString();
    case Qt::AccessibleTextRole:
        return line ? ExtendedDouble::toMoney(line->qty) + u" × "_s + line->itemName + u", "_s + line->statusName()
                    : Lang::get(u"add"_s);
    case PlaceholderRole: return !line;
    case ShowsAddRole: return !line || line->qty == 0;
    case QtyRole: return line ? ExtendedDouble::toMoney(line->qty) : QString();
    case QtyBrightRole: return line && line->isCanReturn();
    case SummaryRole: return saleLines::optionSummary(entry.subProducts);
    case BadgeRole: return line ? saleLines::priceBadge(*line, entry.subProducts) : QString();
    case StatusNameRole: return line ? line->statusName() : QString();
    case StatusRole: return line ? enumIndex(line->orderStatus) : 0;
    case ImageRole: return line ? line->imageUrl.value_or(QString()) : QString();
    case IdRole: return idOf(entry);
    case SelectedRole: return entry.selected;
    default: return {};
    }
}
