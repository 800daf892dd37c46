/*
 * Fetches the quantities a branch sold in one day and parses them into a row per product. request
 * reuses dayQuery from the payment summary, and its awaited result goes to
 * dataReportBranchSaleProducts.
 */
#include "models/reportBranchSaleProduct.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/reportBranchSalePayment.h"

using namespace Qt::StringLiterals;

Parsed<ReportBranchSaleProduct> ReportBranchSaleProduct::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    ReportBranchSaleProduct product;
    // Read for the check alone; without it a row that has no product id would be accepted.
    r.required<QString>("productId");
    product.categoryName = r.defaulted<QString>("categoryName", QString());
    product.name = r.required<QString>("name");
    product.qty = r.required<double>("qty");
    return r.finish(std::move(product));
}

QCoro::Task<MyResult> ReportBranchSaleProduct::request(const QDateTime &date,
                                                       const QString &branchId)
{
    return Utils::request(utils::myUrl(u"branch/member/sale/products"_s,
                                       reportBranchSale::dayQuery(date, branchId)));
}

Parsed<QList<ReportBranchSaleProduct>> dataReportBranchSaleProducts(const MyResult &result)
{
    return result.dataToList<ReportBranchSaleProduct>();
}
