/*
 * Reads catalogue groups with their nested categories, and builds the requests that fetch groups
 * and that link them to a business or unlink them. A group's own id and the id of its link are
 * separate values: linking takes the first, unlinking the second. Groups are not written as JSON
 * here, since linking sends only ids.
 */
#include "inventory/models/iGroup.h"

#include "core/json.h"
#include "core/utils.h"
#include "inventory/inventoryApi.h"

using namespace Qt::StringLiterals;

Parsed<IGroup> IGroup::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    IGroup group;
    group.oid = r.nullable<QString>("oid");
    group.masterGroupId = r.nullable<QString>("masterGroupId");
    group.name = r.nullable<QString>("name");
    r.nullable<QString>("code");  // validated, not kept
    // A group without "categories" reads with an empty list, so it does not fail as one with a
    // required list would.
    group.categories = r.defaulted<QList<ICategory>>("categories", {});
    return r.finish(std::move(group));
}

Parsed<QList<IGroup>> IGroup::fromListJson(const QJsonValue &list)
{
    return json::readOptionalList<IGroup>(list);
}

QCoro::Task<MyResult> IGroup::getGroups(const QString &masterId)
{
    return InventoryApi::request(inventoryUrl(u"groups"_s, u"&masterId="_s + utils::queryValue(masterId)));
}

QCoro::Task<MyResult> IGroup::getAllGroups()
{
    return InventoryApi::request(inventoryUrl(u"groups/all"_s));
}

QCoro::Task<MyResult> IGroup::getGroup(const QString &masterId, const QString &groupId)
{
    // The answer's data is a list even for one group, so it is read with fromListJson and its
    // first element taken.
    return InventoryApi::request(inventoryUrl(
        u"group"_s, u"&masterId="_s + utils::queryValue(masterId) + u"&groupId="_s + utils::queryValue(groupId)));
}

QCoro::Task<MyResult> IGroup::addGroupToMaster(const QString &masterId, const QString &groupId)
{
    // The link has no id before it is stored, so its "oid" goes as null; "groupId" is the group's
    // own id.
    const OrderedJson body =
        OrderedJson::object({{u"oid"_s, nullptr}, {u"masterId"_s, masterId}, {u"groupId"_s, groupId}});
    return InventoryApi::request(inventoryUrl(u"masterGroup"_s), HttpRequestType::post, body);
}

QCoro::Task<MyResult> IGroup::removeGroupFromMaster(const QString &masterGroupId)
{
    // The service spells this path with a capital M.
    return InventoryApi::request(inventoryUrl(u"MasterGroup"_s, u"masterGroupId="_s + utils::queryValue(masterGroupId)),
                         HttpRequestType::delete_);
}
