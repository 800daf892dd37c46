/*
 * Translates option types and per-product limits between the server's JSON and structs, and builds
 * the requests that list, create, change and delete them. Answers come back as a MyResult, which
 * the `dataTo...` functions turn into typed values in a second step. The request methods are plain
 * functions, not coroutines: address and body are put together from the members at the call, and
 * the task of `Utils::request` is handed on.
 */
#include "models/addingType.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

// `id`, `name` and `order` must be present; the other fields have a default or may be absent.
// Reading goes through all fields first, and `finish` decides at the end whether the caller gets
// the type or a failure. `selected` is not part of the JSON and stays false.
Parsed<AddingType> AddingType::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    AddingType type;
    type.id = r.required<QString>("id");
    type.name = r.required<QString>("name");
    type.isMultiple = r.defaulted<bool>("isMultiple", false);
    type.order = r.required<int>("order");
    type.minSelect = r.defaulted<int>("minSelect", 0);
    type.maxSelect = r.nullable<int>("maxSelect");
    r.nullable<QString>("masterId");  // validated, not kept
    return r.finish(std::move(type));
}

// Serves both create and update. The business id is not in the body; `requestCreate` puts it in
// the address.
OrderedJson AddingType::toMap() const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"name"_s, name},
                                {u"isMultiple"_s, isMultiple},
                                {u"order"_s, order},
                                {u"minSelect"_s, minSelect},
                                {u"maxSelect"_s, maxSelect}});
}

// No field is required here, unlike in AddingType: a missing id or name becomes an empty string.
// The type's own range is read beside the override, so a caller can work out the range in force:
// type 0 to 3 with an override of minimum 1 and no maximum means 1 to 3.
Parsed<ProductAddingTypeLimit> ProductAddingTypeLimit::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    ProductAddingTypeLimit limit;
    limit.id = r.defaulted<QString>("id", QString());
    limit.productId = r.defaulted<QString>("productId", QString());
    limit.productName = r.defaulted<QString>("productName", QString());
    limit.typeId = r.defaulted<QString>("typeId", QString());
    limit.typeMinSelect = r.defaulted<int>("typeMinSelect", 0);
    limit.typeMaxSelect = r.nullable<int>("typeMaxSelect");
    limit.minSelect = r.nullable<int>("minSelect");
    limit.maxSelect = r.nullable<int>("maxSelect");
    r.nullable<QString>("typeName");  // validated, not kept
    return r.finish(std::move(limit));
}

// The body of an update: the id finds the record and only the override's own bounds can change.
// The product, the type and the type's range are left out.
OrderedJson ProductAddingTypeLimit::toMap() const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"minSelect"_s, minSelect},
                                {u"maxSelect"_s, maxSelect}});
}

// The body of a create: there is no id to send yet, so product and type together say what the
// limit belongs to.
OrderedJson ProductAddingTypeLimit::toMapCreate() const
{
    return OrderedJson::object({{u"productId"_s, productId},
                                {u"typeId"_s, typeId},
                                {u"minSelect"_s, minSelect},
                                {u"maxSelect"_s, maxSelect}});
}

Parsed<QList<AddingType>> dataToAddingTypes(const MyResult &result)
{
    return result.dataToList<AddingType>();
}

Parsed<AddingType> dataToAddingType(const MyResult &result)
{
    return result.dataToObject<AddingType>();
}

Parsed<QList<ProductAddingTypeLimit>> dataToProductAddingTypeLimits(const MyResult &result)
{
    return result.dataToList<ProductAddingTypeLimit>();
}

QCoro::Task<MyResult> AddingType::requestItems(const QString &masterId)
{
    return Utils::request(
        utils::myUrl(u"product/types"_s, apiRequest::query({{u"masterId"_s, masterId}})));
}

QCoro::Task<MyResult> AddingType::requestCreate(const QString &masterId) const
{
    return Utils::request(
        utils::myUrl(u"product/type"_s, apiRequest::query({{u"masterId"_s, masterId}})),
        HttpRequestType::post, toMap());
}

QCoro::Task<MyResult> AddingType::requestUpdate(const QString &field) const
{
    return Utils::request(
        utils::myUrl(u"product/type"_s, apiRequest::query({{u"field"_s, field}})),
        HttpRequestType::put, toMap());
}

// The id travels in the address and there is no body, so only `id` has to be filled in for this
// call.
QCoro::Task<MyResult> AddingType::requestDelete() const
{
    return Utils::request(utils::myUrl(u"product/type"_s, apiRequest::query({{u"id"_s, id}})),
                          HttpRequestType::delete_);
}

QCoro::Task<MyResult> ProductAddingTypeLimit::requestItemsByType(const QString &typeId)
{
    return Utils::request(
        utils::myUrl(u"product/type/limits"_s, apiRequest::query({{u"typeId"_s, typeId}})));
}

QCoro::Task<MyResult> ProductAddingTypeLimit::requestCreate() const
{
    return Utils::request(utils::myUrl(u"product/type/limit"_s), HttpRequestType::post,
                          toMapCreate());
}

// Sends `toMap`, so `id` must be that of a stored limit; one built locally goes through
// `requestCreate` first.
QCoro::Task<MyResult> ProductAddingTypeLimit::requestUpdate() const
{
    return Utils::request(
        utils::myUrl(u"product/type/limit"_s, apiRequest::query({{u"field"_s, QString()}})),
        HttpRequestType::put, toMap());
}

QCoro::Task<MyResult> ProductAddingTypeLimit::requestDelete() const
{
    return Utils::request(
        utils::myUrl(u"product/type/limit"_s, apiRequest::query({{u"id"_s, id}})),
        HttpRequestType::delete_);
}
