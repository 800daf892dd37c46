#pragma once
// One day's sold quantities of a branch by product.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

struct ReportBranchSaleProduct {
    QString categoryName;  // "" when absent or null
    QString name;  // the product
    double qty = 0;

    // "productId" must be a text, though it is not kept.
    static Parsed<ReportBranchSaleProduct> fromJson(const QJsonObject &json);

    // The day of `date`; an empty branch id asks for the caller's own branch.
    static QCoro::Task<MyResult> request(const QDateTime &date, const QString &branchId);

    bool operator==(const ReportBranchSaleProduct &) const = default;
};

Parsed<QList<ReportBranchSaleProduct>> dataReportBranchSaleProducts(const MyResult &result);
