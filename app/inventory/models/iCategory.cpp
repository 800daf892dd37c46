/*
 * Converts catalogue categories between JSON and ICategory, and builds the requests that link
 * categories to a business's group or remove such a link. Both requests use the path "category"
 * and differ in HTTP method and query key: POST carries the group's link id, DELETE the category's
 * own.
 */
#include "inventory/models/iCategory.h"

#include "core/json.h"
#include "core/utils.h"
#include "inventory/inventoryApi.h"

using namespace Qt::StringLiterals;

Parsed<ICategory> ICategory::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    ICategory category;
    // Required because oid is a plain QString, which has no state for a missing id.
    category.oid = r.required<QString>("oid");
    category.groupId = r.nullable<QString>("groupId");
    category.masterCategoryId = r.nullable<QString>("masterCategoryId");
    category.name = r.nullable<QString>("name");
    r.nullable<QString>("code");  // validated, not kept
    return r.finish(std::move(category));
}

Parsed<QList<ICategory>> ICategory::fromListJson(const QJsonValue &list)
{
    return json::readOptionalList<ICategory>(list);
}

OrderedJson ICategory::toJson() const
{
    // An empty id is written as null. masterCategoryId is not written at all, so a category
    // written and read back loses its link.
    const std::optional<QString> stored = oid.isEmpty() ? std::nullopt : std::optional(oid);
    return OrderedJson::object({{u"oid"_s, stored}, {u"groupId"_s, groupId}, {u"name"_s, name}});
}

OrderedJson ICategory::requestAddListParams(const QList<ICategory> &categories)
{
    return OrderedJson::arrayOf(categories, [](const ICategory &c) { return c.toJson(); });
}

QCoro::Task<MyResult> ICategory::addCategoryToMaster(const QString &masterGroupId, const QList<ICategory> &categories)
{
    return InventoryApi::request(inventoryUrl(u"category"_s, u"masterGroupId="_s + utils::queryValue(masterGroupId)),
                         HttpRequestType::post, requestAddListParams(categories));
}

QCoro::Task<MyResult> ICategory::deleteCategoryFromMaster(const QString &masterCategoryId)
{
    // Expects the link's id, not the category's oid; a category the business does not use has no
    // such id to pass.
    return InventoryApi::request(
        inventoryUrl(u"category"_s, u"masterCategoryId="_s + utils::queryValue(masterCategoryId)),
        HttpRequestType::delete_);
}
