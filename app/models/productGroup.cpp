/*
 * Reads product groups, their categories and container packages from JSON, counts a cart's units
 * per category or group, and builds the HTTP requests that list, create, update and delete groups
 * and categories. Each type has one reader template, so a QJsonObject and a json::Node pass the
 * same field checks and end in a Parsed value. For sending, toMap picks the fields, and the create
 * and update requests carry that map as their body. The dataTo functions turn a MyResult back into
 * these types.
 */
#include "models/productGroup.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"
#include "models/cartLine.h"

using namespace Qt::StringLiterals;

namespace {

// Shared by both itemsQty methods, which pass their match as `keep`. Each line is turned into
// whole units before the sum, so fractions on two lines are never added together first. An empty
// cart gives 0.
template <typename Keep>
int topLevelUnits(const QList<MemberSaleItem> &cart, Keep keep)
{
    int units = 0;
    for (const MemberSaleItem &line : cart) {
        if (cartLine::isTopLevel(line) && keep(line)) {
            units += cartLine::wholeUnits(line.qty);
        }
    }
    return units;
}

// Qt's values of an answer, or a Node of a big one (a branch menu's): the same reads.
template <typename Source>
Parsed<ProductCategory> readCategory(const Source &json)
{
    json::Reader r(json);
    ProductCategory category;
    category.id = r.required<QString>("id");
    category.groupId = r.required<QString>("groupId");
    category.name = r.required<QString>("name");
    category.order = r.required<int>("order");
    return r.finish(std::move(category));
}

template <typename Source>
Parsed<ProductGroup> readGroup(const Source &json)
{
    json::Reader r(json);
    ProductGroup group;
    group.id = r.required<QString>("id");
    group.name = r.required<QString>("name");
    group.masterName = r.defaulted<QString>("masterName", QString());
    group.svgUrl = r.required<QString>("svgUrl");
    // The field is an optional, so a null stays apart from an empty text.
    group.svgName = r.nullable<QString>("svgName");
    group.order = r.required<int>("order");
    // A server that leaves the key out gets a group that opens without a PIN.
    group.hasPin = r.defaulted<bool>("hasPin", false);
    r.defaulted<QList<ProductCategory>>("categories", {});  // validated, not kept
    return r.finish(std::move(group));
}

template <typename Source>
Parsed<ProductPackage> readPackage(const Source &json)
{
    json::Reader r(json);
    ProductPackage package;
    package.id = r.required<QString>("id");
    r.required<QString>("code");  // validated, not kept
    package.name = r.required<QString>("name");
    package.price = r.required<double>("price");
    return r.finish(std::move(package));
}

}  // namespace

Parsed<ProductCategory> ProductCategory::fromJson(const QJsonObject &json)
{
    return readCategory(json);
}

Parsed<ProductCategory> ProductCategory::fromNode(const json::Node &json)
{
    return readCategory(json);
}

// The one map behind both requestCreate and requestUpdate: a field added here is sent by both.
OrderedJson ProductCategory::toMap() const
{
    return OrderedJson::object({{u"id"_s, id}, {u"groupId"_s, groupId}, {u"name"_s, name}, {u"order"_s, order}});
}

int ProductCategory::itemsQty(const QList<MemberSaleItem> &cart) const
{
    // Lines that came from the server carry no category and never count here.
    return topLevelUnits(cart, [this](const MemberSaleItem &line) { return line.categoryId == id; });
}

Parsed<ProductGroup> ProductGroup::fromJson(const QJsonObject &json)
{
    return readGroup(json);
}

Parsed<ProductGroup> ProductGroup::fromNode(const json::Node &json)
{
    return readGroup(json);
}

// Turns a JSON list into categories. Qt gives undefined for a missing key, which like null means
// an empty list and not an error; any other value goes to the list reader, whose outcome is
// returned as it is.
Parsed<QList<ProductCategory>> ProductGroup::urlsMapToJson(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined()) {
        return QList<ProductCategory>();
    }
    return json::readList<ProductCategory>(value);
}

