/*
 * Reads material variants from the inventory service's JSON and writes them back, with a body
 * shape for each kind of request. fromJson pulls the fields through one json::Reader, whose finish
 * gives the parsed result, and the request methods at the end send the bodies built by the writers
 * above them. Adding a variant of one's own and taking a shared one into use go to the same
 * address with the same verb, so the body alone tells them apart.
 */
#include "inventory/models/iMaterialItem.h"

#include "core/json.h"
#include "core/utils.h"
#include "inventory/inventoryApi.h"
#include "inventory/models/parentItem.h"

using namespace Qt::StringLiterals;

Parsed<Imaterialitem> Imaterialitem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Imaterialitem item;
    item.oid = r.nullable<QString>("oid");
    item.materialId = r.nullable<QString>("materialId");
    item.masterMaterialItemId = r.nullable<QString>("masterMaterialItemId");
    item.name = r.nullable<QString>("name");
    item.color = r.nullable<QString>("color");
    // Read strictly: 12.5 and "12.5" both give 12.5, null gives none, and a text such as "big"
    // fails the whole variant.
    item.size = inventoryJson::numberOrText(r, "size", true);
    return r.finish(std::move(item));
}

Parsed<QList<Imaterialitem>> Imaterialitem::fromListJson(const QJsonValue &list)
{
    return json::readOptionalList<Imaterialitem>(list);
}

OrderedJson Imaterialitem::toJson() const
{
    return OrderedJson::object({{u"oid"_s, oid},
                                {u"materialId"_s, materialId},
                                {u"name"_s, name},
                                {u"color"_s, color},
                                {u"size"_s, size}});
}

OrderedJson Imaterialitem::toJsonUpdate() const
{
    // The oid says which variant is meant, so it stays out of the list of changed properties; a
    // new editable field has to go in both places.
    return OrderedJson::object(
        {{u"oid"_s, oid},
         {u"name"_s, name},
         {u"color"_s, color},
         {u"size"_s, size},
         {u"propertiesToUpdate"_s,
          OrderedJson::array({OrderedJson(u"name"_s), OrderedJson(u"color"_s), OrderedJson(u"size"_s)})}});
}

OrderedJson Imaterialitem::toAddToMastJson() const
{
    return OrderedJson::object({{u"oid"_s, oid}, {u"materialId"_s, materialId}});
}

// A plain function, not a coroutine: the address and the body are built from the reference
// arguments before the task is returned. With a co_await in here, those references could outlive
// the caller's temporaries.
QCoro::Task<MyResult> Imaterialitem::addMaterialItem(const QString &masterMaterialId, const Imaterialitem &item)
{
    return InventoryApi::request(inventoryUrl(u"materialItem"_s, u"&masterMaterialId="_s + utils::queryValue(masterMaterialId)),
                         HttpRequestType::post, item.toJson());
}

QCoro::Task<MyResult> Imaterialitem::addMaterialItemToMaster(const QString &masterMaterialId, const Imaterialitem &item)
{
    return InventoryApi::request(inventoryUrl(u"materialItem"_s, u"&masterMaterialId="_s + utils::queryValue(masterMaterialId)),
                         HttpRequestType::post, item.toAddToMastJson());
}

QCoro::Task<MyResult> Imaterialitem::editMaterialItem(const Imaterialitem &item)
{
    return InventoryApi::request(inventoryUrl(u"materialItem"_s), HttpRequestType::put, item.toJsonUpdate());
}

QCoro::Task<MyResult> Imaterialitem::deleteMaterialItem(const QString &materialItemId, const QString &masterMaterialItemId)
{
    return InventoryApi::request(inventoryUrl(u"materialItem"_s, u"materialItemId="_s + utils::queryValue(materialItemId)
                                                             + u"&masterMaterialItemId="_s
                                                             + utils::queryValue(masterMaterialItemId)),
                         HttpRequestType::delete_);
}
