// The report records: their requests with the three date forms, their readers, the product
// row's texts and the report filter.

#include "business/businessData.h"
#include "core/formats.h"
#include "models/reportBranchSalePayment.h"
#include "models/reportBranchSaleProduct.h"
#include "models/reportFilter.h"
#include "models/reportHome.h"
#include "models/reportMemberSaleProduct.h"
#include "models/reportProduct.h"
#include "models/reportRevenue.h"
#include "staffCall.h"
#include "support/onlyRequest.h"
#include "support/testRegistry.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;

// Whether a malformed answer reads.
using ReportRead = std::function<bool()>;
// Lets a test table hold the closures. Readers with different result types fit in one column,
// since each closure reduces its result to a bool. The macro has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(ReportRead)

namespace {

// Built without a time zone, so both are local times and their texts carry no Z. The start is
// midnight and the end is the last millisecond of its day, which shows whether a format keeps,
// drops or rounds the time.
const QDateTime reportStart(QDate(2024, 3, 5), QTime(0, 0));
const QDateTime reportEnd(QDate(2024, 3, 31), QTime(23, 59, 59, 999));

// A row that ReportProductItem::fromJson() accepts. It has year and month but no date; tests that
// need a variation change their own copy, so a field added here reaches the expectations of
// several tests.
QJsonObject productRowJson()
{
    return {{"masterName", "A"}, {"branchName", "B"}, {"id", "p1"},    {"name", "Tea"},
            {"year", 2024},      {"month", 3},        {"qty", 5.0},    {"price", 12500.0}};
}

// Wraps data as a successful answer, so that the readers can be called directly, without a
// request.
MyResult reportAnswer(const QJsonValue &data)
{
    MyResult result = MyResult::success();
    result.data = data;
    return result;
}

// The branches are appended as Төв, then Зайсан, and use their names as ids. filter() depends on
// this order: it takes the last one as the chosen branch and compares the list of names in
// sequence.
std::shared_ptr<Master> businessWithBranches()
{
    auto master = std::make_shared<Master>();
    master->id = u"m-1"_s;
    master->name = u"Номин кафе"_s;
    for (const QString &name : {u"Төв"_s, u"Зайсан"_s}) {
        auto branch = std::make_shared<Branch>();
        branch->id = name;
        branch->masterId = master->id;
        branch->name = name;
        master->branches.append(branch);
    }
    return master;
}

}  // namespace

// Two kinds of test share this class. requests() sends calls to the office held in scope, which is
// started once and reset before each run; the reader tests hand JSON straight to the parsing
// functions and need no answer from it. Rows with closures let one slot cover requests and readers
// of many records. The tables together fix which gaps in an answer are tolerated and which make a
// read fail.
class TestReportRecords : public QObject {
    Q_OBJECT

    businessTest::OfficeScope scope;
    // filter() compares with the English word "All", so its expectations hold just for English
    // texts. As a member, this lasts as long as the test object.
    businessTest::EnglishScope english;

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the other tests, so they don't each report the
    // same missing office.
    void initTestCase() { QVERIFY(scope.start()); }

    // Runs before each table row too, not just once per slot, so a row of requests() starts with a
    // reset office.
    void init() { scope.office.reset(); }

