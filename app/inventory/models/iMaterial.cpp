/*
 * Reads materials with their variants, writes and copies them, and builds the requests that list,
 * search, add, edit and delete them. There are two writers: toJson gives the whole material, for
 * addMaterial and for the copy in fromItSelf, while toJsonUpdate gives only what editMaterial may
 * change. Single records go through fromJson, which leaves the variants to Imaterialitem; whole
 * lists go through fromListJson, which reads them in parallel.
 */
#include "inventory/models/iMaterial.h"

#include "core/json.h"
#include "core/jsonParallel.h"
#include "core/utils.h"
#include "inventory/inventoryApi.h"
#include "inventory/models/parentItem.h"

using namespace Qt::StringLiterals;

Parsed<IMaterial> IMaterial::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    IMaterial material;
    material.oid = r.nullable<QString>("oid");
    material.categoryId = r.nullable<QString>("categoryId");
    material.masterMaterialId = r.nullable<QString>("masterMaterialId");
    material.name = r.nullable<QString>("name");
    material.measure = r.nullable<IMeasureType>("measure");
    material.isGlobal = r.nullable<bool>("isGlobal");
    r.nullable<QString>("code");  // validated, not kept
    // Taken as a raw value so that Imaterialitem::fromListJson decides how to read it; an absent
    // list reaches it as JSON null.
    const std::optional<QJsonValue> items = r.nullable<QJsonValue>("items");
    Parsed<QList<Imaterialitem>> variants = Imaterialitem::fromListJson(items.value_or(QJsonValue()));
    if (!variants) {
        // Passes the variants' error on under "items", so finish reports the whole material as
        // failed instead of returning it without variants.
        r.fail("items", variants.error().message());
    } else {
        material.items = std::move(variants).value();
    }
    return r.finish(std::move(material));
}

Parsed<QList<IMaterial>> IMaterial::fromListJson(const QJsonValue &list)
{
    // Handled before the parallel read, so a missing catalogue is an empty list and not an error.
    if (list.isUndefined() || list.isNull()) {
        return QList<IMaterial>();
    }
    // A business's catalogue runs to thousands of materials: read on every processor.
    constexpr qsizetype slice = 250;
    // fromJson runs on several threads at once here, so it and whatever it calls must not change
    // shared state.
    return json::readListInParallel<IMaterial>(list, slice);
}

const QList<Imaterialitem> &IMaterial::variants() const
{
    // Static, so the returned reference stays valid when there are no variants. Otherwise the
    // reference points into this material and must not outlive it or a change to items.
    static const QList<Imaterialitem> none;
    return items ? *items : none;
}

OrderedJson IMaterial::toJson(bool includeItems) const
{
    // "items" has three outcomes: [] when includeItems is false, even if the material has
    // variants; the array of variants when it is true; and null when it is true but items is none.
    OrderedJson variants = OrderedJson::array();
    if (includeItems) {
        variants = items ? OrderedJson::arrayOf(*items, [](const Imaterialitem &i) { return i.toJson(); })
                         : OrderedJson(nullptr);
    }
    return OrderedJson::object({{u"oid"_s, oid},
                                {u"categoryId"_s, categoryId},
                                {u"name"_s, name},
                                {u"measure"_s, measureJson(measure)},
                                {u"items"_s, variants}});
}

OrderedJson IMaterial::toJsonUpdate() const
{
    // "propertiesToUpdate" names the fields that the edit changes, so it must match the ones sent
    // beside it. The category and the variants are not part of an edit.
    return OrderedJson::object({{u"oid"_s, oid},
                                {u"name"_s, name},
                                {u"measure"_s, measureJson(measure)},
                                {u"propertiesToUpdate"_s,
                                 OrderedJson::array({OrderedJson(u"name"_s), OrderedJson(u"measure"_s)})}});
}

IMaterial IMaterial::fromItSelf(const IMaterial &material)
{
    // The copy holds only what toJson writes, so masterMaterialId and isGlobal are none in it even
    // when the source has them.
    const QJsonValue own = material.toJson().toJsonValue();
    // Our own writing reads back; a value it cannot hold (a non-finite size) leaves that part out.
    Parsed<IMaterial> copy = fromJson(own.toObject());
    if (copy) {
        return std::move(copy).value();
    }
    // The fallback takes over the same four plain fields that toJson writes. Its list is empty,
    // not missing, so it is written as [] and not null.
    IMaterial plain;
    plain.oid = material.oid;
    plain.categoryId = material.categoryId;
    plain.name = material.name;
    plain.measure = material.measure;
    plain.items = QList<Imaterialitem>();
    return plain;
}

QCoro::Task<MyResult> IMaterial::getMaterials(const QString &masterId)
{
    // The page is fixed at 0; no further page is asked for here.
    return InventoryApi::request(inventoryUrl(u"materials"_s, u"&masterId="_s + utils::queryValue(masterId) + u"&page=0"_s));
}

QCoro::Task<MyResult> IMaterial::searchMaterial(const QString &categoryId, const QString &text)
{
    // Every value is encoded: a search text with "&", "#" or "=" stays one value.
    return InventoryApi::request(inventoryUrl(u"materials/similar"_s, u"&categoryId="_s + utils::queryValue(categoryId)
                                                                  + u"&text="_s + utils::queryValue(text)
                                                                  + u"&count=5"_s));
}

QCoro::Task<MyResult> IMaterial::addMaterial(const QString &masterId, const IMaterial &material, bool includeItems)
{
    return InventoryApi::request(inventoryUrl(u"material"_s, u"&masterId="_s + utils::queryValue(masterId)),
                         HttpRequestType::post, material.toJson(includeItems));
}

QCoro::Task<MyResult> IMaterial::editMaterial(const IMaterial &material)
{
    // The URL carries no id, so the oid in the body is what names the material and must be set.
    return InventoryApi::request(inventoryUrl(u"material"_s), HttpRequestType::put, material.toJsonUpdate());
}

QCoro::Task<MyResult> IMaterial::deleteMaterial(const QString &materialId, const QString &masterMaterialId)
{
    // Needs both ids. A copy made by fromItSelf has lost its masterMaterialId, so take that one
    // from the record as it was read.
    return InventoryApi::request(inventoryUrl(u"material"_s, u"&masterMaterialId="_s + utils::queryValue(masterMaterialId)
                                                         + u"&materialId="_s + utils::queryValue(materialId)),
                         HttpRequestType::delete_);
}
