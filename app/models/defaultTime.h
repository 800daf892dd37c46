#pragma once
// The default required working hours of one weekday in a branch, in total and per position.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

struct DefaultTimeItem {
    QString id;  // empty until stored
    QString positionId;
    QString positionName;
    double time = 0;  // hours

    // "timeId" must be a text, though it is not kept.
    static Parsed<DefaultTimeItem> fromJson(const QJsonObject &json);
    // Hours go out as text with a fraction: 8 is "8.0".
    OrderedJson toMap() const;

    // Adds the item to the weekday schedule `timeId`.
    QCoro::Task<MyResult> requestPost(const QString &timeId) const;
    QCoro::Task<MyResult> requestPut() const;

    bool operator==(const DefaultTimeItem &) const = default;
};

struct DefaultTime {
    QString id;  // empty in a record made here
    QString branchId;
    // 1 Monday to 7 Sunday; 0 in a placeholder for a missing weekday. The server counts from
    // Sunday: its 1 is read as 7, any other n as n - 1, and written back the same way.
    int weeks = 0;
    double totalTime = 0;  // hours
    QString weekName;
    QList<DefaultTimeItem> items;

    static Parsed<DefaultTime> fromJson(const QJsonObject &json);
    // None or null gives an empty list.
    static Parsed<QList<DefaultTimeItem>> itemsMapToJson(const QJsonValue &value);
    OrderedJson toMapItems() const;

    // The weekday schedules of a branch (all the caller's when empty).
    static QCoro::Task<MyResult> request(const QString &branchId = QString());
    // The branch id a schedule read in this run was asked by. A new item names only its
    // schedule, and schedules are read by branch: this is how the item's create is looked for
    // again.
    static std::optional<QString> askedBy(const QString &id);
    // Creates this weekday's schedule in `branchId`, or in the record's own branch when none is
    // given; an empty id is left out.
    QCoro::Task<MyResult> requestPost(const std::optional<QString> &branchId = std::nullopt) const;

    bool operator==(const DefaultTime &) const = default;
};

Parsed<QList<DefaultTime>> dataToDefaultTimes(const MyResult &result);
