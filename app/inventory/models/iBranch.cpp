/*
 * Reads branch records from JSON, writes them back, and builds the requests that list, register
 * and delete branches and add employees to one. Reading goes through json::Reader, which gathers
 * the fields and hands over the record or an error as a Parsed. The request functions put together
 * a URL and sometimes a body, then hand back the task of InventoryApi::request; the answer is not
 * parsed here, so the caller reads its data.
 */
#include "inventory/models/iBranch.h"

#include "core/json.h"
#include "core/utils.h"
#include "inventory/inventoryApi.h"

using namespace Qt::StringLiterals;

Parsed<IBranch> IBranch::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    IBranch branch;
    branch.oid = r.nullable<QString>("oid");
    branch.name = r.nullable<QString>("name");
    branch.code = r.nullable<QString>("code");
    branch.masterId = r.nullable<QString>("masterId");
    // The one required field: the others may be null, but a branch without "employees" does not
    // read.
    branch.employees = r.required<QList<IEmployee>>("employees");
    return r.finish(std::move(branch));
}

Parsed<QList<IBranch>> IBranch::fromJsonList(const QJsonValue &list)
{
    return json::readList<IBranch>(list);
}

OrderedJson IBranch::toJson() const
{
    // id() is empty for both a missing and an empty oid, so a branch built for registration goes
    // out with a null id instead of "".
    const std::optional<QString> stored = id().isEmpty() ? std::nullopt : oid;
    return OrderedJson::object(
        {{u"oid"_s, stored}, {u"name"_s, name}, {u"code"_s, code}, {u"masterId"_s, masterId}});
}

QCoro::Task<MyResult> IBranch::getBranches(const QString &masterId, bool withEmployees)
{
    const QString query = u"masterId="_s + utils::queryValue(masterId) + u"&branchId=null&withEmployees="_s
        + (withEmployees ? u"true"_s : u"false"_s);
    return InventoryApi::request(inventoryUrl(u"branches"_s, query));
}

QCoro::Task<MyResult> IBranch::createBranches(const QList<IBranch> &branches)
{
    // toJson leaves the employees out, so registering branches does not carry them;
    // createBranchEmployees sends them separately and needs a branch id.
    const OrderedJson body = OrderedJson::arrayOf(branches, [](const IBranch &b) { return b.toJson(); });
    return InventoryApi::request(inventoryUrl(u"branches"_s), HttpRequestType::post, body);
}

QCoro::Task<MyResult> IBranch::deleteBranch(const QString &branchId)
{
    return InventoryApi::request(inventoryUrl(u"branch"_s, u"branchId="_s + utils::queryValue(branchId)),
                         HttpRequestType::delete_);
}

QCoro::Task<MyResult> IBranch::createBranchEmployees(const QString &masterId, const QString &branchId,
                                                     const QList<IEmployee> &employees)
{
    const OrderedJson body = OrderedJson::arrayOf(employees, [](const IEmployee &e) { return e.toBranchJson(); });
    return InventoryApi::request(inventoryUrl(u"branch/employees"_s, u"masterId="_s + utils::queryValue(masterId)
                                                                 + u"&branchId="_s + utils::queryValue(branchId)),
                         HttpRequestType::post, body);
}
