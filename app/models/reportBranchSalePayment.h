#pragma once
// One day's takings of a branch by payment type.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

struct ReportBranchSalePayment {
    QString name;  // the payment type's name
    double price = 0;

    // "paymentType" must be a whole number, though it is not kept.
    static Parsed<ReportBranchSalePayment> fromJson(const QJsonObject &json);

    // The day of `date`; an empty branch id asks for the caller's own branch.
    static QCoro::Task<MyResult> request(const QDateTime &date, const QString &branchId);

    bool operator==(const ReportBranchSalePayment &) const = default;
};

Parsed<QList<ReportBranchSalePayment>> dataReportBranchSalePayments(const MyResult &result);

namespace reportBranchSale {

// "date=yyyy-MM-dd", then the branch when there is one: the query of both day summaries.
QString dayQuery(const QDateTime &date, const QString &branchId);

}  // namespace reportBranchSale