// masterName, svgUrl and hasPin are read but not sent, so a local change to them does not reach
// the server through create or update.
OrderedJson ProductGroup::toMap() const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"name"_s, name},
                                {u"svgName"_s, svgName},
                                {u"order"_s, order}});
}

// Matches the group id that the line itself carries, without going through categories, so a line
// with a group but no category still counts here.
int ProductGroup::itemsQty(const QList<MemberSaleItem> &cart) const
{
    return topLevelUnits(cart, [this](const MemberSaleItem &line) { return line.groupId == id; });
}

Parsed<ProductPackage> ProductPackage::fromJson(const QJsonObject &json)
{
    return readPackage(json);
}

Parsed<ProductPackage> ProductPackage::fromNode(const json::Node &json)
{
    return readPackage(json);
}

Parsed<QList<ProductGroup>> dataToProductGroups(const MyResult &result)
{
    return result.dataToList<ProductGroup>();
}

// The elements are groups, not categories: the same read as dataToProductGroups.
Parsed<QList<ProductGroup>> dataToCategorys(const MyResult &result)
{
    return result.dataToList<ProductGroup>();
}

Parsed<ProductGroup> dataToProductGroup(const MyResult &result)
{
    return result.dataToObject<ProductGroup>();
}

Parsed<QList<ProductCategory>> dataToProductCategories(const MyResult &result)
{
    return result.dataToList<ProductCategory>();
}

Parsed<ProductCategory> dataToProductCategory(const MyResult &result)
{
    return result.dataToObject<ProductCategory>();
}

// Both ids are plain strings, so swapped arguments still compile; the master comes first.
QCoro::Task<MyResult> ProductCategory::requestItems(const QString &masterId, const QString &groupId)
{
    return Utils::request(utils::myUrl(
        u"product/categories"_s,
        apiRequest::query({{u"masterId"_s, masterId}, {u"groupId"_s, groupId}})));
}

// Not a coroutine itself: the URL and body are built from the fields before the task is returned,
// so a later change to the category does not alter the request.
QCoro::Task<MyResult> ProductCategory::requestCreate(const QString &masterId) const
{
    return Utils::request(
        utils::myUrl(u"product/category"_s, apiRequest::query({{u"masterId"_s, masterId}})),
        HttpRequestType::post, toMap());
}

// The query does not carry the id; the category is identified by the `id` inside the body.
QCoro::Task<MyResult> ProductCategory::requestUpdate() const
{
    return Utils::request(
        utils::myUrl(u"product/category"_s, apiRequest::query({{u"field"_s, QString()}})),
        HttpRequestType::put, toMap());
}

// Uses only `id`, sent in the query without a body.
QCoro::Task<MyResult> ProductCategory::requestDelete() const
{
    return Utils::request(utils::myUrl(u"product/category"_s, apiRequest::query({{u"id"_s, id}})),
                          HttpRequestType::delete_);
}

QCoro::Task<MyResult> ProductGroup::requestItems(const QString &masterId)
{
    return Utils::request(
        utils::myUrl(u"product/groups"_s, apiRequest::query({{u"masterId"_s, masterId}})));
}

QCoro::Task<MyResult> ProductGroup::requestCreate(const QString &masterId) const
{
    return Utils::request(
        utils::myUrl(u"product/group"_s, apiRequest::query({{u"masterId"_s, masterId}})),
        HttpRequestType::post, toMap());
}

QCoro::Task<MyResult> ProductGroup::requestUpdate() const
{
    return Utils::request(
        utils::myUrl(u"product/group"_s, apiRequest::query({{u"field"_s, QString()}})),
        HttpRequestType::put, toMap());
}

QCoro::Task<MyResult> ProductGroup::requestDelete() const
{
    return Utils::request(utils::myUrl(u"product/group"_s, apiRequest::query({{u"id"_s, id}})),
                          HttpRequestType::delete_);
}
