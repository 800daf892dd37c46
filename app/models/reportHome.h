#pragma once
// The report dashboard: the period's revenue and customers, and the products with many returns,
// high demand and low sales.

#include "core/myResult.h"
#include "core/parsed.h"
#include "models/reportProduct.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

struct ReportHomeTotalPrice {
    double price = 0;  // revenue of the period
    int customerNumber = 0;

    // "startDate" and "endDate" must be dates when present, though neither is kept.
    static Parsed<ReportHomeTotalPrice> fromJson(const QJsonObject &json);

    bool operator==(const ReportHomeTotalPrice &) const = default;
};

struct ReportHome {
    // None when the answer has no totals (an empty period); the dashboard shows the lists
    // regardless.
    std::optional<ReportHomeTotalPrice> totalPrice;
    QList<ReportProductItem> highs;
    QList<ReportProductItem> lows;
    QList<ReportProductItem> returns;

    static Parsed<ReportHome> fromJson(const QJsonObject &json);

    // Empty ids ask for all businesses or branches; a missing date is sent as null.
    static QCoro::Task<MyResult> request(const QString &masterId, const QString &branchId,
                                         const std::optional<QDateTime> &start,
                                         const std::optional<QDateTime> &end, bool allMaster,
                                         bool allBranch);

    bool operator==(const ReportHome &) const = default;
};

// No data gives no totals and three empty lists.
Parsed<ReportHome> dataToReportHome(const MyResult &result);
