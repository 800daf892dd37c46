/*
 * Reads the products of a business with their recipes, registers and deletes products, and asks
 * the service to price recipe lines over a period. Reading and writing are not symmetrical:
 * fromJson takes in the recipe, while toJson leaves it out, so the lines have to be sent through
 * IProductMaterial.
 */
#include "inventory/models/iProduct.h"

#include "core/json.h"
#include "core/utils.h"
#include "inventory/inventoryApi.h"

using namespace Qt::StringLiterals;

Parsed<IProduct> IProduct::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    IProduct product;
    product.oid = r.required<QString>("oid");
    product.name = r.required<QString>("name");
    product.code = r.required<QString>("code");
    product.masterId = r.required<QString>("masterId");
    // The recipe alone may be missing, which leaves an empty list; the four texts above are
    // required, and a product without one of them fails.
    product.productMaterials = r.defaulted<QList<IProductMaterial>>("productMaterials", {});
    return r.finish(std::move(product));
}

Parsed<QList<IProduct>> IProduct::fromListJson(const QJsonValue &list)
{
    return json::readOptionalList<IProduct>(list);
}

OrderedJson IProduct::toJson() const
{
    // An empty oid marks a product not registered yet and is written as null, not as "".
    const std::optional<QString> stored = oid.isEmpty() ? std::nullopt : std::optional(oid);
    return OrderedJson::object(
        {{u"oid"_s, stored}, {u"name"_s, name}, {u"code"_s, code}, {u"masterId"_s, masterId}});
}

QCoro::Task<MyResult> IProduct::getProducts(const QString &masterId)
{
    return InventoryApi::request(inventoryUrl(u"master/products"_s, u"&masterId="_s + utils::queryValue(masterId)));
}

QCoro::Task<MyResult> IProduct::addProducts(const QList<IProduct> &products)
{
    // One request registers the whole list; the master id travels inside each product, so none is
    // needed in the query.
    const OrderedJson body = OrderedJson::arrayOf(products, [](const IProduct &p) { return p.toJson(); });
    return InventoryApi::request(inventoryUrl(u"products"_s), HttpRequestType::post, body);
}

QCoro::Task<MyResult> IProduct::deleteProduct(const QString &productId)
{
    return InventoryApi::request(inventoryUrl(u"product"_s, u"&productId="_s + utils::queryValue(productId)),
                         HttpRequestType::delete_);
}

QCoro::Task<MyResult> IProduct::setProductMaterialsPrice(const QString &masterId, const QDateTime &startDate,
                                                         const QDateTime &endDate)
{
    // The branch is sent empty, so the business and the two dates are what bounds the pricing.
    return InventoryApi::request(inventoryUrl(u"productMaterial/price"_s,
                                      u"&masterId="_s + utils::queryValue(masterId) + u"&branchId=&startDate="_s
                                          + inventoryDate(startDate) + u"&endDate="_s + inventoryDate(endDate)),
                         HttpRequestType::put);
}
