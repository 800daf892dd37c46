/*
 * Fetches revenue by period, or the detail of one period, and parses both with the same row type.
 * The answer of request goes to dataToReportRevenue, which expects an object of day, month and
 * year lists. A row's kind follows from its date and month; title turns that into a heading, and
 * the filter methods turn it into day, month and year numbers.
 */
#include "models/reportRevenue.h"

#include "core/formats.h"
#include "core/json.h"
#include "core/localeFormat.h"
#include "core/myTextFormats.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

Parsed<ReportRevenueItem> ReportRevenueItem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    ReportRevenueItem item;
    item.masterName = r.defaulted<QString>("masterName", QString());
    item.branchName = r.defaulted<QString>("branchName", QString());
    item.date = r.nullable<QDateTime>("date");
    item.year = r.required<int>("year");
    // Unlike the product report, a missing month is accepted: 0 stands for no month, and title and
    // filterMonth rely on that.
    item.month = r.defaulted<int>("month", 0);
    item.price = r.required<double>("price");
    item.paymentName = r.defaulted<QString>("paymentName", QString());
    return r.finish(std::move(item));
}

// Goes from the finest period to the coarsest, so the order of the tests matters: a dated row also
// has a year, and a month row would match the plain year test.
QString ReportRevenueItem::title() const
{
    if (date) {
        return date->toString(u"yyyy.MM.dd"_s);
    }
    // Both must be positive before a QDate is built for the locale's own month and year wording.
    if (month > 0 && year > 0) {
        return LocaleFormat().skeleton(QDate(year, month, 1), u"yMMM");
    }
    if (month > 0) {
        // Reached only with a year of 0 or below, so the text is put together without a date: year
        // 0 and month 3 give "0.03".
        return QString::number(year) + u'.' + QString::number(month).rightJustified(2, u'0');
    }
    if (year > 0) {
        return QString::number(year);
    }
    // Only years of 0 and below come here: no calendar date holds them, and "y" of such a year
    // is its plain number.
    return QString::number(year) + u" | "_s + ExtendedDouble::toMoneyWithCurrency(price);
}

// 0 means the row covers more than one day. With its two siblings, a row dated 2024-03-05 gives 5,
// 3 and 2024, while an undated row for March 2024 gives 0, 3 and 2024.
int ReportRevenueItem::filterDay() const
{
    return date ? date->date().day() : 0;
}

int ReportRevenueItem::filterMonth() const
{
    // The date outranks the stored month, which may be 0 in a dated row because fromJson lets it
    // be missing.
    return date ? date->date().month() : month;
}

int ReportRevenueItem::filterYear() const
{
    return date ? date->date().year() : year;
}

Parsed<ReportRevenue> ReportRevenue::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    ReportRevenue report;
    report.days = r.defaulted<QList<ReportRevenueItem>>("days", {});
    report.months = r.defaulted<QList<ReportRevenueItem>>("months", {});
    report.years = r.defaulted<QList<ReportRevenueItem>>("years", {});
    return r.finish(std::move(report));
}

QCoro::Task<MyResult> ReportRevenue::request(const QString &masterId, const QString &branchId,
                                             bool allMaster, bool allBranch,
                                             const std::optional<QDateTime> &start,
                                             const std::optional<QDateTime> &end)
{
    return Utils::request(utils::myUrl(
        u"report/revenues"_s,
        apiRequest::query({{u"masterId"_s, masterId},
                           {u"branchId"_s, branchId},
                           {u"allMaster"_s, allMaster ? u"true"_s : u"false"_s},
                           {u"allBranch"_s, allBranch ? u"true"_s : u"false"_s},
                           {u"startDate"_s, utils::isoDateTimeOrEmpty(start)},
                           {u"endDate"_s, utils::isoDateTimeOrEmpty(end)}})));
}

QCoro::Task<MyResult> ReportRevenue::requestDetail(const QString &masterId,
                                                   const QString &branchId, int year, int month,
                                                   int day, const std::optional<QDateTime> &start,
                                                   const std::optional<QDateTime> &end)
{
    // The three numbers are sent as given, zeros included; a 0 is not left out of the query.
    return Utils::request(utils::myUrl(
        u"report/revenue/detail"_s,
        apiRequest::query({{u"masterId"_s, masterId},
                           {u"branchId"_s, branchId},
                           {u"year"_s, QString::number(year)},
                           {u"month"_s, QString::number(month)},
                           {u"day"_s, QString::number(day)},
                           {u"startDate"_s, utils::isoDateTimeOrEmpty(start)},
                           {u"endDate"_s, utils::isoDateTimeOrEmpty(end)}})));
}

Parsed<ReportRevenue> dataToReportRevenue(const MyResult &result)
{
    return result.dataToObject<ReportRevenue>();
}

Parsed<QList<ReportRevenueItem>> dataToReportRevenueItems(const MyResult &result)
{
    // Expects a plain list of rows, not the object with three groupings that dataToReportRevenue
    // reads, so the two cannot be swapped.
    return result.dataToList<ReportRevenueItem>();
}
