/*
 * Builds kitchen orders from flat rows and arranges their items for display. Each row holds one
 * item beside the fields of its order, so readOrder makes an order of one item and
 * dataToChefOrders joins those with the same number. The display methods then find the sets again
 * through parentId, setId and subSetId: displayRoots gives the headings, and modifiersFor or
 * modifierClustersFor the options under each. The requests at the end report progress on an order
 * or its items under the signed-in member's id.
 */
#include "models/chefOrder.h"

#include "core/json.h"
#include "core/orderedJson.h"
#include "core/utils.h"
#include "models/apiRequest.h"
#include "models/durationJson.h"
#include "models/member.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// None and empty text both count as missing, so an item with an empty parentId is a root just like
// one without the key.
bool isBlank(const std::optional<QString> &text)
{
    return !text || text->isEmpty();
}

QString nonEmptyOr(const std::optional<QString> &text, const QString &fallback)
{
    return isBlank(text) ? fallback : *text;
}

// A pickup code of eight characters is shown alone; anything else reads as a table.
QString pickupPlace(const QString &tableNo, const QString &tablePrefix)
{
    // With the prefix "Ширээ: ", "12" becomes "Ширээ: 12", while "AB12CD34" stays as it is.
    return tableNo.size() == 8 ? tableNo : tablePrefix + tableNo;
}

// Stands in for a root that is not among the items. The set id is all modifiersFor needs to find
// the options; the other fields keep their defaults.
ChefOrderItem placeholderRoot(const QString &setId)
{
    ChefOrderItem root;
    root.setId = setId;
    return root;
}

// Smaller typeOrder first, then by name. QString's operator compares character codes, not the
// order of a language's alphabet.
bool modifierBefore(const ChefOrderItem &a, const ChefOrderItem &b)
{
    if (a.typeOrder != b.typeOrder) {
        return a.typeOrder < b.typeOrder;
    }
    return a.name < b.name;
}

// A kitchen row, from Qt's values or from a parsed event (json::Node): one reader for both.
template <typename Source>
Parsed<ChefOrderItem> readItem(const Source &row)
{
    json::Reader r(row);
    ChefOrderItem item;
    item.name = r.required<QString>("name");
    item.qty = r.required<double>("qty");
    item.orderStatus = r.required<OrderStatus>("orderStatus");
    item.toTake = r.required<bool>("toTake");
    item.memberSaleItemId = r.required<QString>("memberSaleItemId");
    item.imageUrl = r.nullable<QString>("imageUrl");
    item.parentId = r.nullable<QString>("parentId");
    item.setId = r.nullable<QString>("setId");
    item.subSetId = r.nullable<QString>("subSetId");
    // Options without a typeOrder sort behind those with a smaller number in modifierBefore.
    item.typeOrder = r.defaulted<int>("typeOrder", 999);
    return r.finish(std::move(item));
}

template <typename Source>
Parsed<ChefOrder> readOrder(const Source &row)
{
    json::Reader r(row);
    ChefOrder order;
    order.no = r.required<QString>("no");
    order.dayNo = r.required<int>("dayNo");
    order.arrivalTime = json::readDuration(r, "arrivalTime");
    // located() compares with this very text to tell that there is no table, so the two must
    // change together.
    order.tableNo = nonEmptyOr(r.nullable<QString>("tableNo"), u"None"_s);
    order.address = nonEmptyOr(r.nullable<QString>("address"), u"Хоосон"_s);
    order.orderType = r.required<OrderType>("orderType");
    order.deviceType = r.required<SaleDeviceType>("deviceType");
    order.memberSaleId = r.required<QString>("memberSaleId");
    order.memberId = r.required<QString>("memberId");
    order.date = r.required<QDateTime>("date");
    // The same flat row is read a second time, now for its item. An item that fails fails the
    // whole order, and its error is returned ahead of any found in the order's own fields.
    Parsed<ChefOrderItem> line = readItem(row);
    if (!line) {
        return line.error();
    }
    order.items = {std::move(line).value()};
    return r.finish(std::move(order));
}

}  // namespace