    // The two forms differ in the character between date and time: T in the ISO form, a blank in
    // the standard one.
    void queryDates_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<int>("microseconds");
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("standard");
        // The last argument of QTime is milliseconds: 7 is written as .007. With 0 microseconds no
        // further digits follow.
        QTest::newRow("local") << QDateTime(QDate(2024, 3, 5), QTime(9, 30, 5, 7)) << 0
                               << u"2024-03-05T09:30:05.007"_s << u"2024-03-05 09:30:05.007"_s;
        // The microseconds are three more digits behind the milliseconds, padded with zeros: 7 ms
        // and 42 µs give .007042.
        QTest::newRow("microseconds") << QDateTime(QDate(2024, 3, 5), QTime(9, 30, 5, 7)) << 42
                                      << u"2024-03-05T09:30:05.007042"_s
                                      << u"2024-03-05 09:30:05.007042"_s;
        // A UTC time isn't converted to local time; it keeps its 23:00 and gains a Z. Milliseconds
        // of zero are still written as .000.
        QTest::newRow("UTC") << QDateTime(QDate(2024, 12, 31), QTime(23, 0), Qt::UTC) << 0
                             << u"2024-12-31T23:00:00.000Z"_s << u"2024-12-31 23:00:00.000Z"_s;
    }

    void queryDates()
    {
        QFETCH(QDateTime, time);
        QFETCH(int, microseconds);
        // QTEST compares with the named column of the current row, which is why iso and standard
        // have no QFETCH.
        QTEST(utils::isoDateTimeText(time, microseconds), "iso");
        QTEST(utils::standardDateTimeText(time, microseconds), "standard");
    }

    // The closures put off the call: building the table sends nothing, and requests() runs one
    // closure per row. The queries are in encoded form, with a colon as %3A and a blank as +, and
    // the order of their parameters is part of the expectation.
    void requests_data()
    {
        QTest::addColumn<StaffCall>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");

        // The dashboard writes its dates in the standard form, with a blank, and sends the word
        // null for the product.
        QTest::newRow("dashboard") << StaffCall([] {
            return ReportHome::request(u"m-1"_s, u"b-1"_s, reportStart, reportEnd, false, false);
        }) << u"report/home"_s
                                   << QByteArray("masterId=m-1&branchId=b-1&productId=null"
                                                 "&startDate=2024-03-05+00%3A00%3A00.000"
                                                 "&endDate=2024-03-31+23%3A59%3A59.999"
                                                 "&allMaster=false&allBranch=false");
        // Without dates the dashboard sends the word null, while the revenue and product requests
        // below send an empty value. The ids stay in the query with nothing after the equals sign.
        QTest::newRow("dashboard of all time") << StaffCall([] {
            return ReportHome::request({}, {}, std::nullopt, std::nullopt, true, true);
        }) << u"report/home"_s
                                               << QByteArray("masterId=&branchId=&productId=null"
                                                             "&startDate=null&endDate=null"
                                                             "&allMaster=true&allBranch=true");
        // A local start and a UTC end in one query: each keeps its own form, so just the end has a
        // Z. The two flags differ, so swapping them would show.
        QTest::newRow("revenue, end in UTC") << StaffCall([] {
            return ReportRevenue::request(u"m-1"_s, u"b-1"_s, true, false, reportStart,
                                          QDateTime(QDate(2024, 3, 31), QTime(15, 59), Qt::UTC));
        }) << u"report/revenues"_s
                                             << QByteArray("masterId=m-1&branchId=b-1"
                                                           "&allMaster=true&allBranch=false"
                                                           "&startDate=2024-03-05T00%3A00%3A00.000"
                                                           "&endDate=2024-03-31T15%3A59%3A00.000Z");
        QTest::newRow("revenue of all time") << StaffCall([] {
            return ReportRevenue::request({}, {}, false, false, std::nullopt, std::nullopt);
        }) << u"report/revenues"_s
                                             << QByteArray("masterId=&branchId=&allMaster=false"
                                                           "&allBranch=false&startDate=&endDate=");
        // A day of 0 is sent as day=0 and isn't left out; the empty branch id and the open end are
        // sent as empty values.
        QTest::newRow("revenue detail") << StaffCall([] {
            return ReportRevenue::requestDetail(u"m-1"_s, QString(), 2024, 3, 0, reportStart,
                                                std::nullopt);
        }) << u"report/revenue/detail"_s
                                        << QByteArray("masterId=m-1&branchId=&year=2024&month=3"
                                                      "&day=0&startDate=2024-03-05T00%3A00%3A00.000"
                                                      "&endDate=");
        // Two ways of writing "none" meet in this query: the product is the word null, the open
        // end is empty.
        QTest::newRow("products") << StaffCall([] {
            return ReportProduct::request(u"m-1"_s, u"b-1"_s, false, false, reportStart,
                                          std::nullopt);
        }) << u"report/products"_s
                                  << QByteArray("masterId=m-1&branchId=b-1&productId=null"
                                                "&allMaster=false&allBranch=false"
                                                "&startDate=2024-03-05T00%3A00%3A00.000&endDate=");
        // Uses the same path as the plain product report; what sets it apart is the categoryId at
        // the end, where the blank of "c 1" becomes +.
        QTest::newRow("products of a category") << StaffCall([] {
            return ReportProduct::requestProductGroup({}, {}, false, false, std::nullopt,
                                                      std::nullopt, u"c 1"_s);
        }) << u"report/products"_s
                                                << QByteArray("masterId=&branchId=&productId=null"
                                                              "&allMaster=false&allBranch=false"
                                                              "&startDate=&endDate=&categoryId=c+1");
        // The third date form: the day alone, without a time.
        QTest::newRow("day payments of a branch") << StaffCall([] {
            return ReportBranchSalePayment::request(reportStart, u"b-1"_s);
        }) << u"branch/member/sale/payments"_s << QByteArray("date=2024-03-05&branchId=b-1");
        // With an empty branch the whole branchId parameter is gone, unlike the report queries,
        // which keep it empty. The time 23:59:59.999 is cut off and not rounded up, so the date
        // stays 2024-03-31.
        QTest::newRow("day payments") << StaffCall([] {
            return ReportBranchSalePayment::request(reportEnd, QString());
        }) << u"branch/member/sale/payments"_s << QByteArray("date=2024-03-31");
        QTest::newRow("day products") << StaffCall([] {
            return ReportBranchSaleProduct::request(reportStart, QString());
        }) << u"branch/member/sale/products"_s << QByteArray("date=2024-03-05");
        // This request takes its dates as text and sends them as given, one with a time and one
        // without; nothing completes the shorter one.
        QTest::newRow("sales export") << StaffCall([] {
            return ReportMemberSaleProduct::request(u"b-1"_s, u"2024-03-01 00:00:00"_s,
                                                    u"2024-03-31"_s);
        }) << u"report/membersale/products"_s
                                      << QByteArray("branchId=b-1&startDate=2024-03-01+00%3A00%3A00"
                                                    "&endDate=2024-03-31");
    }

    void requests()
    {
        QFETCH(StaffCall, call);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        // The answer has to be registered before call() runs. waitFor() then keeps the event loop
        // going until the task is done, so the result is complete on the next line.
        scope.office.on("GET", path, FakeResponse::envelope());
        const MyResult result = QCoro::waitFor(call());
        QVERIFY2(result.status, qPrintable(result.messageWS()));
        // The last argument is the expected body, empty for a GET. The status was checked first,
        // so a failed call reports its own message before the query is compared.
        kelmtest::verifyOnlyRequest(scope.office, "GET", path, query, QByteArray());
    }

    void productRow_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QString>("timestamp");
        QTest::addColumn<QString>("subTitle");
        // Without a date, the year and month give the first day of the month at midnight, but the
        // subtitle shows just 2024.03. The price 12500.0 is written as 12,500₮.
        QTest::newRow("month") << productRowJson() << QDateTime(QDate(2024, 3, 1), QTime(0, 0))
                               << u"2024-03-01"_s << u"2024.03 | 12,500₮"_s;
        // Month 0 marks a row for a whole year: the date becomes 1 January, so that there is a
        // valid one, while the subtitle stops at 2024.
        QJsonObject year = productRowJson();
        year.insert(u"month"_s, 0);
        QTest::newRow("month 0 is a year") << year << QDateTime(QDate(2024, 1, 1), QTime(0, 0))
                                           << u"2024-01-01"_s << u"2024 | 12,500₮"_s;
        // Year 2023 and month 7 contradict the date on purpose of the comparison: if either were
        // used, the texts would not say 2024.03.05. A row with a date also shows its day.
        QJsonObject day = productRowJson();
        day.insert(u"date"_s, u"2024-03-05T00:00:00"_s);
        day.insert(u"year"_s, 2023);
        day.insert(u"month"_s, 7);
        QTest::newRow("a date wins") << day << QDateTime(QDate(2024, 3, 5), QTime(0, 0))
                                     << u"2024-03-05"_s << u"2024.03.05 | 12,500₮"_s;
    }

    void productRow()
    {
        QFETCH(QJsonObject, json);
        const Parsed<ReportProductItem> row = ReportProductItem::fromJson(json);
        QVERIFY(row);
        QTEST(row->dateTime(), "dateTime");
        QTEST(row->timestampString(), "timestamp");
        QTEST(row->subTitle(), "subTitle");
        // The rows change neither masterName nor branchName, so one fixed text serves them all.
        QCOMPARE(row->hint(), u"A | B"_s);
    }

    void dashboard_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<bool>("hasTotal");
        QTest::addColumn<int>("customers");
        QTest::addColumn<int>("highs");
        // Null data is a valid, empty dashboard and not an error.
        QTest::newRow("no data") << QJsonValue(QJsonValue::Null) << false << 0 << 0;
        QTest::newRow("no totals")
            << QJsonValue(QJsonObject{{"highs", QJsonArray{productRowJson()}}}) << false << 0 << 1;
        // Inside a total the customer number may be absent and then reads as 0; the price may not,
        // as malformedReports_data() shows.
        QTest::newRow("no customer number")
            << QJsonValue(QJsonObject{{"totalPrice", QJsonObject{{"price", 125000}}}}) << true << 0
            << 0;
        // The null endDate and the null returns must not stop the read. There are two highs and
        // one low, so a reader that mixed up the lists would fail the count of 2.
        QTest::newRow("full") << QJsonValue(QJsonObject{
            {"totalPrice", QJsonObject{{"startDate", "2024-03-05 00:00:00.000"},
                                       {"endDate", QJsonValue()},
                                       {"price", 125000.5},
                                       {"customerNumber", 12}}},
            {"returns", QJsonValue()},
            {"highs", QJsonArray{productRowJson(), productRowJson()}},
            {"lows", QJsonArray{productRowJson()}}}) << true << 12 << 2;
    }

    void dashboard()
    {
        QFETCH(QJsonValue, data);
        const Parsed<ReportHome> home = dataToReportHome(reportAnswer(data));
        QVERIFY(home);
        QTEST(home->totalPrice.has_value(), "hasTotal");
        // Rows without a total compare the default of a fresh ReportHomeTotalPrice, which
        // therefore has to be 0.
        QTEST(home->totalPrice.value_or(ReportHomeTotalPrice()).customerNumber, "customers");
        // The cast matches the int column; QTEST compares values of the same type, and size() is
        // wider.
        QTEST(static_cast<int>(home->highs.size()), "highs");
        // Holds for the whole table: returns is either absent or null in the rows, and both read
        // as an empty list.
        QVERIFY(home->returns.isEmpty());
    }

    void reportsWithoutData()
    {
        // A success without data reads as a default-built report, so callers get a value and not
        // an error.
        const Parsed<ReportRevenue> revenue = dataToReportRevenue(MyResult::success());
        QVERIFY(revenue);
        QCOMPARE(*revenue, ReportRevenue());
        // A report may hold just one of its lists: months is read and the absent days stays empty.
        const Parsed<ReportProduct> products = dataToReportProduct(
            reportAnswer(QJsonObject{{"months", QJsonArray{productRowJson()}}}));
        QVERIFY(products);
        QVERIFY(products->days.isEmpty());
        QCOMPARE(products->months.size(), 1);
        // One row shows three kinds of gap: a null masterName reads as an empty text, an absent
        // month as 0 and an absent paymentName as an empty text. The whole number 1500 is accepted
        // for a price.
        const Parsed<QList<ReportRevenueItem>> rows = dataToReportRevenueItems(
            reportAnswer(QJsonArray{QJsonObject{{"masterName", QJsonValue()},
                                                {"branchName", "Төв"},
                                                {"date", "2024-03-05T00:00:00"},
                                                {"year", 2024},
                                                {"price", 1500}}}));
        QVERIFY(rows);
        QCOMPARE(rows->first().masterName, QString());
        QCOMPARE(rows->first().month, 0);
        QCOMPARE(rows->first().paymentName, QString());
        QCOMPARE(rows->first().price, 1500.0);
    }

    void summaryRows()
    {
        const Parsed<QList<ReportBranchSaleProduct>> products = dataReportBranchSaleProducts(
            reportAnswer(QJsonArray{QJsonObject{{"productId", "p1"}, {"name", "Tea"}, {"qty", 3}}}));
        QVERIFY(products);
        QCOMPARE(products->first().categoryName, QString());
        QCOMPARE(products->first().qty, 3.0);
        // No date is given here, which is allowed and reads as nullopt. A date that is present but
        // unreadable fails, as the export row in malformedReports_data() shows.
        const Parsed<QList<ReportMemberSaleProduct>> lines = dataToReportSalePRoduct(reportAnswer(
            QJsonArray{QJsonObject{{"categoryName", "Ундаа"}, {"productName", "Tea"},
                                   {"qty", 2}, {"totalPrice", 5000}}}));
        QVERIFY(lines);
        QCOMPARE(lines->first().date, std::nullopt);
        const Parsed<QList<ReportBranchSalePayment>> payments = dataReportBranchSalePayments(
            reportAnswer(QJsonArray{QJsonObject{{"paymentType", 1}, {"name", "Бэлэн"},
                                                {"price", 5000}}}));
        QVERIFY(payments);
        QCOMPARE(payments->first().name, u"Бэлэн"_s);
    }

    // Each closure breaks one thing in otherwise acceptable data and returns ok(), so
    // malformedReports() expects false from all of them.
    void malformedReports_data()
    {
        QTest::addColumn<ReportRead>("reads");
        // Leaving out totalPrice altogether is fine, but once the object is there it needs a
        // price.
        QTest::newRow("dashboard total without price") << ReportRead([] {
            return dataToReportHome(reportAnswer(QJsonObject{{"totalPrice", QJsonObject{}}})).ok();
        });
        // The price is given, so the failure can come only from the date. The time balance reader,
        // by contrast, lets a bad date pass.
        QTest::newRow("dashboard total with a bad date") << ReportRead([] {
            return dataToReportHome(reportAnswer(QJsonObject{
                                        {"totalPrice", QJsonObject{{"startDate", "no date"},
                                                                   {"price", 1}}}}))
                .ok();
        });
        // Month has to be present even though 0 is a legal value: a whole-year row says so
        // outright and doesn't leave the field out.
        QTest::newRow("product row without month") << ReportRead([] {
            QJsonObject row = productRowJson();
            row.remove(u"month"_s);
            return dataToReportProduct(reportAnswer(QJsonObject{{"days", QJsonArray{row}}})).ok();
        });
        // The quoted "1" isn't turned into a number; the same row with a plain 1 is read in
        // summaryRows().
        QTest::newRow("payment type a text") << ReportRead([] {
            return dataReportBranchSalePayments(
                       reportAnswer(QJsonArray{QJsonObject{{"paymentType", "1"}, {"name", "Бэлэн"},
                                                           {"price", 5000}}}))
                .ok();
        });
        QTest::newRow("export row with a bad date") << ReportRead([] {
            return dataToReportSalePRoduct(reportAnswer(QJsonArray{QJsonObject{
                                               {"categoryName", "c"}, {"productName", "p"},
                                               {"date", "yesterday"}, {"qty", 1},
                                               {"totalPrice", 1}}}))
                .ok();
        });
    }

    void malformedReports()
    {
        QFETCH(ReportRead, reads);
        QVERIFY(!reads());
    }

    void filter()
    {
        ReportFilter filter;
        // A new filter shows "All" for both names while allMaster and allBranch are still false,
        // so the text doesn't tell how the flags are set.
        QCOMPARE(filter.masterName(), u"All"_s);
        QCOMPARE(filter.branchName(), u"All"_s);
        QCOMPARE(filter.revenueGrouping, 1);
        QCOMPARE(filter.productGrouping, 1);
        QVERIFY(!filter.allMaster && !filter.allBranch);
        // branches() puts an entry with empty ids and the name "All" in front. Without a master
        // that entry is the whole list.
        const QList<std::shared_ptr<Branch>> all = filter.branches();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first()->id, QString());
        QCOMPARE(all.first()->masterId, QString());
        QCOMPARE(all.first()->name, u"All"_s);

        filter.master = businessWithBranches();
        filter.branch = filter.master->branches.last();
        QCOMPARE(filter.masterName(), u"Номин кафе"_s);
        QCOMPARE(filter.branchName(), u"Зайсан"_s);
        QList<QString> names;
        for (const std::shared_ptr<Branch> &branch : filter.branches()) {
            names.append(branch->name);
        }
        // The "All" entry plus the two branches in the master's order make three names. The extra
        // parentheses keep the macro from splitting its arguments at the commas inside the braces.
        QCOMPARE(names, (QList<QString>{u"All"_s, u"Төв"_s, u"Зайсан"_s}));
    }
};

KELM_TEST(TestReportRecords)
#include "tst_reportRecords.moc"
