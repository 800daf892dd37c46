/*
 * Turns the people of a business to and from the inventory service's JSON, and sends the requests
 * that list, create, change and remove them. A person is read by fromJson or built from the app's
 * own Member or Employee record, then goes out through toJson to be created or toUpdateJson to be
 * changed. The requests name the business through masterQuery, save for createAdmin and
 * updatePassword, which send no business id. The methods hand back the task of
 * InventoryApi::request as it is, so no answer is turned into an IEmployee here.
 */
#include "inventory/models/iMember.h"

#include "core/json.h"
#include "core/utils.h"
#include "inventory/inventoryApi.h"
#include "models/employee.h"
#include "models/member.h"

using namespace Qt::StringLiterals;

Parsed<IEmployee> IEmployee::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    IEmployee employee;
    employee.oid = r.nullable<QString>("oid");
    employee.name = r.nullable<QString>("name");
    employee.mail = r.nullable<QString>("mail");
    employee.imageUrl = r.nullable<QString>("imageUrl");
    employee.phone = r.nullable<QString>("phone");
    employee.password = r.nullable<QString>("password");
    // The one required field: the member is a plain enum that starts as read, so a missing right
    // would otherwise pass unnoticed for read.
    employee.permissionType = r.required<PermissionType>("permissionType");
    return r.finish(std::move(employee));
}

Parsed<QList<IEmployee>> IEmployee::fromJsonList(const QJsonValue &list)
{
    return json::readList<IEmployee>(list);
}

OrderedJson IEmployee::toJson() const
{
    // The rights are not part of this body, so the editAndDelete set by fromMember and
    // fromEmployee does not reach the service when the person is created; only toUpdateJson sends
    // permissionType.
    return OrderedJson::object({{u"name"_s, name},
                                {u"mail"_s, mail},
                                {u"imageUrl"_s, imageUrl},
                                {u"phone"_s, phone},
                                {u"password"_s, password}});
}

OrderedJson IEmployee::toUpdateJson() const
{
    // A changed mail, image or password is not sent by an update. The right goes out as its enum
    // index, so the order of the PermissionType values is part of what the service is told.
    return OrderedJson::object(
        {{u"oid"_s, oid},
         {u"name"_s, name},
         {u"phone"_s, phone},
         {u"permissionType"_s, enumIndex(permissionType)},
         {u"PropertiesToUpdate"_s,
          OrderedJson::array({OrderedJson(u"name"_s), OrderedJson(u"phone"_s), OrderedJson(u"permissionType"_s)})}});
}

OrderedJson IEmployee::toBranchJson() const
{
    return OrderedJson::object({{u"oid"_s, oid}});
}

IEmployee IEmployee::fromMember(const Member &member)
{
    // The oid stays none, as the person has no record in the inventory service yet.
    IEmployee employee;
    employee.name = member.name;
    employee.mail = member.mail;
    employee.imageUrl = member.imageUrl;
    employee.phone = member.phone;
    employee.permissionType = PermissionType::editAndDelete;
    return employee;
}

IEmployee IEmployee::fromEmployee(const Employee &employee)
{
    // Only the first name and the phone are carried over; mail and image stay none, unlike in
    // fromMember.
    IEmployee person;
    person.name = employee.firstName;
    person.phone = employee.phone;
    person.permissionType = PermissionType::editAndDelete;
    return person;
}

namespace {

// Has no leading "&", so it must come first in a query; callers append their further parameters
// with an "&" of their own.
QString masterQuery(const QString &masterId)
{
    return u"masterId="_s + utils::queryValue(masterId);
}

}  // namespace

QCoro::Task<MyResult> IEmployee::getEmployees(const QString &masterId)
{
    // The branch is the literal word null in the query, not an empty value as in other requests.
    return InventoryApi::request(inventoryUrl(u"employees"_s, masterQuery(masterId) + u"&branchId=null"_s));
}

QCoro::Task<MyResult> IEmployee::createEmployees(const QList<IEmployee> &employees, const QString &masterId)
{
    // The same object per person as createEmployee sends, gathered in list order into one array
    // and one request.
    const OrderedJson body = OrderedJson::arrayOf(employees, [](const IEmployee &e) { return e.toJson(); });
    return InventoryApi::request(inventoryUrl(u"employees"_s, masterQuery(masterId)), HttpRequestType::post, body);
}

QCoro::Task<MyResult> IEmployee::createEmployee(const IEmployee &employee, const QString &masterId)
{
    return InventoryApi::request(inventoryUrl(u"employee"_s, masterQuery(masterId)), HttpRequestType::post,
                         employee.toJson());
}

QCoro::Task<MyResult> IEmployee::updateEmployee(const IEmployee &employee, const QString &masterId)
{
    return InventoryApi::request(inventoryUrl(u"employee"_s, masterQuery(masterId)), HttpRequestType::put,
                         employee.toUpdateJson());
}

QCoro::Task<MyResult> IEmployee::deleteEmployee(const QString &masterId, const QString &memberId)
{
    return InventoryApi::request(
        inventoryUrl(u"employee"_s, masterQuery(masterId) + u"&memberId="_s + utils::queryValue(memberId)),
        HttpRequestType::delete_);
}

QCoro::Task<MyResult> IEmployee::deleteEmployeeFromBranch(const QString &masterId, const QString &branchId,
                                                          const QString &memberId)
{
    // Differs from deleteEmployee by the path as well as by the branch id, so an empty branchId
    // does not turn it into a removal from the business.
    return InventoryApi::request(inventoryUrl(u"branch/employee"_s,
                                      masterQuery(masterId) + u"&branchId="_s + utils::queryValue(branchId)
                                          + u"&memberId="_s + utils::queryValue(memberId)),
                         HttpRequestType::delete_);
}

QCoro::Task<MyResult> IEmployee::getEmployee(const QString &masterId)
{
    // Both parameters are present but empty, since the service finds the person by the token.
    return InventoryApi::request(inventoryUrl(u"employee"_s, masterQuery(masterId) + u"&memberId=&phone="_s));
}

QCoro::Task<MyResult> IEmployee::createAdmin(const IEmployee &employee)
{
    return InventoryApi::request(inventoryUrl(u"admin"_s), HttpRequestType::post, employee.toJson());
}

QCoro::Task<MyResult> IEmployee::updatePassword(const QString &oldPassword, const QString &newPassword)
{
    // The query holds both values, so this put has no body.
    return InventoryApi::request(inventoryUrl(u"employee/password"_s, u"oldPassword="_s + utils::queryValue(oldPassword)
                                                                  + u"&newPassword="_s
                                                                  + utils::queryValue(newPassword)),
                         HttpRequestType::put);
}
