/*
 * Fetches a branch's takings for one day and parses them. request builds the URL; its awaited
 * result goes to dataReportBranchSalePayments, which runs fromJson's rules on the rows. dayQuery
 * also serves the product summary, so changing it alters both requests.
 */
#include "models/reportBranchSalePayment.h"

#include "core/json.h"
#include "core/myTextFormats.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

Parsed<ReportBranchSalePayment> ReportBranchSalePayment::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    ReportBranchSalePayment payment;
    // The value is dropped on purpose: without this read, rows lacking a payment type would pass.
    r.required<int>("paymentType");
    payment.name = r.required<QString>("name");
    payment.price = r.required<double>("price");
    return r.finish(std::move(payment));
}

QCoro::Task<MyResult> ReportBranchSalePayment::request(const QDateTime &date,
                                                       const QString &branchId)
{
    return Utils::request(utils::myUrl(u"branch/member/sale/payments"_s,
                                       reportBranchSale::dayQuery(date, branchId)));
}

Parsed<QList<ReportBranchSalePayment>> dataReportBranchSalePayments(const MyResult &result)
{
    return result.dataToList<ReportBranchSalePayment>();
}

namespace reportBranchSale {

QString dayQuery(const QDateTime &date, const QString &branchId)
{
    QString query =
        apiRequest::query({{u"date"_s, ExtendedDateTime::toyyyyMMddMidline(date)}});
    if (!branchId.isEmpty()) {
        // Joined by hand because the first query is already built: branch "7" gives
        // "date=2024-03-05&branchId=7".
        query += u'&' + apiRequest::query({{u"branchId"_s, branchId}});
    }
    return query;
}

}  // namespace reportBranchSale
