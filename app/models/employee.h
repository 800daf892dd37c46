#pragma once
// The staff of a business: employees, their positions (workplaces), and the business's
// employee-discount customers, which the back office keeps as employees with a customer flag.
// Also the per-employee grouping of time logs that the staff screens show.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "core/typedNumber.h"
#include "models/attendance.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

struct Employee {
    QString id;  // empty until created
    QString branchId;  // where a new employee is created
    QString masterId;
    QString positionId;
    int discountPercent = 0;
    QString firstName;
    QString lastName;
    QString phone;
    QString regNo;
    // An employee-discount customer rather than a staff member.
    bool hasCustomer = false;

    // "hasCustomer" falls back to "isCustomer".
    static Parsed<Employee> fromJson(const QJsonObject &json);

    // The update body. A customer sends an empty "regNo" and no "positionId".
    OrderedJson toMap() const;
    // The create body: no "id", and the branch to create the employee in.
    OrderedJson toMapPost() const;
    QString fullName() const;
    // The discount a person may be given, in the staff and the customer forms alike: a whole
    // percent from 0 to 100.
    static typedNumber::Rule discountPercentRule();

    // By business when `masterId` is not empty, else by branch when `branchId` is not empty,
    // else the caller's own branch.
    static QCoro::Task<MyResult> request(const QString &masterId = QString(),
                                         const QString &branchId = QString());
    static QCoro::Task<MyResult> requestPost(const Employee &employee);
    static QCoro::Task<MyResult> requestPut(const Employee &employee);
    // From one branch, or with `removeAll` from every branch.
    static QCoro::Task<MyResult> requestDelete(const QString &employeeId,
                                               const QString &branchId = QString(),
                                               bool removeAll = false);
    static QCoro::Task<MyResult> requestAddBranch(const QString &employeeId,
                                                  const QString &branchId);
    // The branches the employee works in (dataToBranches).
    static QCoro::Task<MyResult> requestBranches(const QString &employeeId);
    // The business's employee-discount customers.
    static QCoro::Task<MyResult> requestCustomer(const QString &masterId);
    static QCoro::Task<MyResult> requestDeleteCustomer(const QString &employeeId);

    bool operator==(const Employee &) const = default;
};

struct Position {
    QString id;  // empty until created
    QString branchId;
    // A second id the server gives; sent back unchanged.
    QString positionId;
    QString name;
    int type = 0;  // the staff screens always send 0
    double rate = 0;  // pay coefficient
    bool isIntern = false;
    double internSalary = 0;

    static Parsed<Position> fromJson(const QJsonObject &json);
    // The body of create and update; "positionId" always, "branchId" only when set.
    OrderedJson toMap() const;

    static QCoro::Task<MyResult> request(const QString &branchId = QString());
    static QCoro::Task<MyResult> requestPost(const Position &position);
    static QCoro::Task<MyResult> requestPut(const Position &position);

    bool operator==(const Position &) const = default;
};

// Time logs grouped by employee: employees in the order first met, each one's logs in answer
// order. The order lives in `employeeIds`; the hash only finds a list.
struct EmployeeAttendanceItems {
    QList<QString> employeeIds;
    QHash<QString, QList<AttendanceItem>> items;

    void add(const AttendanceItem &item);
    QList<AttendanceItem> value(const QString &employeeId) const { return items.value(employeeId); }
    bool operator==(const EmployeeAttendanceItems &) const = default;
};

namespace employee {

// An ISO-8601 date, with or without time, fraction and zone (none: local time), or a blank for
// the "T"; anything else (null, a number, an empty or malformed text) is none. Never fails.
std::optional<QDateTime> toDate(const QJsonValue &value);

// The staff among `employees`, in order: those that are not discount customers of the business.
QList<Employee> staff(const QList<Employee> &employees);

}  // namespace employee

Parsed<QList<Employee>> dataToEmployees(const MyResult &result);
Parsed<QList<Position>> dataToPositions(const MyResult &result);
Parsed<QList<Attendance>> dataToAttendances(const MyResult &result);
Parsed<QList<AttendanceItem>> dataToAttendanceItems(const MyResult &result);
// A list of logs, grouped by employee.
Parsed<EmployeeAttendanceItems> dataToSubAttendanceItems(const MyResult &result);
// A list of periods: the logs of all of them, grouped by employee across periods.
Parsed<EmployeeAttendanceItems> dataToSubAttendanceItemss(const MyResult &result);