Parsed<ChefOrderItem> ChefOrderItem::fromJson(const QJsonObject &row)
{
    return readItem(row);
}

Parsed<ChefOrderItem> ChefOrderItem::fromNode(const json::Node &row)
{
    return readItem(row);
}

bool ChefOrderItem::isRoot() const
{
    return isBlank(parentId);
}

Parsed<ChefOrder> ChefOrder::fromJson(const QJsonObject &row)
{
    return readOrder(row);
}

Parsed<ChefOrder> ChefOrder::fromNode(const json::Node &row)
{
    return readOrder(row);
}

QString ChefOrder::located() const
{
    // An order without a table or place shows no place at all, rather than "ТТ: None".
    if (tableNo == u"None"_s && orderType != OrderType::none) {
        return {};
    }
    // Table 5 of a restaurant order reads "ТТ: 5" from a desktop and "Ширээ: 5" from other
    // devices.
    const QString tablePrefix =
        deviceType == SaleDeviceType::desktop ? u"ТТ: "_s : u"Ширээ: "_s;
    switch (orderType) {
    case OrderType::restaurant:
        return tablePrefix + tableNo;
    case OrderType::pickup:
        return pickupPlace(tableNo, tablePrefix);
    case OrderType::vip:
        return u"VIP ширээ: "_s + tableNo;
    case OrderType::delivery:
        return tableNo;
    case OrderType::none:
        break;
    }
    // Reached by orders of type none, which the check at the top lets through even without a
    // table.
    return u"Хүргэлт"_s;
}

// Real roots come first, in item order, then one placeholder for each set whose options are here
// without their root. With a root of set A, an option of A and two options of set B, the result is
// A's root and a single placeholder for B.
QList<ChefOrderItem> ChefOrder::displayRoots() const
{
    QList<ChefOrderItem> roots;
    QStringList rootSets;
    for (const ChefOrderItem &item : items) {
        if (item.isRoot()) {
            roots.append(item);
            // A root without a set adds an empty text, which matches no option because blank set
            // ids are skipped below.
            rootSets.append(item.setId.value_or(QString()));
        }
    }
    QStringList orphanSets;
    // A second pass is needed because an option may stand before its root; only after all roots
    // are known can a set be called orphaned.
    for (const ChefOrderItem &item : items) {
        if (!item.isRoot() && !isBlank(item.setId) && !rootSets.contains(*item.setId)
            && !orphanSets.contains(*item.setId)) {
            orphanSets.append(*item.setId);
        }
    }
    for (const QString &setId : std::as_const(orphanSets)) {
        roots.append(placeholderRoot(setId));
    }
    return roots;
}

QList<ChefOrderItem> ChefOrder::modifiersFor(const ChefOrderItem &root) const
{
    // Without this check a plain item would collect each option that has no set id, since two
    // absent ids compare equal.
    if (isBlank(root.setId)) {
        return {};
    }
    QList<ChefOrderItem> modifiers;
    for (const ChefOrderItem &item : items) {
        if (!item.isRoot() && item.setId == root.setId) {
            modifiers.append(item);
        }
    }
    // Stable, so options equal in type and name keep the order of the rows.
    std::stable_sort(modifiers.begin(), modifiers.end(), modifierBefore);
    return modifiers;
}

// Groups the sorted options by subSetId, the groups standing in the order their first option
// appears. Options with sub-sets s1, s2, s1 give s1 with two options, then s2 with one. Options
// without a sub-set share the group with the empty key.
std::vector<std::pair<QString, QList<ChefOrderItem>>>
ChefOrder::modifierClustersFor(const ChefOrderItem &root) const
{
    std::vector<std::pair<QString, QList<ChefOrderItem>>> clusters;
    for (const ChefOrderItem &item : modifiersFor(root)) {
        const QString key = item.subSetId.value_or(QString());
        auto cluster = std::find_if(clusters.begin(), clusters.end(),
                                    [&key](const auto &entry) { return entry.first == key; });
        if (cluster == clusters.end()) {
            clusters.emplace_back(key, QList<ChefOrderItem>{item});
        } else {
            cluster->second.append(item);
        }
    }
    return clusters;
}

