#pragma once
// The product lines of a branch's sales export.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

struct ReportMemberSaleProduct {
    QString categoryName;
    QString productName;
    std::optional<QDateTime> date;
    double qty = 0;
    double totalPrice = 0;

    static Parsed<ReportMemberSaleProduct> fromJson(const QJsonObject &json);

    // The two ends are sent as the caller wrote them.
    static QCoro::Task<MyResult> request(const QString &branchId, const QString &startDate,
                                         const QString &endDate);

    bool operator==(const ReportMemberSaleProduct &) const = default;
};

Parsed<QList<ReportMemberSaleProduct>> dataToReportSalePRoduct(const MyResult &result);
