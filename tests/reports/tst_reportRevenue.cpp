// The revenue tab and its period detail: the chart's ranges, labels and zoom window, the short
// axis numbers and the period titles, the query each load sends (no dates while a grouping was
// chosen by hand), a failed load that keeps what was shown, and the detail's sums by payment
// method in the order they first came.

#include "reportsWorld.h"

#include "components/charts/reportPieChart.h"
#include "components/charts/reportRevenueChart.h"
#include "components/lists/reportRowsModel.h"
#include "components/screenState.h"
#include "components/snackBar/snackBar.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/formats.h"
#include "core/navigator.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/report/reportTab.h"
#include "widgets/report/reportChip.h"
#include "widgets/report/reportRevenueDetailV2.h"
#include "widgets/report/reportRevenueTab.h"
#include "widgets/report/reportWidgetV2.h"

#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using reportsTest::ReportsWorld;
using revenueChart::Range;

// Covers the revenue tab from plain functions up to the whole screen. The first tests hand rows,
// built as JSON by dayRow() and monthRow(), to the number, title, plot and range code and to a
// chart without a screen. The later ones open the report screen through openRevenue() with a fake
// back office, change the grouping or the preset, and compare the list, the chart, the snack bar
// and the query that was sent. Rows arrive newest first: the list keeps that order, while the
// chart reverses it. The last tests check the detail and its sums.
Q_DECLARE_METATYPE(revenueChart::Range)

namespace {

// The payment is written only when it isn't null, so by default the key is absent from the row, as
// it is for the tab's own rows. The detail tests pass a name, or a null string for a payment
// without one.
QJsonObject dayRow(const QString &master, const QDate &day, double price, const QString &payment = QString())
{
    QJsonObject row{{u"masterName"_s, master},
                    {u"branchName"_s, u"Төв"_s},
                    {u"date"_s, day.startOfDay().toString(Qt::ISODate)},
                    {u"year"_s, day.year()},
                    {u"month"_s, day.month()},
                    {u"price"_s, price}};
    if (!payment.isNull()) {
        row.insert(u"paymentName"_s, payment);
    }
    return row;
}

// A row without a day: the date is null and the period is told by year and month alone. Month 0
// makes it a row of a whole year, so this also builds the "years" lists.
QJsonObject monthRow(const QString &master, int year, int month, double price)
{
    return {{u"masterName"_s, master}, {u"branchName"_s, u"Төв"_s}, {u"date"_s, QJsonValue::Null},
            {u"year"_s, year},         {u"month"_s, month},         {u"price"_s, price}};
}

ReportRevenueItem item(const QJsonObject &json)
{
    return ReportRevenueItem::fromJson(json).value();
}

// `count` day rows of one business, newest first as the back office sends them.
QList<ReportRevenueItem> days(int count, double price = 100)
{
    QList<ReportRevenueItem> rows;
    // Counts down, so the last day comes first: days(3) gives 3, 2 and 1 May. Code that puts the
    // oldest on the left has to turn this order round.
    for (int i = count - 1; i >= 0; --i) {
        rows.append(item(dayRow(u"Хангай"_s, QDate(2024, 5, 1).addDays(i), price)));
    }
    return rows;
}

// The query as it goes over the wire, with no business or branch chosen and the colons of the
// times percent-encoded. Empty strings give the query of a load without dates. The arguments are
// copied first, as replace() changes the string it is called on.
QString revenueQuery(const QString &start, const QString &end)
{
    return u"masterId=&branchId=&allMaster=false&allBranch=false&startDate=%1&endDate=%2"_s.arg(
        QString(start).replace(u":"_s, u"%3A"_s), QString(end).replace(u":"_s, u"%3A"_s));
}

// The report page on its revenue tab, once that tab has loaded.
ReportWidgetV2 *openRevenue(ReportsWorld &world)
{
    ReportWidgetV2 *screen = world.openReports();
    if (!screen) {
        return nullptr;
    }
    screen->changeTab(ReportWidgetV2::revenueTab, true);
    const bool loaded = QTest::qWaitFor(
        [&] {
            // The idle indicator alone could be seen before the load starts, so a request must
            // have been made too. A failed load also ends the refreshing, so this returns the
            // screen for it as well; failedLoads relies on that.
            return !world.office.requests("GET", u"report/revenues"_s).isEmpty()
                   && !screen->revenuePage()->pull()->isRefreshing();
        },
        kelmtest::peerTimeout);
    return loaded ? screen : nullptr;
}

QStringList listTitles(const ReportRowsModel *model)
{
    QStringList titles;
    for (const ReportRow &row : model->records()) {
        titles.append(row.title);
    }
    return titles;
}

}  // namespace

