#pragma once
// Revenue by period: one row per branch and period, grouped by day, month and year.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

struct ReportRevenueItem {
    QString masterName;  // may be empty
    QString branchName;
    std::optional<QDateTime> date;  // day rows only
    int year = 0;
    int month = 0;  // 1 to 12 in a month row, else 0
    double price = 0;
    QString paymentName;  // the revenue detail groups its rows by it

    // Texts and the month read "" and 0 when absent or null; year and price are required.
    static Parsed<ReportRevenueItem> fromJson(const QJsonObject &json);

    // The period as the lists show it, in the interface language: "2024.05.31" for a day, the
    // month's "yMMM" ("May 2024"), "0.05" for a month without a year, "2024" for a year.
    QString title() const;
    // The period the revenue detail asks for: the date's parts, else the row's own (day 0).
    int filterDay() const;
    int filterMonth() const;
    int filterYear() const;

    bool operator==(const ReportRevenueItem &) const = default;
};

struct ReportRevenue {
    QList<ReportRevenueItem> days;
    QList<ReportRevenueItem> months;
    QList<ReportRevenueItem> years;

    // An absent or null grouping is empty.
    static Parsed<ReportRevenue> fromJson(const QJsonObject &json);

    // Empty ids ask for all businesses or branches; a missing date is sent empty.
    static QCoro::Task<MyResult> request(const QString &masterId, const QString &branchId,
                                         bool allMaster, bool allBranch,
                                         const std::optional<QDateTime> &start,
                                         const std::optional<QDateTime> &end);
    // The rows behind one period (day 0 for a month or year), read with
    // dataToReportRevenueItems.
    static QCoro::Task<MyResult> requestDetail(const QString &masterId, const QString &branchId,
                                               int year, int month, int day,
                                               const std::optional<QDateTime> &start,
                                               const std::optional<QDateTime> &end);

    bool operator==(const ReportRevenue &) const = default;
};

// No data gives three empty lists.
Parsed<ReportRevenue> dataToReportRevenue(const MyResult &result);
Parsed<QList<ReportRevenueItem>> dataToReportRevenueItems(const MyResult &result);
