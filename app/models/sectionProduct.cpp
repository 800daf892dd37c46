/*
 * Reads the products of a kitchen section and changes which of them it prepares. The three
 * requests share the path "section/product" and differ in method and payload: one product is added
 * or removed by an id pair in the body, while the bulk change puts everything in the query.
 */
#include "models/sectionProduct.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

Parsed<SectionProduct> SectionProduct::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    SectionProduct product;
    product.sectionId = r.defaulted<QString>("sectionId", QString());
    product.productId = r.defaulted<QString>("productId", QString());
    product.name = r.defaulted<QString>("name", QString());
    product.imageUrl = r.defaulted<QString>("imageUrl", QString());
    product.categoryName = r.defaulted<QString>("categoryName", QString());
    product.groupName = r.defaulted<QString>("groupName", QString());
    // The price and the match flag have no fallback, so a reply lacking either is reported by
    // finish() instead of showing a wrong state.
    product.price = r.required<double>("price");
    product.isMatched = r.required<bool>("isMatched");
    return r.finish(std::move(product));
}

// Only the two ids identify the match; names, price and flags stay local.
OrderedJson SectionProduct::toMap() const
{
    return OrderedJson::object({{u"sectionId"_s, sectionId}, {u"productId"_s, productId}});
}

QCoro::Task<MyResult> SectionProduct::requestAdd() const
{
    return Utils::request(utils::myUrl(u"section/product"_s), HttpRequestType::post, toMap());
}

QCoro::Task<MyResult> SectionProduct::requestRemove() const
{
    return Utils::request(utils::myUrl(u"section/product"_s), HttpRequestType::delete_, toMap());
}

// Gives no method or body, so Utils::request uses its defaults; isAdd travels as the text "true"
// or "false".
QCoro::Task<MyResult> SectionProduct::requestAllProductsAddOrDelete(const QString &sectionId,
                                                                    const QString &branchId, bool isAdd)
{
    return Utils::request(utils::myUrl(u"section/product"_s,
                                       apiRequest::query({{u"sectionId"_s, sectionId},
                                                          {u"branchId"_s, branchId},
                                                          {u"isAdd"_s, isAdd ? u"true"_s : u"false"_s}})));
}
