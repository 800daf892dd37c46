/*
 * Asks for the report dashboard's figures and parses the answer. The awaited result of request
 * goes to dataToReportHome, which yields one object; its three product lists are parsed by the row
 * type of the product report, so a stricter rule there applies here too.
 */
#include "models/reportHome.h"

#include "core/formats.h"
#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

Parsed<ReportHomeTotalPrice> ReportHomeTotalPrice::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    ReportHomeTotalPrice total;
    // Both dates are checked and dropped: absent ones pass, malformed ones do not.
    r.nullable<QDateTime>("startDate");
    r.nullable<QDateTime>("endDate");
    total.price = r.required<double>("price");
    total.customerNumber = r.defaulted<int>("customerNumber", 0);
    return r.finish(std::move(total));
}

Parsed<ReportHome> ReportHome::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    ReportHome home;
    home.totalPrice = r.nullable<ReportHomeTotalPrice>("totalPrice");
    home.returns = r.defaulted<QList<ReportProductItem>>("returns", {});
    home.highs = r.defaulted<QList<ReportProductItem>>("highs", {});
    home.lows = r.defaulted<QList<ReportProductItem>>("lows", {});
    return r.finish(std::move(home));
}

// Not a coroutine itself: the URL is built during the call, so the reference arguments are read
// before the task is returned. productId is the fixed text "null", since no product can be chosen
// here, and the flags travel as the words "true" and "false".
QCoro::Task<MyResult> ReportHome::request(const QString &masterId, const QString &branchId,
                                          const std::optional<QDateTime> &start,
                                          const std::optional<QDateTime> &end, bool allMaster,
                                          bool allBranch)
{
    return Utils::request(utils::myUrl(
        u"report/home"_s,
        apiRequest::query({{u"masterId"_s, masterId},
                           {u"branchId"_s, branchId},
                           {u"productId"_s, u"null"_s},
                           {u"startDate"_s, utils::standardDateTimeOrNull(start)},
                           {u"endDate"_s, utils::standardDateTimeOrNull(end)},
                           {u"allMaster"_s, allMaster ? u"true"_s : u"false"_s},
                           {u"allBranch"_s, allBranch ? u"true"_s : u"false"_s}})));
}

Parsed<ReportHome> dataToReportHome(const MyResult &result)
{
    return result.dataToObject<ReportHome>();
}
