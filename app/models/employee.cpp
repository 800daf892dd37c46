/*
 * Reads employees, positions and attendance from server answers, writes employee and position
 * bodies, and sends the requests for them. The request methods return the raw MyResult, which the
 * matching dataTo function then turns into typed values or an error. Staff and customers share the
 * Employee type: hasCustomer tells them apart and decides which keys a body carries. Attendance
 * logs can also be grouped by employee through EmployeeAttendanceItems.
 */
#include "models/employee.h"

#include "core/json.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

namespace {

// "regNo", "discountPercent", "hasCustomer" and "masterId" of both employee bodies.
void insertEmployeeCommon(OrderedJson &body, const Employee &employee)
{
    // A customer's register number goes out as an empty text even when the field holds one; the
    // key itself is always sent.
    body.insert(u"regNo"_s, employee.hasCustomer ? QString() : employee.regNo);
    body.insert(u"discountPercent"_s, employee.discountPercent);
    body.insert(u"hasCustomer"_s, employee.hasCustomer);
    // An empty master is left out of the body rather than sent as an empty text.
    if (!employee.masterId.isEmpty()) {
        body.insert(u"masterId"_s, employee.masterId);
    }
}

// A customer has no position.
void insertEmployeePosition(OrderedJson &body, const Employee &employee)
{
    if (!employee.hasCustomer && !employee.positionId.isEmpty()) {
        body.insert(u"positionId"_s, employee.positionId);
    }
}

}  // namespace

typedNumber::Rule Employee::discountPercentRule()
{
    // Whole numbers only, because discountPercent is read and kept as an int.
    return typedNumber::Rule::percent(Lang::get(u"discount_percent"_s)).whole();
}

Parsed<Employee> Employee::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Employee employee;
    employee.id = r.required<QString>("id");
    employee.branchId = r.defaulted<QString>("branchId", QString());
    employee.masterId = r.defaulted<QString>("masterId", QString());
    employee.positionId = r.defaulted<QString>("positionId", QString());
    // The position name, the code and, further down, the intern flag are read without being kept,
    // so they are also missing from the bodies written later.
    r.nullable<QString>("positionName");
    r.nullable<QString>("code");
    employee.discountPercent = r.defaulted<int>("discountPercent", 0);
    employee.firstName = r.required<QString>("firstName");
    employee.lastName = r.required<QString>("lastName");
    employee.phone = r.required<QString>("phone");
    employee.regNo = r.required<QString>("regNo");
    r.nullable<bool>("isIntern");
    // The older of two fallbacks is not assumed here, just the order: "hasCustomer" decides when
    // present, else "isCustomer", else false. With "isCustomer" true and "hasCustomer" false the
    // employee counts as staff.
    const bool isCustomer = r.defaulted<bool>("isCustomer", false);
    employee.hasCustomer = r.defaulted<bool>("hasCustomer", isCustomer);
    return r.finish(std::move(employee));
}

// The body of an update: it names the employee by id and carries no branch. toMapPost is the
// reverse, with no id and the branch when there is one.
OrderedJson Employee::toMap() const
{
    OrderedJson body = OrderedJson::object({{u"id"_s, id},
                                            {u"firstName"_s, firstName},
                                            {u"lastName"_s, lastName},
                                            {u"phone"_s, phone}});
    insertEmployeeCommon(body, *this);
    insertEmployeePosition(body, *this);
    return body;
}

OrderedJson Employee::toMapPost() const
{
    OrderedJson body = OrderedJson::object(
        {{u"firstName"_s, firstName}, {u"lastName"_s, lastName}, {u"phone"_s, phone}});
    insertEmployeeCommon(body, *this);
    if (!branchId.isEmpty()) {
        body.insert(u"branchId"_s, branchId);
    }
    insertEmployeePosition(body, *this);
    return body;
}

QString Employee::fullName() const
{
    return lastName + u' ' + firstName;
}

