#pragma once
// A branch's staff on the fake back office, kept as the back office keeps it: positions,
// employees with the branches they are linked to, the default required hours of each weekday
// and the required hours of each date. Lists answer what is stored; creating, updating,
// linking and removing change it, and the office records every request. Tests seed it and read
// it back; the sandbox serves its demo staff through it, so the manager's edits stay for the run.
//
//     FakeStaffOffice staff;
//     staff.setOwnBranch(u"b-1"_s);
//     staff.addPosition(position);
//     staff.addEmployee(employee, {u"b-1"_s});
//     staff.install(office);
//
// Weekdays are kept in the back office's numbering (1 is Sunday), as it sends and takes them.
// Attendance periods hold their logs in "items"; a log's worked time follows its start and end,
// and the salary calculation sets each log of a period to worked hours × the position's rate ×
// the hourly wage. A log posted without a period goes into the period of its day in the own
// branch, made when there is none.
// Employee-branch links name branches; "employee/branches" answers the records the branch
// lookup (the owner store's) finds for them.
// A business's employee-discount customers are employees with "hasCustomer" (or "isCustomer")
// set and no branch: "employee/customer" lists them, POST and PUT "employee" keep them and
// DELETE "employee" removes one. Only the owner changes them; anyone else is refused with the
// back office's envelope and nothing changes.

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kelmtest {

class FakeBackOffice;
struct FakeResponse;
struct RecordedRequest;

class FakeStaffOffice {
public:
    using BranchLookup = std::function<QJsonObject(const QString &branchId)>;
    // Who sent a request: none for a sign-in the office does not know (answered 401), else
    // whether the sender owns the business. Everyone is the owner unless set.
    using Caller = std::function<std::optional<bool>(const RecordedRequest &)>;

    // Serves the store's routes on `office`; the store must outlive its routes.
    void install(FakeBackOffice &office);
    // The branch of requests that name none (the caller's own branch).
    void setOwnBranch(const QString &branchId);
    void setBranchLookup(BranchLookup lookup);
    void setCaller(Caller caller);

    void addPosition(const QJsonObject &position);
    void addEmployee(const QJsonObject &employee, const QStringList &branchIds);
    // A weekday's schedule, "weeks" in the back office's numbering, with its "items".
    void addDefaultTime(const QJsonObject &defaultTime);

    // A period with its "items".
    void addAttendance(const QJsonObject &period);
    void setHourlyWage(double wage);

    QJsonArray positions(const QString &branchId = QString()) const;
    QJsonObject position(const QString &id) const;
    // The employees linked to the branch, in the order they were added.
    QJsonArray employees(const QString &branchId) const;
    // The stored record with that id; an empty object when there is none.
    QJsonObject employee(const QString &id) const;
    QStringList branchesOf(const QString &employeeId) const;
    // The business's employee-discount customers, in the order they were added.
    QJsonArray customers(const QString &masterId) const;
    QJsonArray defaultTimes(const QString &branchId) const;
    // The date's balance in the branch; none when the date has none.
    std::optional<QJsonObject> balance(QDate date, const QString &branchId) const;
    // The periods of the branch (all with an empty id), in the order they were made.
    QJsonArray attendances(const QString &branchId = QString()) const;
    // The stored log with that id; an empty object when there is none.
    QJsonObject attendanceItem(const QString &id) const;

private:
    struct StoredEmployee {
        QJsonObject record;
        QStringList branchIds;
    };
    struct StoredBalance {
        QDate date;
        QJsonObject record;  // with its "items"
    };

    void installPositions(FakeBackOffice &office);
    void installEmployees(FakeBackOffice &office);
    void installEmployeeLinks(FakeBackOffice &office);
    void installCustomers(FakeBackOffice &office);
    // The refusal of a change to a customer by someone who is not the owner; none when allowed.
    std::optional<FakeResponse> refusedCustomerChange(const RecordedRequest &request) const;
    void installDefaultTimes(FakeBackOffice &office);
    void installBalances(FakeBackOffice &office);
    void installAttendances(FakeBackOffice &office);
    void installAttendanceItems(FakeBackOffice &office);
    // The period with that id; null when there is none.
    QJsonObject *findAttendance(const QString &id);
    // The own branch's period of the day, made when there is none.
    QJsonObject &attendanceOfDay(QDate day);
    // A log as the back office answers it: names, position, rate and worked time filled in.
    QJsonObject storedLog(const QJsonObject &sent, const QJsonObject &period, const QString &id) const;

    StoredEmployee *findEmployee(const QString &id);
    const StoredEmployee *findEmployee(const QString &id) const;
    QJsonObject *findDefaultTime(const QString &id);
    StoredBalance *findBalance(QDate date, const QString &branchId);
    const StoredBalance *findBalance(QDate date, const QString &branchId) const;
    // The branch a request names, else the own branch.
    QString branchOf(const RecordedRequest &request) const;
    QString positionName(const QString &positionId) const;
    QString newId(const QString &kind);

    QString m_ownBranch;
    BranchLookup m_branchLookup;
    Caller m_caller;
    QList<QJsonObject> m_positions;
    QList<StoredEmployee> m_employees;
    QList<QJsonObject> m_defaultTimes;
    QList<StoredBalance> m_balances;
    QList<QJsonObject> m_attendances;
    double m_hourlyWage = 5000;
    int m_nextId = 1;
};

}  // namespace kelmtest
