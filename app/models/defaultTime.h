#pragma once
// The default required working hours of one weekday in a branch, in total and per position.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

struct DefaultTimeItem {
    QString id;  // empty until stored
    QString positionId;
    QString positionName;
    double time = 0;  // hours

    // "timeId" must be a text, though it is not kept.
    static Parsed<DefaultTimeItem> fromJson(const QJsonObject &json);

    bool operator==(const DefaultTimeItem &) const = default;
};

struct DefaultTime {
    QString id;  // empty in a record made here
    QString branchId;
    // 1 Monday to 7 Sunday; 0 in a placeholder for a missing weekday. The server counts from
    // Sunday: its 1 is read as 7, any other n as n - 1.
    int weeks = 0;
    double totalTime = 0;  // hours
    QString weekName;
    QList<DefaultTimeItem> items;

    static Parsed<DefaultTime> fromJson(const QJsonObject &json);
    // None or null gives an empty list.
    static Parsed<QList<DefaultTimeItem>> itemsMapToJson(const QJsonValue &value);

    bool operator==(const DefaultTime &) const = default;
};

Parsed<QList<DefaultTime>> dataToDefaultTimes(const MyResult &result);