QCoro::Task<MyResult> Employee::request(const QString &masterId, const QString &branchId)
{
    // Both lists come from "master/employees"; "branch/employees" is the caller's own branch.
    if (!masterId.isEmpty()) {
        // The master wins when both ids are given; the branch is then not sent.
        return Utils::request(utils::myUrl(u"master/employees"_s,
                                           apiRequest::query({{u"masterId"_s, masterId}})));
    }
    if (!branchId.isEmpty()) {
        return Utils::request(utils::myUrl(u"master/employees"_s,
                                           apiRequest::query({{u"branchId"_s, branchId}})));
    }
    return Utils::request(utils::myUrl(u"branch/employees"_s));
}

QCoro::Task<MyResult> Employee::requestPost(const Employee &employee)
{
    // The body is built from `employee` before this returns, as this is a plain function passing
    // on the task of Utils::request. The reference need not outlive the call.
    return Utils::request(utils::myUrl(u"employee"_s), HttpRequestType::post, employee.toMapPost());
}

QCoro::Task<MyResult> Employee::requestPut(const Employee &employee)
{
    return Utils::request(utils::myUrl(u"employee"_s), HttpRequestType::put, employee.toMap());
}

QCoro::Task<MyResult> Employee::requestDelete(const QString &employeeId, const QString &branchId,
                                              bool removeAll)
{
    // The query grows by the parts that apply, each joined with "&": an employee 7 in branch 3
    // with removeAll gives employeeId=7&branchId=3&removeAll=true. Without a branch or removeAll,
    // those keys are absent.
    QString query = apiRequest::query({{u"employeeId"_s, employeeId}});
    if (!branchId.isEmpty()) {
        query += u'&' + apiRequest::query({{u"branchId"_s, branchId}});
    }
    if (removeAll) {
        query += u"&removeAll=true"_s;
    }
    return Utils::request(utils::myUrl(u"branch/employee"_s, query), HttpRequestType::delete_);
}

QCoro::Task<MyResult> Employee::requestAddBranch(const QString &employeeId,
                                                 const QString &branchId)
{
    // Shares its path with requestDelete; the request type alone tells adding from removing.
    return Utils::request(
        utils::myUrl(u"branch/employee"_s,
                     apiRequest::query({{u"employeeId"_s, employeeId}, {u"branchId"_s, branchId}})),
        HttpRequestType::post);
}

QCoro::Task<MyResult> Employee::requestBranches(const QString &employeeId)
{
    return Utils::request(utils::myUrl(u"employee/branches"_s,
                                       apiRequest::query({{u"employeeId"_s, employeeId}})));
}

QCoro::Task<MyResult> Employee::requestCustomer(const QString &masterId)
{
    return Utils::request(
        utils::myUrl(u"employee/customer"_s, apiRequest::query({{u"masterId"_s, masterId}})));
}

QCoro::Task<MyResult> Employee::requestDeleteCustomer(const QString &employeeId)
{
    // Goes to "employee", unlike requestDelete, which goes to "branch/employee" and can name a
    // branch.
    return Utils::request(
        utils::myUrl(u"employee"_s, apiRequest::query({{u"employeeId"_s, employeeId}})),
        HttpRequestType::delete_);
}

Parsed<Position> Position::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Position position;
    position.id = r.required<QString>("id");
    // Read without being kept, so toMap has no master to send.
    r.nullable<QString>("masterId");
    position.branchId = r.defaulted<QString>("branchId", QString());
    position.name = r.required<QString>("name");
    position.type = r.required<int>("type");
    position.positionId = r.defaulted<QString>("positionId", QString());
    position.rate = r.required<double>("rate");
    position.isIntern = r.required<bool>("isIntern");
    position.internSalary = r.required<double>("internSalary");
    return r.finish(std::move(position));
}