class TestReportRevenue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortNumbers_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        // The casts matter: a column of qint64 takes only that type, and a plain 999 would stream
        // as an int.
        QTest::newRow("999") << qint64(999) << u"999"_s;
        QTest::newRow("1000") << qint64(1000) << u"1.0K"_s;
        // The unit is chosen from the value before rounding: 999,999 is below a million, so it is
        // divided by 1,000, and 999.999 with one decimal reads 1000.0.
        QTest::newRow("999,999 stays in thousands") << qint64(999'999) << u"1000.0K"_s;
        QTest::newRow("a million") << qint64(1'000'000) << u"1.0M"_s;
        QTest::newRow("a billion") << qint64(1'000'000'000) << u"1.0B"_s;
        // A negative value is below the first limit of 1,000 and so is written out in full.
        QTest::newRow("below zero as it is") << qint64(-5000) << u"-5000"_s;
        // Does not fit a 32-bit int, so the value has to stay 64 bits wide all the way.
        QTest::newRow("past 2^31") << qint64(3'000'000'000) << u"3.0B"_s;
    }
    void shortNumbers()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(NumberFormatting::toShortKMB(value), text);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("title");
        // The title depends on what the row has: a date gives the day, a month without a date the
        // month, and month 0 the year.
        QTest::newRow("a day") << u"mn"_s << dayRow(u"A"_s, QDate(2024, 5, 31), 10) << u"2024.05.31"_s;
        QTest::newRow("a month in mn") << u"mn"_s << monthRow(u"A"_s, 2024, 5, 10) << u"2024\u202Fоны 5-р сар"_s;
        QTest::newRow("a month in en") << u"en"_s << monthRow(u"A"_s, 2024, 5, 10) << u"May 2024"_s;
        // Year 0 with a month is not written in the language's month form but as plain numbers,
        // the month with two digits.
        QTest::newRow("a month of year 0") << u"mn"_s << monthRow(u"A"_s, 0, 5, 10) << u"0.05"_s;
        QTest::newRow("a year") << u"mn"_s << monthRow(u"A"_s, 2024, 0, 10) << u"2024"_s;
        // With neither year nor month the price joins the title, grouped by thousands.
        QTest::newRow("year 0") << u"en"_s << monthRow(u"A"_s, 0, 0, 1500) << u"0 | 1,500₮"_s;
    }
    void titles()
    {
        QFETCH(QString, language);
        QFETCH(QJsonObject, row);
        QFETCH(QString, title);
        setCurrentLanguageCode(language);
        const QString shown = item(row).title();
        // The language is shared by the whole process. It is put back before the comparison,
        // because a failed QCOMPARE leaves the slot at once and the following tests would run in
        // the other language.
        setCurrentLanguageCode(u"mn"_s);
        QCOMPARE(shown, title);
    }

    void yRange_data()
    {
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<Range>("range");
        QTest::addColumn<double>("interval");
        // With equal prices there is no spread to show, so the axis runs from 0 to one and a half
        // times the price: 250 gives 375, and a quarter of that is 93.75.
        QTest::newRow("all equal") << QList<double>{250, 250} << Range{0, 375} << 93.75;
        // One and a half times 0 would leave an axis without height, so it gets 0 to 100.
        QTest::newRow("all 0") << QList<double>{0, 0} << Range{0, 100} << 25.0;
        // The usual case: a fifth below the lowest and a fifth above the highest price, 100 × 0.8
        // = 80 and 200 × 1.2 = 240. The interval is a quarter of the range, 160 / 4 = 40.
        QTest::newRow("100 and 200") << QList<double>{100, 200} << Range{80, 240} << 40.0;
        // A quarter of 0.4 would be 0.1, but the interval doesn't go below 1.
        QTest::newRow("below 1") << QList<double>{0.5, 0.25} << Range{0.2, 0.6} << 1.0;
        // The low end stops at 0, though a fifth above -50 would be -40. The high end still
        // follows the 200.
        QTest::newRow("a refund below 0") << QList<double>{-50, 200} << Range{0, 240} << 60.0;
    }
    void yRange()
    {
        QFETCH(QList<double>, prices);
        QFETCH(Range, range);
        QFETCH(double, interval);
        QList<ReportRevenueItem> rows;
        for (int i = 0; i < prices.size(); ++i) {
            // One price a day from 1 May on, so each price is a period of its own on the chart.
            rows.append(item(dayRow(u"Хангай"_s, QDate(2024, 5, 1 + i), prices.at(i))));
        }
        ReportRevenueChart chart;
        chart.setPlot(revenueChart::plot(rows, u"?"_s));
        const Range shown = chart.yShown();
        QCOMPARE(shown.low, range.low);
        QCOMPARE(shown.high, range.high);
        QCOMPARE(revenueChart::yInterval(shown), interval);
        QVERIFY(!chart.yLabels().isEmpty());
    }

    void xLabels_data()
    {
        QTest::addColumn<int>("periods");
        QTest::addColumn<QStringList>("labels");
        // Every second period is labelled, so ten days give five labels, from the 1st to the 9th.
        QTest::newRow("10 days keep the date") << 10
                                               << QStringList{u"2024.05.01"_s, u"2024.05.03"_s, u"2024.05.05"_s,
                                                              u"2024.05.07"_s, u"2024.05.09"_s};
        // From eleven periods on, a title is cut to three characters and two dots. Days 1, 3, 5,
        // 7, 9 and 11 make six labels, all alike once cut.
        QTest::newRow("11 days are cut") << 11 << QStringList(5, u"202.."_s) + QStringList{u"202.."_s};
        QTest::newRow("one day") << 1 << QStringList{u"2024.05.01"_s};
    }
    void xLabels()
    {
        QFETCH(int, periods);
        QFETCH(QStringList, labels);
        ReportRevenueChart chart;
        chart.setPlot(revenueChart::plot(days(periods), u"?"_s));
        QCOMPARE(chart.xLabels(), labels);
        // Oldest on the left.
        QCOMPARE(chart.shownPlot().titles.first(), u"2024.05.01"_s);
    }

    void zoom_data()
    {
        QTest::addColumn<int>("periods");
        QTest::addColumn<int>("centre");
        QTest::addColumn<Range>("all");
        QTest::addColumn<Range>("window");
        // A single period would give a range of no width, so the axis still runs from 0 to 1.
        QTest::newRow("one period") << 1 << 0 << Range{0, 1} << Range{0, 1};
        QTest::newRow("two periods") << 2 << 1 << Range{0, 1} << Range{0, 1};
        // With five periods the window is as wide as the whole range. The chart still counts as
        // zoomed, which is why the test asks isZoomed() apart from the range.
        QTest::newRow("five periods") << 5 << 2 << Range{0, 4} << Range{0, 4};
        QTest::newRow("six periods, the middle") << 6 << 3 << Range{0, 5} << Range{2, 4};
        // Three periods on each side of the centre: 15 gives 12 to 18.
        QTest::newRow("thirty-one days, the middle") << 31 << 15 << Range{0, 30} << Range{12, 18};
        // At an edge the window is moved inwards, not cut: around 0 it is 0 to 6 and around 30 it
        // is 24 to 30, both still 6 wide.
        QTest::newRow("thirty-one days, the start") << 31 << 0 << Range{0, 30} << Range{0, 6};
        QTest::newRow("thirty-one days, the end") << 31 << 30 << Range{0, 30} << Range{24, 30};
    }
    void zoom()
    {
        QFETCH(int, periods);
        QFETCH(int, centre);
        QFETCH(Range, all);
        QFETCH(Range, window);
        ReportRevenueChart chart;
        chart.setPlot(revenueChart::plot(days(periods), u"?"_s));
        QCOMPARE(chart.xShown(), all);
        chart.toggleZoom(centre);
        // The same call zooms in and out: the first narrows the range around `centre`, the second
        // brings the whole range back.
        QVERIFY(chart.isZoomed());
        QCOMPARE(chart.xShown(), window);
        chart.toggleZoom(centre);
        QVERIFY(!chart.isZoomed());
        QCOMPARE(chart.xShown(), all);
    }

    // A double click on the chart zooms around the period under it, and back.
    void doubleClickZooms()
    {
        ReportRevenueChart chart;
        chart.resize(900, ReportRevenueChart::chartHeight);
        chart.setPlot(revenueChart::plot(days(31), u"?"_s));
        chart.show();
        // The period under the pointer is worked out from the laid-out plot, so the chart needs a
        // real size and must be on screen before it is tapped.
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // A chart view is a scroll area, so its mouse events go to the viewport and not to the
        // view itself.
        QWidget *viewport = chart.view()->viewport();
        QVERIFY(kelmtest::doubleTap(viewport));
        QVERIFY(chart.isZoomed());
        const Range window = chart.xShown();
        QVERIFY(window.high - window.low == 6);
        // Loose on purpose of place, strict in width: with 6 between the ends, these bounds let
        // the centre be 12 to 18 around the middle period 15, as the axis labels shift the plot
        // within the view.
        QVERIFY(window.low > 8 && window.high < 22);
        QVERIFY(kelmtest::doubleTap(viewport));
        QVERIFY(!chart.isZoomed());
    }

    // Two branches of one business in one period: two points at one x on its line; a row
    // without a business joins "unknown".
    void linesByBusiness()
    {
        // Taken from the end, the rows give 200 and 100 on 1 May, then 50 and 300 on 2 May. Хангай
        // is met first and so gets the first line and the first colour; the row without a business
        // makes the second.
        const QList<ReportRevenueItem> rows{item(dayRow(u"Хангай"_s, QDate(2024, 5, 2), 300)),
                                            item(dayRow(QString(), QDate(2024, 5, 2), 50)),
                                            item(dayRow(u"Хангай"_s, QDate(2024, 5, 1), 100)),
                                            item(dayRow(u"Хангай"_s, QDate(2024, 5, 1), 200))};
        const revenueChart::Plot plot = revenueChart::plot(rows, u"Тодорхойгүй"_s);
        QCOMPARE(plot.titles, (QStringList{u"2024.05.01"_s, u"2024.05.02"_s}));
        QCOMPARE(plot.lines.size(), 2);
        QCOMPARE(plot.lines.at(0).key, u"Хангай"_s);
        // Oldest first: the answer's rows taken from the end.
        QCOMPARE(plot.lines.at(0).points, (QList<QPointF>{{0, 200}, {0, 100}, {1, 300}}));
        QCOMPARE(plot.lines.at(0).color, QColor(0xFF388E3C));
        QCOMPARE(plot.lines.at(1).key, u"Тодорхойгүй"_s);
        QCOMPARE(plot.lines.at(1).color, QColor(0xFF1976D2));
        QCOMPARE(plot.total, 650.0);
        QCOMPARE(revenueChart::tooltip(u"Хангай"_s, u"2024.05.01"_s, 1500), u"● Хангай\n2024.05.01\n1,500₮"_s);
        // Without a business its line is left out, and the dot moves to the period.
        QCOMPARE(revenueChart::tooltip(QString(), u"2024.05.01"_s, 1500), u"● 2024.05.01\n1,500₮"_s);
        // The pointer on a period names every line that has a point there, the hovered point for
        // its own line.
        const QList<revenueChart::TooltipEntry> both = revenueChart::tooltipEntries(plot, 0, {1, 300});
        QCOMPARE(both.size(), 2);
        QCOMPARE(both.at(0).text, u"● Хангай\n2024.05.02\n300₮"_s);
        QCOMPARE(both.at(1).text, u"● Тодорхойгүй\n2024.05.02\n50₮"_s);
        QCOMPARE(both.at(1).color, QColor(0xFF1976D2));
        const QList<revenueChart::TooltipEntry> one = revenueChart::tooltipEntries(plot, 0, {0, 100});
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.at(0).text, u"● Хангай\n2024.05.01\n100₮"_s);
    }

    // The tab asks for the screen's period; once a grouping was chosen by hand, for the whole
    // history (empty dates), and it shows the chosen grouping's rows.
    void queryAndGrouping()
    {
        ReportsWorld world;
        // All three groupings are in the same answer with different rows, so the titles in the
        // list show which one the tab picked.
        world.office.on("GET", u"report/revenues"_s,
                        FakeResponse::envelope(QJsonObject{
                            {u"days"_s, QJsonArray{dayRow(u"Хангай"_s, QDate(2024, 3, 5), 700),
                                                   dayRow(u"Хангай"_s, QDate(2024, 3, 4), 300)}},
                            {u"months"_s, QJsonArray{monthRow(u"Хангай"_s, 2024, 3, 1000)}},
                            {u"years"_s, QJsonArray{monthRow(u"Хангай"_s, 2024, 0, 1000)}}}));
        ReportWidgetV2 *screen = openRevenue(world);
        QVERIFY(screen);
        // The first load carries the dates of the screen's period, here the whole of 5 March 2024.
        QCOMPARE(QString::fromLatin1(world.office.requests("GET", u"report/revenues"_s).last().query),
                 revenueQuery(u"2024-03-05T00:00:00.000"_s, u"2024-03-05T23:59:59.000"_s));
        // By month at first.
        QCOMPARE(listTitles(screen->revenue()->list()->model()), QStringList{u"2024\u202Fоны 3-р сар"_s});
        // The sum of the rows shown, here the single month.
        QCOMPARE(screen->revenue()->totalText()->text(), u"1,000₮"_s);

        QVERIFY(kelmtest::tap(screen->groupingChip()));
        QVERIFY(world.tapRow(Lang::get(u"by_day"_s)));
        // Choosing a grouping loads again, although the first answer already had the rows by day,
        // because the period asked for changes with it.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"report/revenues"_s).size(), 2, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->revenuePage()->pull()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(QString::fromLatin1(world.office.requests("GET", u"report/revenues"_s).last().query),
                 revenueQuery(QString(), QString()));
        // The answer's order in the list; oldest first on the chart.
        QCOMPARE(listTitles(screen->revenue()->list()->model()), (QStringList{u"2024.03.05"_s, u"2024.03.04"_s}));
        screen->revenue()->setShowChart(true);
        QVERIFY(screen->revenue()->chart()->isVisibleTo(screen));
        QCOMPARE(screen->revenue()->chart()->shownPlot().titles, (QStringList{u"2024.03.04"_s, u"2024.03.05"_s}));
    }

    // A grouping chosen while a load runs: the answer for the old grouping is dropped.
    void aStaleAnswerIsDropped()
    {
        ReportsWorld world;
        // The first answer has no rows at all, so whatever appears in the list later must come
        // from one of the held loads.
        world.office.on("GET", u"report/revenues"_s, FakeResponse::envelope(QJsonObject{}));
        ReportWidgetV2 *screen = openRevenue(world);
        QVERIFY(screen);
        world.office.hold("GET", u"report/revenues"_s, 2);
        // "Old" is in the list by year as well. If the old answer were taken after the switch to
        // years, it would show up under the new grouping and be noticed.
        world.office.on("GET", u"report/revenues"_s,
                        FakeResponse::envelope(QJsonObject{{u"days"_s, QJsonArray{dayRow(u"Old"_s, QDate(2024, 3, 5), 1)}},
                                                           {u"years"_s, QJsonArray{monthRow(u"Old"_s, 2024, 0, 1)}}}));
        screen->revenue()->setShowChart(true);
        QVERIFY(kelmtest::tap(screen->presetChip()));
        QVERIFY(world.tapRow(Lang::get(u"this_month"_s)));
        // The load for the new preset has to be waiting before the grouping changes, or nothing
        // would be out of date.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(screen->groupingChip()));
        QVERIFY(world.tapRow(Lang::get(u"by_year"_s)));
        QVERIFY(world.office.release());
        // The first held request is gone; the one waiting now is the load by year.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        // The released answer carried a row by year, yet the list must still be empty.
        QVERIFY(screen->revenue()->list()->model()->rowCount() == 0);
        // Set while the load by year is held, so its release brings "New".
        world.office.on("GET", u"report/revenues"_s,
                        FakeResponse::envelope(QJsonObject{{u"years"_s, QJsonArray{monthRow(u"New"_s, 2024, 0, 5)}}}));
        QVERIFY(world.office.release());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->revenuePage()->pull()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(listTitles(screen->revenue()->list()->model()), QStringList{u"2024"_s});
        QCOMPARE(screen->revenue()->list()->model()->record(0).subTitle, u"New"_s);
        // The opening load, the preset and the grouping; the dropped answer is not asked for
        // again.
        QCOMPARE(world.office.requests("GET", u"report/revenues"_s).size(), 3);
    }

    // Another period keeps the rows shown, under the pull's indicator, until its answer
    // replaces them: no empty loading page in between.
    void aNewPeriodKeepsTheRowsUntilItsAnswer()
    {
        ReportsWorld world;
        world.office.on("GET", u"report/revenues"_s,
                        FakeResponse::envelope(QJsonObject{{u"months"_s, QJsonArray{monthRow(u"Old"_s, 2024, 3, 1000)}}}));
        ReportWidgetV2 *screen = openRevenue(world);
        QVERIFY(screen);
        // The model is kept across the reload: its rows are replaced, while the pointer taken here
        // stays good for the checks below.
        ReportRowsModel *rows = screen->revenue()->list()->model();
        QCOMPARE(rows->rowCount(), 1);
        // Holds the next load, which gives the test time to look at the page between the request
        // and the answer.
        world.office.hold("GET", u"report/revenues"_s, 1);
        world.office.on("GET", u"report/revenues"_s,
                        FakeResponse::envelope(QJsonObject{{u"months"_s, QJsonArray{monthRow(u"New"_s, 2024, 3, 5)}}}));
        QVERIFY(kelmtest::tap(screen->presetChip()));
        QVERIFY(world.tapRow(Lang::get(u"this_month"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        QCOMPARE(screen->revenuePage()->state()->phase(), ScreenState::Phase::content);
        QVERIFY(screen->revenuePage()->pull()->isRefreshing());
        QVERIFY(screen->revenuePage()->pull()->indicator()->isVisibleTo(screen));
        // The month is the same in both answers, so only the business name tells the old row from
        // the new one.
        QCOMPARE(rows->record(0).subTitle, u"Old"_s);
        QVERIFY(world.office.release());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->revenuePage()->pull()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(rows->record(0).subTitle, u"New"_s);
    }

    void failedLoads_data()
    {
        QTest::addColumn<bool>("loadedBefore");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("the first load") << false << QStringList();
        QTest::newRow("a reload keeps the rows") << true << QStringList{u"2024\u202Fоны 3-р сар"_s};
    }
    void failedLoads()
    {
        QFETCH(bool, loadedBefore);
        QFETCH(QStringList, titles);
        ReportsWorld world;
        // With loadedBefore the first load succeeds and a later one fails; without it the first
        // load fails at once.
        world.office.on("GET", u"report/revenues"_s,
                        loadedBefore ? FakeResponse::envelope(QJsonObject{
                            {u"months"_s, QJsonArray{monthRow(u"Хангай"_s, 2024, 3, 1000)}}})
                                     : FakeResponse::error(u"Сервер завгүй"_s));
        ReportWidgetV2 *screen = openRevenue(world);
        QVERIFY(screen);
        if (loadedBefore) {
            screen->revenue()->setShowChart(true);
            // One period has nothing to narrow, but the chart is marked as zoomed all the same,
            // which is enough to see the reload reset it.
            screen->revenue()->chart()->toggleZoom(0);
            QVERIFY(screen->revenue()->chart()->isZoomed());
            // The answer is changed after the first load and before the reload, so only the reload
            // fails.
            world.office.on("GET", u"report/revenues"_s, FakeResponse::error(u"Сервер завгүй"_s));
            screen->changeTab(ReportWidgetV2::revenueTab, true);
            QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"report/revenues"_s).size(), 2,
                                      kelmtest::peerTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(!screen->revenuePage()->pull()->isRefreshing(), kelmtest::peerTimeout);
            // The zoom went with the reload, though the rows stay.
            QVERIFY(!screen->revenue()->chart()->isZoomed());
        }
        // A failed load doesn't turn the page into an error page, even when nothing was loaded
        // before: it shows its content, with the empty text or the old rows, and the snack bar
        // tells of the failure.
        QCOMPARE(screen->revenuePage()->state()->phase(), ScreenState::Phase::content);
        QCOMPARE(listTitles(screen->revenue()->list()->model()), titles);
        // The empty text stands only where there are no rows; after a failed reload the old ones
        // are still there.
        QCOMPARE(screen->revenue()->noDataText()->isVisibleTo(screen), !loadedBefore);
        QCOMPARE(screen->revenue()->noDataText()->text(), Lang::get(u"no_revenue_data"_s));
        const SnackBar *snack = world.window->findChild<SnackBar *>();
        QVERIFY(snack);
        QCOMPARE(snack->text(), Lang::get(u"failed_to_load_revenue_data"_s));
    }

    // A period row opens its detail with the report's business and period, and the row's
    // own day; the detail sums by payment method in the order they came.
    void detailOfAPeriod()
    {
        ReportsWorld world;
        // The row is a month, so it has no day of its own, and the detail's query has to say day=0
        // together with year 2024 and month 3.
        world.office.on("GET", u"report/revenues"_s,
                        FakeResponse::envelope(QJsonObject{
                            {u"months"_s, QJsonArray{monthRow(u"Хангай"_s, 2024, 3, 500)}}}));
        world.office.on("GET", u"report/revenue/detail"_s,
                        FakeResponse::envelope(QJsonArray{dayRow(u"Хангай"_s, QDate(2024, 3, 5), 300, u"Food"_s),
                                                          dayRow(u"Хангай"_s, QDate(2024, 3, 5), 100, u"Drinks"_s),
                                                          dayRow(u"Хангай"_s, QDate(2024, 3, 5), 100, u"Food"_s)}));
        ReportWidgetV2 *screen = openRevenue(world);
        QVERIFY(screen);
        auto *tile = qobject_cast<DefaultTile *>(screen->revenue()->list()->rowWidget(0));
        QVERIFY(tile);
        QVERIFY(kelmtest::tapTile(tile));
        // The detail is pushed only some time after the tap, so the cast is tried until the top
        // page is of that type; only then is the pointer taken.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ReportRevenueDetailV2 *>(world.navigator->top()), kelmtest::peerTimeout);
        auto *detail = qobject_cast<ReportRevenueDetailV2 *>(world.navigator->top());
        QTRY_COMPARE_WITH_TIMEOUT(detail->items().size(), 3, kelmtest::peerTimeout);
        // The screen's dates go along with the row's year, month and day, so the detail stays
        // within the period chosen on the report.
        QCOMPARE(QString::fromLatin1(world.office.requests("GET", u"report/revenue/detail"_s).last().query),
                 u"masterId=&branchId=&year=2024&month=3&day=0&startDate=2024-03-05T00%3A00%3A00.000"
                 u"&endDate=2024-03-05T23%3A59%3A59.000"_s);
        QCOMPARE(detail->period().subtitle, u"Хангай | Төв"_s);
        // 300 + 100 + 100; the two Food rows make 400 and Drinks 100, hence the 80% and 20% below.
        QCOMPARE(detail->totalText()->text(), u"500₮"_s);
        QVERIFY(detail->chart()->hasPie());
        QStringList legend;
        for (const PieLegendEntry *entry : detail->chart()->legend()) {
            legend.append(entry->label()->text());
        }
        QCOMPARE(legend, (QStringList{u"Food"_s, u"Drinks"_s}));
        QStringList shares;
        for (const QPieSlice *slice : detail->chart()->series()->slices()) {
            shares.append(slice->label());
        }
        QCOMPARE(shares, (QStringList{u"80%"_s, u"20%"_s}));
        QCOMPARE(detail->chart()->series()->slices().at(1)->color(), QColor(0xFFFFA000));
        // Only the chart and its legend join the rows by payment method. The list keeps the three
        // rows apart, as they were sent.
        QCOMPARE(listTitles(detail->list()->model()), (QStringList{u"Food"_s, u"Drinks"_s, u"Food"_s}));
    }

    void detailSums_data()
    {
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("legend");
        QTest::addColumn<bool>("charted");
        QTest::newRow("one name") << QList<double>{200} << QStringList{u"Card"_s} << QStringList{u"Card"_s} << true;
        // The names are summed and listed even with nothing to draw; only a total above 0 makes a
        // chart.
        QTest::newRow("all 0: no chart") << QList<double>{0, 0} << QStringList{u"Card"_s, u"Cash"_s}
                                         << QStringList{u"Card"_s, u"Cash"_s} << false;
        // A payment without a name is counted under the given "unknown" text and keeps its place
        // in the order.
        QTest::newRow("no name is unknown")
            << QList<double>{100, 50} << QStringList{QString(), u"Cash"_s}
            << QStringList{Lang::get(u"unknown_category"_s), u"Cash"_s} << true;
        QTest::newRow("nine names: colours repeat")
            << QList<double>(9, 10) << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}
            << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s} << true;
    }
    void detailSums()
    {
        QFETCH(QList<double>, prices);
        QFETCH(QStringList, names);
        QFETCH(QStringList, legend);
        QFETCH(bool, charted);
        QList<ReportRevenueItem> rows;
        for (int i = 0; i < prices.size(); ++i) {
            // prices and names go in pairs by index, so a table row needs as many names as prices.
            rows.append(item(dayRow(u"Хангай"_s, QDate(2024, 3, 5), prices.at(i), names.at(i))));
        }
        const revenueDetail::Totals totals = revenueDetail::totals(rows, Lang::get(u"unknown_category"_s));
        QStringList shown;
        for (const auto &[name, total] : totals.byName) {
            shown.append(name);
        }
        QCOMPARE(shown, legend);
        QCOMPARE(totals.total > 0, charted);
        const QList<PieSection> sections = revenueDetail::sections(totals);
        // There is a section for each name even when the total is 0, so the sections and the names
        // can be matched by index.
        QCOMPARE(sections.size(), legend.size());
        if (charted) {
            // Sections take their colours by position. With nine names the last one has index 8.
            QCOMPARE(sections.last().color, revenueDetail::sectionColor(int(sections.size()) - 1));
            QVERIFY(!sections.last().label.isEmpty());
        }
        // Eight colours are used in turn: index 8 gets the colour of index 0.
        QCOMPARE(revenueDetail::sectionColor(8), revenueDetail::sectionColor(0));
    }

    // A failed detail load: an empty page under its bar and the snack bar.
    void failedDetail()
    {
        ReportsWorld world;
        world.office.on("GET", u"report/revenue/detail"_s, FakeResponse::error(u"Сервер завгүй"_s));
        // Opened directly, without a report screen behind it. The fields not named here keep their
        // defaults, so the query below has empty dates, business and branch, while year, month and
        // day come from the row.
        auto *detail = new ReportRevenueDetailV2({.title = u"2024.03.05"_s, .year = 2024, .month = 3, .day = 5});
        world.navigator->replaceAll(detail);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"report/revenue/detail"_s).size(), 1,
                                  kelmtest::peerTimeout);
        // The request has been sent by now, so an idle indicator means that the error has been
        // dealt with.
        QTRY_VERIFY_WITH_TIMEOUT(!detail->tab()->pull()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(QString::fromLatin1(world.office.requests("GET", u"report/revenue/detail"_s).last().query),
                 u"masterId=&branchId=&year=2024&month=3&day=5&startDate=&endDate="_s);
        QVERIFY(!detail->chart()->isVisibleTo(detail));
        QCOMPARE(detail->list()->model()->rowCount(), 0);
        // The snack bar is looked up in the window and not in the detail page. The check for null
        // comes before its text is read.
        const SnackBar *snack = world.window->findChild<SnackBar *>();
        QVERIFY(snack);
        QCOMPARE(snack->text(), Lang::get(u"failed_to_load_details"_s));
    }
};

// The .moc include below is needed because the class has Q_OBJECT in a source file: moc's output
// has to be compiled in the same unit, after the class.
KELM_TEST(TestReportRevenue)
#include "tst_reportRevenue.moc"
