#pragma once
// Product sales by period: one row per product, branch and period, grouped by day, month and
// year.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

struct ReportProductItem {
    QString masterName;
    QString branchName;
    QString id;  // the product
    QString name;
    std::optional<QDateTime> date;  // day rows only
    int year = 0;
    int month = 0;  // 1 to 12; below 1 for year rows
    double qty = 0;
    double price = 0;

    static Parsed<ReportProductItem> fromJson(const QJsonObject &json);

    // The day of the row, else midnight of the first of its month (January for a year row).
    QDateTime dateTime() const;
    QString timestampString() const;  // "yyyy-MM-dd" of dateTime
    // "2024.03.05 | 12,500₮", "2024.03 | …" or "2024 | …" by the row's period.
    QString subTitle() const;
    QString hint() const;  // "business | branch"

    bool operator==(const ReportProductItem &) const = default;
};

struct ReportProduct {
    QList<ReportProductItem> days;
    QList<ReportProductItem> months;
    QList<ReportProductItem> years;

    // An absent or null grouping is empty.
    static Parsed<ReportProduct> fromJson(const QJsonObject &json);

    // Empty ids ask for all businesses or branches; a period without an end is sent empty.
    static QCoro::Task<MyResult> request(const QString &masterId, const QString &branchId,
                                         bool allMaster, bool allBranch,
                                         const std::optional<QDateTime> &start,
                                         const std::optional<QDateTime> &end);
    // The same, for the products of one category.
    static QCoro::Task<MyResult> requestProductGroup(const QString &masterId,
                                                     const QString &branchId, bool allMaster,
                                                     bool allBranch,
                                                     const std::optional<QDateTime> &start,
                                                     const std::optional<QDateTime> &end,
                                                     const QString &categoryId);

    bool operator==(const ReportProduct &) const = default;
};

// No data gives three empty lists.
Parsed<ReportProduct> dataToReportProduct(const MyResult &result);
