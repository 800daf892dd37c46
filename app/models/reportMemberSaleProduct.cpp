/*
 * Fetches the product lines of a branch's sales between two ends and parses them. request passes
 * its arguments straight into the query, and its awaited result goes to dataToReportSalePRoduct,
 * which returns the lines as a list.
 */
#include "models/reportMemberSaleProduct.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

Parsed<ReportMemberSaleProduct> ReportMemberSaleProduct::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    ReportMemberSaleProduct line;
    // Required here, while the branch's day summary lets the category be missing.
    line.categoryName = r.required<QString>("categoryName");
    line.productName = r.required<QString>("productName");
    // The one optional field: a line without a date is kept, so callers must test it before use.
    line.date = r.nullable<QDateTime>("date");
    line.qty = r.required<double>("qty");
    line.totalPrice = r.required<double>("totalPrice");
    return r.finish(std::move(line));
}

QCoro::Task<MyResult> ReportMemberSaleProduct::request(const QString &branchId,
                                                       const QString &startDate,
                                                       const QString &endDate)
{
    // Nothing here checks or reformats the two ends, so their format is the caller's duty.
    return Utils::request(utils::myUrl(u"report/membersale/products"_s,
                                       apiRequest::query({{u"branchId"_s, branchId},
                                                          {u"startDate"_s, startDate},
                                                          {u"endDate"_s, endDate}})));
}

Parsed<QList<ReportMemberSaleProduct>> dataToReportSalePRoduct(const MyResult &result)
{
    return result.dataToList<ReportMemberSaleProduct>();
}
