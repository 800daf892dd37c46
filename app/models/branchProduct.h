#pragma once
// One branch as seen from one product: whether it sells it, at what price, and when.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "models/timeOfDay.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

struct BranchProduct {
    QString branchId;
    QString branchName;
    // None in a row of a branch that does not sell the product.
    std::optional<QString> productId = QString();
    bool matched = false;
    double price = 0;
    bool isActive = false;
    // The daily sale window in seconds after midnight; none when there is no window.
    std::optional<int> startTime;
    std::optional<int> endTime;

    static Parsed<BranchProduct> fromJson(const QJsonObject &json);
    OrderedJson toMap() const;

    std::optional<TimeOfDay> startTimeOfDay() const { return timeOfDayFromSeconds(startTime); }
    std::optional<TimeOfDay> endTimeOfDay() const { return timeOfDayFromSeconds(endTime); }
    void setStartTimeOfDay(std::optional<TimeOfDay> time) { startTime = secondsFromTimeOfDay(time); }
    void setEndTimeOfDay(std::optional<TimeOfDay> time) { endTime = secondsFromTimeOfDay(time); }

    static QCoro::Task<MyResult> requestProductBranches(const QString &productId);
    QCoro::Task<MyResult> requestCreate() const;
    // Changes the active flag only, although the whole row is sent.
    QCoro::Task<MyResult> requestUpdate() const;
    // Both times none clears the window.
    QCoro::Task<MyResult> requestUpdateTimeLimit() const;
    QCoro::Task<MyResult> requestDelete() const;
};

Parsed<QList<BranchProduct>> dataToBranchProducts(const MyResult &result);
Parsed<BranchProduct> dataToBranchProduct(const MyResult &result);
