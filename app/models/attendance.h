#pragma once
// Time registration: attendance periods of a branch, each holding the employees' time logs.
// Worked time, rate and salary are the server's figures; the program only shows them.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// Readers of both records: a text, number or flag that is absent or null reads as "", 0 or
// false; a date that is absent or unreadable is none and never fails the read.

// One employee's time log in a period. A default-made log is a new one: its empty `Oid` tells
// the server to create it.
struct AttendanceItem {
    QString Oid;
    QString employeeId;
    QString positionId;
    QString positionName;
    QString attendanceId;  // the period
    QString branchId;
    QString lastName;
    QString firstName;
    double workedTime = 0;  // hours
    double salary = 0;
    double rate = 0;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;  // none while the employee is still at work
    bool noBalance = false;  // not counted in the time balance
    bool isApproved = false;

    static Parsed<AttendanceItem> fromJson(const QJsonObject &json);
    // The body of create and update: dates as local "yyyy-MM-dd HH:mm", none as null.
    OrderedJson toMapWithCare1() const;
    QString fullName() const;

    // The logs of a period.
    static QCoro::Task<MyResult> request(const QString &attId);
    QCoro::Task<MyResult> requestPostItem() const;
    // The whole log to the path of creation, without a "field" query.
    QCoro::Task<MyResult> requestPutItem() const;
    static QCoro::Task<MyResult> requestDeleteItem(const QString &id);
    // Has the server compute the salaries of the period's logs; read them by loading again.
    static QCoro::Task<MyResult> requestSalary(const QString &branchId, const QString &attId);

    bool operator==(const AttendanceItem &) const = default;
};

// An attendance period of a branch.
struct Attendance {
    QString Oid;
    QString branchId;
    QString branchName;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    QList<AttendanceItem> items;

    static Parsed<Attendance> fromJson(const QJsonObject &json);
    // The create body: dates as local "yyyy-MM-dd HH:mm", none as null, then the branch when
    // the period has one, so that the server need not guess it.
    OrderedJson toMapWithCare() const;

    // The periods of a branch (all the caller's when empty) between two days, with their logs.
    static QCoro::Task<MyResult> request(const QDateTime &start, const QDateTime &end,
                                         const QString &branchId = QString());
    QCoro::Task<MyResult> requestPost() const;
    static QCoro::Task<MyResult> requestDelete(const QString &id);

    bool operator==(const Attendance &) const = default;
};
