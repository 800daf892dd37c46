/*
 * Reads recipe lines, writes them back and sends the requests that add, change and delete them.
 * New lines go out as one array through toJsonList, which stamps the same product id on each;
 * later changes go out as small bodies that name the properties they touch. The oid, material,
 * size, quantity and other shared fields come from ParentItemModel, and only the product id is
 * added here.
 */
#include "inventory/models/iProductMaterial.h"

#include "core/json.h"
#include "core/utils.h"
#include "inventory/inventoryApi.h"

using namespace Qt::StringLiterals;

Parsed<IProductMaterial> IProductMaterial::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    IProductMaterial line;
    line.oid = r.nullable<QString>("oid");
    line.productId = r.nullable<QString>("productId");
    line.materialId = r.nullable<QString>("materialId");
    line.name = r.nullable<QString>("name");
    // "name" wins when both are there. The test is for presence, not for emptiness, so
    // "materialName" is read only when "name" gave none.
    if (!line.name) {
        line.name = r.nullable<QString>("materialName");
    }
    // Read leniently, unlike a variant's size: a price of "12.5" gives 12.5, while "n/a" gives
    // none and the line is still kept.
    line.price = inventoryJson::numberOrText(r, "price", false);
    line.size = inventoryJson::numberOrText(r, "size", false);
    line.qty = inventoryJson::numberOrText(r, "qty", false);
    line.color = r.nullable<QString>("color");
    return r.finish(std::move(line));
}

Parsed<QList<IProductMaterial>> IProductMaterial::fromListJson(const QJsonValue &list)
{
    return json::readOptionalList<IProductMaterial>(list);
}

OrderedJson IProductMaterial::toJson(const std::optional<QString> &forProduct) const
{
    // A given product id replaces the line's own in the JSON only; the line itself is not changed.
    return OrderedJson::object({{u"oid"_s, oid},
                                {u"productId"_s, forProduct ? forProduct : productId},
                                {u"materialId"_s, materialId},
                                {u"measure"_s, measureJson(measure)},
                                {u"name"_s, name},
                                {u"size"_s, size},
                                {u"qty"_s, qty},
                                {u"color"_s, color}});
}

OrderedJson IProductMaterial::toJsonList(const QList<IProductMaterial> &lines, const QString &productId)
{
    // Wrapped once as an optional that holds a value, so toJson takes it for each line in place of
    // the line's own productId.
    const std::optional<QString> product = productId;
    return OrderedJson::arrayOf(lines, [&product](const IProductMaterial &line) { return line.toJson(product); });
}

OrderedJson IProductMaterial::toUpdateItemJsonStatic(const QString &oid, std::optional<double> size,
                                                     const std::optional<QString> &color)
{
    // Size and colour are both written and both listed as changed, even when one is none, so a
    // caller changing only the size has to pass the current colour too.
    return OrderedJson::object(
        {{u"oid"_s, oid},
         {u"size"_s, size},
         {u"color"_s, color},
         {u"PropertiesToUpdate"_s, OrderedJson::array({OrderedJson(u"size"_s), OrderedJson(u"color"_s)})}});
}

QCoro::Task<MyResult> IProductMaterial::getProductMaterial(const QString &productId)
{
    return InventoryApi::request(inventoryUrl(u"productMaterial"_s, u"&productId="_s + utils::queryValue(productId)));
}

QCoro::Task<MyResult> IProductMaterial::addProductMaterials(const QString &productId,
                                                            const QList<IProductMaterial> &lines)
{
    return InventoryApi::request(inventoryUrl(u"productMaterials"_s), HttpRequestType::post, toJsonList(lines, productId));
}

QCoro::Task<MyResult> IProductMaterial::editProductMaterialWithCustomData(const OrderedJson &body)
{
    // The body is passed on as built; it must carry the line's oid, since the query names no line.
    return InventoryApi::request(inventoryUrl(u"productMaterial"_s), HttpRequestType::put, body);
}

QCoro::Task<MyResult> IProductMaterial::deleteProductMaterial(const QString &productMaterialId)
{
    return InventoryApi::request(inventoryUrl(u"productMaterial"_s, u"&productMaterialId="_s + utils::queryValue(productMaterialId)),
                         HttpRequestType::delete_);
}
