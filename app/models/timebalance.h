#pragma once
// The required working hours of one date in a branch, in total and per position.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

struct TimebalanceItem {
    QString id;  // empty until stored
    QString positionId;
    QString positionName;
    double time = 0;  // hours
    std::optional<int> type;  // read, never sent

    static Parsed<TimebalanceItem> fromJson(const QJsonObject &json);
    // Hours go out as a number here, unlike the weekday schedule's text.
    OrderedJson toMap(const QString &timeId) const;

    // Adds the item to the date's balance `timeId`.
    QCoro::Task<MyResult> requestPost(const QString &timeId) const;
    // Sent to the balance's own path with an empty time id: that is where the back office
    // takes item updates.
    QCoro::Task<MyResult> requestPut() const;

    bool operator==(const TimebalanceItem &) const = default;
};

struct Timebalance {
    QString id;
    QString branchId;
    std::optional<QDateTime> date;
    double balanceTotalTime = 0;  // hours
    double noBalanceTotalTime = 0;  // of those, the hours not counted in the balance
    QList<TimebalanceItem> items;

    // An unreadable "date" is none.
    static Parsed<Timebalance> fromJson(const QJsonObject &json);
    // None or null gives an empty list.
    static Parsed<QList<TimebalanceItem>> itemsMapToJson(const QJsonValue &value);

    // The balance of one date (dataToTimebalance).
    static QCoro::Task<MyResult> request(const QDateTime &date,
                                         const QString &branchId = QString());
    // What a balance read in this run was asked by. A new item names only its balance, and a
    // balance is read by its date: this is how the item's create is looked for again.
    struct Asked {
        QDateTime date;
        QString branchId;
    };
    static std::optional<Asked> askedBy(const QString &id);
    // Creates the balances of the days from `start` to `end`.
    static QCoro::Task<MyResult> requestPost(const QDateTime &start, const QDateTime &end,
                                             const QString &branchId = QString());

    bool operator==(const Timebalance &) const = default;
};

// None when the date has no balance.
Parsed<std::optional<Timebalance>> dataToTimebalance(const MyResult &result);