OrderedJson Position::toMap() const
{
    // An empty positionId is still sent, while an empty branchId is left out below. Create and
    // update share this body, so a create carries the id field too.
    OrderedJson body = OrderedJson::object({{u"id"_s, id},
                                            {u"name"_s, name},
                                            {u"rate"_s, rate},
                                            {u"type"_s, type},
                                            {u"isIntern"_s, isIntern},
                                            {u"internSalary"_s, internSalary},
                                            {u"positionId"_s, positionId}});
    if (!branchId.isEmpty()) {
        body.insert(u"branchId"_s, branchId);
    }
    return body;
}

QCoro::Task<MyResult> Position::request(const QString &branchId)
{
    // Without a branch the request goes out with an empty query.
    const QString query =
        branchId.isEmpty() ? QString() : apiRequest::query({{u"branchId"_s, branchId}});
    return Utils::request(utils::myUrl(u"positions"_s, query));
}

QCoro::Task<MyResult> Position::requestPost(const Position &position)
{
    return Utils::request(utils::myUrl(u"position"_s), HttpRequestType::post, position.toMap());
}

QCoro::Task<MyResult> Position::requestPut(const Position &position)
{
    return Utils::request(utils::myUrl(u"position"_s), HttpRequestType::put, position.toMap());
}

// Files the log under its employee. `employeeIds` keeps the order of first appearance and gains an
// id exactly when `items` gains its list, so the two must be changed together. Logs of A, B, A
// give the ids A, B with two logs for A and one for B.
void EmployeeAttendanceItems::add(const AttendanceItem &item)
{
    auto found = items.find(item.employeeId);
    if (found == items.end()) {
        employeeIds.append(item.employeeId);
        items.insert(item.employeeId, {item});
    } else {
        found->append(item);
    }
}

namespace employee {

std::optional<QDateTime> toDate(const QJsonValue &value)
{
    // Null, a missing key and a number give no date; a text is left to json::parseDateTime.
    if (!value.isString()) {
        return std::nullopt;
    }
    return json::parseDateTime(value.toString());
}

}  // namespace employee

// Drops the customers and keeps the order of the rest.
QList<Employee> employee::staff(const QList<Employee> &employees)
{
    QList<Employee> shown;
    for (const Employee &one : employees) {
        if (!one.hasCustomer) {
            shown.append(one);
        }
    }
    return shown;
}

Parsed<QList<Employee>> dataToEmployees(const MyResult &result)
{
    return result.dataToList<Employee>();
}

Parsed<QList<Position>> dataToPositions(const MyResult &result)
{
    return result.dataToList<Position>();
}

Parsed<QList<Attendance>> dataToAttendances(const MyResult &result)
{
    return result.dataToList<Attendance>();
}

Parsed<QList<AttendanceItem>> dataToAttendanceItems(const MyResult &result)
{
    return result.dataToList<AttendanceItem>();
}

// Groups a flat list of logs by employee, in the order of the answer. An answer that cannot be
// read gives its error and no partial grouping.
Parsed<EmployeeAttendanceItems> dataToSubAttendanceItems(const MyResult &result)
{
    Parsed<QList<AttendanceItem>> logs = dataToAttendanceItems(result);
    if (!logs) {
        return logs.error();
    }
    EmployeeAttendanceItems grouped;
    for (const AttendanceItem &item : *logs) {
        grouped.add(item);
    }
    return grouped;
}

// Takes an answer made of attendance periods, where dataToSubAttendanceItems takes the logs
// themselves. The periods are flattened in order, so an employee with logs in two periods gets one
// list, and a period without logs adds nothing.
Parsed<EmployeeAttendanceItems> dataToSubAttendanceItemss(const MyResult &result)
{
    Parsed<QList<Attendance>> periods = dataToAttendances(result);
    if (!periods) {
        return periods.error();
    }
    EmployeeAttendanceItems grouped;
    for (const Attendance &period : *periods) {
        for (const AttendanceItem &item : period.items) {
            grouped.add(item);
        }
    }
    return grouped;
}
