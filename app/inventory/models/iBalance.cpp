/*
 * Turns stock counts and their lines from the service's JSON into types and back, and sends the
 * requests that read, create and end counts. Reading accepts more than writing gives back: fields
 * such as code, isClosed and createdDate come in but are not sent. The requests answer a plain
 * MyResult, so a caller parses its data with fromJson or fromJsonList.
 */
#include "inventory/models/iBalance.h"

#include "core/json.h"
#include "core/utils.h"
#include "inventory/inventoryApi.h"

using namespace Qt::StringLiterals;

namespace {

// Keeps milliseconds. A local time is written without an offset, a UTC one with Z; a missing time
// becomes an explicit null, so the key stays in the body.
OrderedJson isoOrNull(const std::optional<QDateTime> &time)
{
    return time ? OrderedJson(time->toString(Qt::ISODateWithMs)) : OrderedJson(nullptr);
}

}  // namespace

Parsed<IInventoryItem> IInventoryItem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    IInventoryItem line;
    line.oid = r.nullable<QString>("oid");
    line.materialId = r.nullable<QString>("materialId");
    // The key is materialName on the way in and out, though the member is called name.
    line.name = r.nullable<QString>("materialName");
    line.size = r.nullable<double>("size");
    line.balance = r.nullable<double>("balance");
    line.qty = r.nullable<double>("qty");
    line.color = r.nullable<QString>("color");
    line.measure = r.nullable<IMeasureType>("measure");
    // Read but not kept, so toJson can't send it back.
    r.nullable<QString>("inventoryId");
    return r.finish(std::move(line));
}

// The look-up for a lost count compares materialId, size, color and qty of these lines with the
// service's records, so a changed key here must change in inventoryLineKey too. A quantity left
// empty goes as 0: material "m1", size 2.5, color "Red" and no quantity give the key
// "m1|2.5|red|0".
OrderedJson IInventoryItem::toJson() const
{
    return OrderedJson::object({{u"oid"_s, oid},
                                {u"materialId"_s, materialId},
                                {u"materialName"_s, name},
                                {u"size"_s, size},
                                {u"balance"_s, balance},
                                {u"qty"_s, qty.value_or(0.0)},
                                {u"measure"_s, measureJson(measure)},
                                {u"color"_s, color}});
}

Parsed<IInventory> IInventory::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    IInventory sheet;
    sheet.oid = r.nullable<QString>("oid");
    sheet.masterId = r.nullable<QString>("masterId");
    sheet.branchId = r.nullable<QString>("branchId");
    sheet.note = r.nullable<QString>("note");
    sheet.code = r.nullable<QString>("code");
    sheet.isClosed = r.nullable<bool>("isClosed");
    sheet.startDate = r.nullable<QDateTime>("startDate");
    sheet.endDate = r.nullable<QDateTime>("endDate");
    sheet.createdDate = r.nullable<QDateTime>("createdDate");
    sheet.items = r.nullable<QList<IInventoryItem>>("items");
    // These four are read and dropped; the sheet has no member for them.
    r.nullable<QString>("memberName");
    r.nullable<bool>("isSaled");
    r.nullable<bool>("isPurchased");
    r.nullable<bool>("isSuccess");
    return r.finish(std::move(sheet));
}

Parsed<QList<IInventory>> IInventory::fromJsonList(const QJsonValue &list)
{
    return json::readOptionalList<IInventory>(list);
}

OrderedJson IInventory::toJson() const
{
    // No list at all is sent as null, while an empty list is sent as an empty array.
    const OrderedJson lines = items ? OrderedJson::arrayOf(*items, [](const IInventoryItem &line) { return line.toJson(); })
                                    : OrderedJson(nullptr);
    return OrderedJson::object({{u"oid"_s, oid},
                                {u"startDate"_s, isoOrNull(startDate)},
                                {u"endDate"_s, isoOrNull(endDate)},
                                {u"masterId"_s, masterId},
                                {u"branchId"_s, branchId},
                                {u"note"_s, note},
                                {u"items"_s, lines}});
}

QCoro::Task<MyResult> IInventory::getInventory(const QString &masterId, const QString &branchId)
{
    return InventoryApi::request(
        inventoryUrl(u"balance"_s, u"masterId="_s + utils::queryValue(masterId) + u"&branchId="_s + utils::queryValue(branchId)));
}

// The ids travel in the query as well as in the sheet's own body. The look-up for a lost count
// takes its masterId and branchId from the query and the note and items from the body, so both
// parts matter to it.
QCoro::Task<MyResult> IInventory::createInventory(const IInventory &inventory, const QString &masterId,
                                                  const QString &branchId)
{
    return InventoryApi::request(
        inventoryUrl(u"Inventory"_s, u"masterId="_s + utils::queryValue(masterId) + u"&branchId="_s + utils::queryValue(branchId)),
        HttpRequestType::post, inventory.toJson());
}

QCoro::Task<MyResult> IInventory::endInventory(const QString &inventoryId, const QString &masterId)
{
    // No branch is asked for: the query carries the literal word null. The stock table lists this
    // route as a repeatable get, so its verb and path must stay in step with that row.
    return InventoryApi::requestChange(inventoryUrl(u"Inventory/end"_s, u"inventoryId="_s + utils::queryValue(inventoryId)
                                                                    + u"&masterId="_s + utils::queryValue(masterId)
                                                                    + u"&branchId=null"_s));
}

QCoro::Task<MyResult> IInventory::getInventories(const QString &masterId, const std::optional<QString> &branchId,
                                                 const QDateTime &start, const QDateTime &end)
{
    // Without a branch the word null stands in its place, so the branchId parameter is still
    // present in the query.
    const QString branch = branchId ? utils::queryValue(*branchId) : u"null"_s;
    return InventoryApi::request(inventoryUrl(u"Inventories"_s, u"masterId="_s + utils::queryValue(masterId) + u"&branchId="_s
                                                            + branch + u"&startDate="_s + inventoryDate(start)
                                                            + u"&endDate="_s + inventoryDate(end)));
}