// Joins rows by order number, keeping the order in which the numbers first appear: rows 7, 8, 7
// give order 7 with two items, then order 8. The fields beside the items come from the first row
// of each number.
Parsed<QList<ChefOrder>> dataToChefOrders(const MyResult &result)
{
    Parsed<QList<ChefOrder>> rows = result.dataToList<ChefOrder>();
    if (!rows) {
        return rows;
    }
    QList<ChefOrder> orders;
    QHash<QString, qsizetype> orderAt;  // by "no"
    for (ChefOrder &row : rows.value()) {
        const auto found = orderAt.constFind(row.no);
        if (found == orderAt.cend()) {
            // The size before the append is the index the order is about to get. This must come
            // before the move, which may empty row.no. An index also stays right when the list
            // grows and moves its elements, as a pointer would not.
            orderAt.insert(row.no, orders.size());
            orders.append(std::move(row));
        } else {
            orders[*found].items.append(row.items);
        }
    }
    return orders;
}

QCoro::Task<MyResult> ChefOrder::requestOrders(OrderStatus status, bool isAll,
                                               const QString &branchId)
{
    QString query = apiRequest::query({{u"chefId"_s, Member::getId()},
                                       {u"orderStatus"_s, QString::number(enumIndex(status))},
                                       {u"isAll"_s, isAll ? u"true"_s : u"false"_s}});
    // Without a branch the key is left out altogether rather than sent empty.
    if (!branchId.isEmpty()) {
        query += u"&"_s + apiRequest::query({{u"branchId"_s, branchId}});
    }
    return Utils::request(utils::myUrl(u"chef/orders"_s, query));
}

QCoro::Task<MyResult> ChefOrder::requestCallToWaiters(const QString &saleId)
{
    return Utils::requestChange(
        utils::myUrl(u"call/waiters"_s, apiRequest::query({{u"saleId"_s, saleId}})));
}

// Reports the order as a whole as ready; other statuses go item by item through
// requestItemUpdateStatus.
QCoro::Task<MyResult> ChefOrder::requestMenuUpdateStatus() const
{
    return Utils::request(utils::myUrl(u"chef/menu/update/status"_s), HttpRequestType::post,
                          OrderedJson::object({{u"memberSaleId"_s, memberSaleId},
                                               {u"memberId"_s, memberId},
                                               {u"memberSaleNo"_s, no},
                                               {u"dayNo"_s, no},
                                               {u"chefId"_s, Member::getId()},
                                               {u"orderStatus"_s, enumIndex(OrderStatus::ready)}}));
}

QCoro::Task<MyResult> ChefOrder::requestItemUpdateStatus(const QStringList &itemIds,
                                                         OrderStatus status) const
{
    const OrderedJson ids = OrderedJson::arrayOf(itemIds, [](const QString &id) { return OrderedJson(id); });
    // The first id is sent alone as well as within the full list. For an empty list value(0) gives
    // an empty text, where at(0) would be out of range.
    return Utils::request(utils::myUrl(u"chef/item/update/status"_s), HttpRequestType::post,
                          OrderedJson::object({{u"memberSaleId"_s, memberSaleId},
                                               {u"memberId"_s, memberId},
                                               {u"memberSaleItemId"_s, itemIds.value(0)},
                                               {u"memberSaleItemIds"_s, ids},
                                               {u"chefId"_s, Member::getId()},
                                               {u"dayNo"_s, no},
                                               {u"orderStatus"_s, enumIndex(status)}}));
}
