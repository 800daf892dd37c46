/*
 * Fetches product sales and parses them into day, month and year rows that share one row type.
 * Both requests call the same address and build on productReportQuery, differing only in the added
 * category, and dataToReportProduct parses the answer. Which period a row stands for is not
 * stored: it is told from date and month, and dateTime and subTitle must agree on that test.
 */
#include "models/reportProduct.h"

#include "core/formats.h"
#include "core/json.h"
#include "core/myTextFormats.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

namespace {

// The query common to both requests, so a parameter added here reaches the category request as
// well. productId is the fixed text "null"; a category, not a product, is the finest choice
// offered.
QString productReportQuery(const QString &masterId, const QString &branchId, bool allMaster,
                           bool allBranch, const std::optional<QDateTime> &start,
                           const std::optional<QDateTime> &end)
{
    return apiRequest::query({{u"masterId"_s, masterId},
                              {u"branchId"_s, branchId},
                              {u"productId"_s, u"null"_s},
                              {u"allMaster"_s, allMaster ? u"true"_s : u"false"_s},
                              {u"allBranch"_s, allBranch ? u"true"_s : u"false"_s},
                              {u"startDate"_s, utils::isoDateTimeOrEmpty(start)},
                              {u"endDate"_s, utils::isoDateTimeOrEmpty(end)}});
}

}  // namespace

Parsed<ReportProductItem> ReportProductItem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    ReportProductItem item;
    item.masterName = r.required<QString>("masterName");
    item.branchName = r.required<QString>("branchName");
    item.id = r.required<QString>("id");
    item.name = r.required<QString>("name");
    item.date = r.nullable<QDateTime>("date");
    // Year and month are required even in day rows, which is why their presence cannot tell the
    // kinds of row apart; only date marks a day row.
    item.year = r.required<int>("year");
    item.month = r.required<int>("month");
    item.qty = r.required<double>("qty");
    item.price = r.required<double>("price");
    return r.finish(std::move(item));
}

QDateTime ReportProductItem::dateTime() const
{
    if (date) {
        return *date;
    }
    // A year row may hold month 0, which would make an invalid QDate, so it is raised to 1: year
    // 2024 with month 0 gives 2024-01-01 00:00. A month above 12 is not corrected and gives an
    // invalid date.
    return QDateTime(QDate(year, std::max(month, 1), 1), QTime(0, 0));
}

QString ReportProductItem::timestampString() const
{
    return dateTime().toString(utils::dateFormatter);
}

QString ReportProductItem::subTitle() const
{
    QString period;
    // Tested first because day rows carry a year and month too and would otherwise be shown as a
    // month.
    if (date) {
        period = ExtendedDateTime::toyyyyMMdd(*date);
    } else if (month < 1) {
        period = QString::number(year);
    } else {
        // The month is padded to two digits: 2024 and 3 give "2024.03".
        period = u"%1.%2"_s.arg(year).arg(month, 2, 10, QLatin1Char('0'));
    }
    return period + u" | "_s + ExtendedDouble::toMoneyWithCurrency(price);
}

QString ReportProductItem::hint() const
{
    return masterName + u" | "_s + branchName;
}

Parsed<ReportProduct> ReportProduct::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    ReportProduct report;
    report.days = r.defaulted<QList<ReportProductItem>>("days", {});
    report.months = r.defaulted<QList<ReportProductItem>>("months", {});
    report.years = r.defaulted<QList<ReportProductItem>>("years", {});
    return r.finish(std::move(report));
}

QCoro::Task<MyResult> ReportProduct::request(const QString &masterId, const QString &branchId,
                                             bool allMaster, bool allBranch,
                                             const std::optional<QDateTime> &start,
                                             const std::optional<QDateTime> &end)
{
    return Utils::request(
        utils::myUrl(u"report/products"_s,
                     productReportQuery(masterId, branchId, allMaster, allBranch, start, end)));
}

QCoro::Task<MyResult> ReportProduct::requestProductGroup(const QString &masterId,
                                                         const QString &branchId, bool allMaster,
                                                         bool allBranch,
                                                         const std::optional<QDateTime> &start,
                                                         const std::optional<QDateTime> &end,
                                                         const QString &categoryId)
{
    // The category is appended after the common part, so the "&" has to be added by hand.
    const QString query = productReportQuery(masterId, branchId, allMaster, allBranch, start, end)
        + u'&' + apiRequest::query({{u"categoryId"_s, categoryId}});
    return Utils::request(utils::myUrl(u"report/products"_s, query));
}

Parsed<ReportProduct> dataToReportProduct(const MyResult &result)
{
    return result.dataToObject<ReportProduct>();
}
