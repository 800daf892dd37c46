// The category tab against the fake back office: the groups, then one product report per group
// in turn with the period read once, a failed group marked rather than shown as no sales, a
// change during the load that stops it, and the pie's sections and legend by the totals.

#include "reportsWorld.h"

#include "components/charts/reportPieChart.h"
#include "components/lists/reportRowsModel.h"
#include "components/screenState.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/myResult.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/report/reportTab.h"
#include "widgets/report/reportCategoryTab.h"
#include "widgets/report/reportChip.h"
#include "widgets/report/reportWidgetV2.h"

#include <QPieSeries>
#include <QPieSlice>
#include <QTest>
#include <QUrlQuery>

#include <cmath>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;
using reportsTest::ReportsWorld;

// Lets the test table carry an optional number, so that an unknown sum can be told from a sum of
// 0. It has to stand outside any namespace and before the columns that use the type.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

QJsonObject groupJson(const QString &id, const QString &name)
{
    return {{u"id"_s, id}, {u"name"_s, name}, {u"masterName"_s, u"Хангай"_s}, {u"svgUrl"_s, u""_s},
            {u"order"_s, 0}};
}

// A group's product report whose day rows add up to `total`.
QJsonObject reportOf(double total)
{
    // The product line comes with a price of 1000 for quantity 1; the insert replaces it, so the
    // day's price is exactly the total asked for.
    QJsonObject day = reportsTest::productJson(u"Цай"_s, 1);
    day.insert(u"price"_s, total);
    return {{u"days"_s, QJsonArray{day}}, {u"months"_s, QJsonArray{}}, {u"years"_s, QJsonArray{}}};
}

QString queryValue(const RecordedRequest &request, const QString &key)
{
    // Decoded in full, so a time such as 00:00:00.000 compares as plain text even when its colons
    // were sent escaped.
    return QUrlQuery(QString::fromLatin1(request.query)).queryItemValue(key, QUrl::FullyDecoded);
}

// Groups g1.. with these totals; a total that is not a number fails that group's report.
void serve(ReportsWorld &world, const QList<double> &totals)
{
    // The ids count from 1, so the group at index 0 is g1.
    QJsonArray groups;
    for (int i = 0; i < totals.size(); ++i) {
        groups.append(groupJson(u"g%1"_s.arg(i + 1), u"Бүлэг %1"_s.arg(i + 1)));
    }
    world.office.on("GET", u"product/groups"_s, FakeResponse::envelope(groups));
    // The handler runs long after this function has returned, so it keeps its own copy of the
    // totals.
    world.office.on("GET", u"report/products"_s, [totals](const RecordedRequest &request) {
        // Turns the id back into an index: "g3" loses its letter, becomes 3 and then 2.
        const int at = queryValue(request, u"categoryId"_s).mid(1).toInt() - 1;
        // An index outside the list gives 0 rather than an assertion.
        const double total = totals.value(at);
        return std::isnan(total) ? FakeResponse::error(u"Алдаа"_s) : FakeResponse::envelope(reportOf(total));
    });
}

// Opens the report screen and moves on to the category tab. Answers must be set with serve
// beforehand, as the load starts with the tab. Null when either load does not end in time.
ReportWidgetV2 *openCategory(ReportsWorld &world)
{
    ReportWidgetV2 *screen = world.openReports();
    if (!screen) {
        return nullptr;
    }
    screen->changeTab(ReportWidgetV2::categoryTab, true);
    const bool loaded = QTest::qWaitFor(
        [&] {
            // Before the load starts the tab is not refreshing either, so the wait also asks for a
            // recorded groups request.
            return !world.office.requests("GET", u"product/groups"_s).isEmpty()
                   && !screen->categoryPage()->pull()->isRefreshing();
        },
        kelmtest::peerTimeout);
    return loaded ? screen : nullptr;
}

// The same ids and names as serve gives out, but built directly, for testing the sums without a
// window or a back office.
QList<CategorySaleSummaryItem> summaries(const QList<double> &totals)
{
    QList<CategorySaleSummaryItem> list;
    for (int i = 0; i < totals.size(); ++i) {
        list.append({.id = u"g%1"_s.arg(i + 1), .name = u"Бүлэг %1"_s.arg(i + 1), .total = totals.at(i)});
    }
    return list;
}

}  // namespace

// The first two tests call the calculations directly; the others run the complete screen against
// served answers.
class TestReportCategory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sections_data()
    {
        QTest::addColumn<QList<double>>("totals");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("legend");
        QTest::addColumn<QList<double>>("values");
        // With a total of 0 there is no share to work out, so the lone group gets the value 1 and
        // 100%.
        QTest::newRow("one group at 0: a full disc")
            << QList<double>{0} << QStringList{u"100%"_s} << QStringList{u"Бүлэг 1"_s} << QList<double>{1};
        // Given smallest first to show the sorting: 900 of 1000 is 90% and comes before the 10%.
        QTest::newRow("900 and 100") << QList<double>{100, 900} << QStringList{u"90%"_s, u"10%"_s}
                                     << QStringList{u"Бүлэг 2"_s, u"Бүлэг 1"_s} << QList<double>{900, 100};
        // 20 of 1000 is 2%, too narrow for a label, but the group keeps its place in the legend.
        QTest::newRow("980 and 20: no label below 5 %")
            << QList<double>{980, 20} << QStringList{u"98%"_s, QString()} << QStringList{u"Бүлэг 1"_s, u"Бүлэг 2"_s}
            << QList<double>{980, 20};
        // The net total is 450, so 500 makes 111%. A pie cannot draw a negative value, so -50
        // becomes a sliver of 0.001 without label or legend.
        QTest::newRow("500 and -50: shares of the net total")
            << QList<double>{-50, 500} << QStringList{u"111%"_s, QString()} << QStringList{u"Бүлэг 2"_s, QString()}
            << QList<double>{500, 0.001};
    }
    void sections()
    {
        QFETCH(QList<double>, totals);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, legend);
        QFETCH(QList<double>, values);
        // Sorted before the sections are made, so a section's position is its rank by total.
        const QList<PieSection> sections = categorySales::sections(categorySales::sorted(summaries(totals)));
        QStringList shownLabels;
        QStringList shownLegend;
        QList<double> shownValues;
        for (const PieSection &section : sections) {
            shownLabels.append(section.label);
            shownLegend.append(section.legend);
            shownValues.append(section.value);
        }
        QCOMPARE(shownLabels, labels);
        QCOMPARE(shownLegend, legend);
        QCOMPARE(shownValues, values);
        // Colours go by position, so the largest group has the first one.
        QCOMPARE(sections.first().color, ReportPieChart::pieColor(0));
    }

    // A group's total from its report: the days' prices; a day without a price makes it unknown.
    void groupSums_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<std::optional<double>>("sum");
        QTest::newRow("the days' prices") << QJsonValue(reportOf(1500.5)) << std::optional<double>(1500.5);
        // No data and no list of days both count as a known sum of 0: nothing was sold.
        QTest::newRow("no data") << QJsonValue() << std::optional<double>(0);
        QTest::newRow("no days") << QJsonValue(QJsonObject{{u"months"_s, QJsonArray{}}}) << std::optional<double>(0);
        // A missing price must not be read as 0, because the sum would then look complete while
        // being too low.
        QTest::newRow("a day without its price")
            << QJsonValue(QJsonObject{{u"days"_s, QJsonArray{QJsonObject{{u"name"_s, u"Цай"_s}}}}})
            << std::optional<double>();
        QTest::newRow("days that are no list") << QJsonValue(QJsonObject{{u"days"_s, u"x"_s}})
                                               << std::optional<double>();
    }
    void groupSums()
    {
        QFETCH(QJsonValue, data);
        QFETCH(std::optional<double>, sum);
        // A successful answer with its data replaced, so the outcome depends on the data alone.
        MyResult answer = MyResult::success();
        answer.data = data;
        QCOMPARE(categorySales::sumOf(answer), sum);
    }

    // The tab's pie, its text and its list by the totals the groups' reports add up to.
    void pieAndList_data()
    {
        QTest::addColumn<QList<double>>("totals");
        QTest::addColumn<bool>("pie");
        QTest::addColumn<QString>("chartKey");
        QTest::addColumn<QStringList>("trailing");
        // A single group at 0 still has its full disc, but several at 0 have nothing to divide and
        // get a text in place of the pie.
        QTest::newRow("one group at 0") << QList<double>{0} << true << QString() << QStringList{u"0₮"_s};
        QTest::newRow("three at 0") << QList<double>{0, 0, 0} << false << u"no_positive_sales_for_chart"_s
                                    << QStringList{u"0₮"_s, u"0₮"_s, u"0₮"_s};
        QTest::newRow("largest first") << QList<double>{100, 900} << true << QString()
                                       << QStringList{u"900₮"_s, u"100₮"_s};
        QTest::newRow("no groups") << QList<double>{} << false << u"no_data"_s << QStringList{};
    }
    void pieAndList()
    {
        QFETCH(QList<double>, totals);
        QFETCH(bool, pie);
        QFETCH(QString, chartKey);
        QFETCH(QStringList, trailing);
        ReportsWorld world;
        serve(world, totals);
        ReportWidgetV2 *screen = openCategory(world);
        QVERIFY(screen);
        ReportCategoryTab *tab = screen->category();
        // One report is asked for per group, and none at all when there are no groups.
        QCOMPARE(world.office.requests("GET", u"report/products"_s).size(), totals.size());
        QCOMPARE(tab->chart()->isVisibleTo(tab), pie);
        QCOMPARE(tab->chart()->hasPie(), pie);
        // Pie and text take turns: the text shows in exactly the rows that name a key, and those
        // are the rows without a pie.
        QCOMPARE(tab->chartText()->isVisibleTo(tab), !chartKey.isEmpty());
        if (!chartKey.isEmpty()) {
            QCOMPARE(tab->chartText()->text(), Lang::get(chartKey));
        }
        QStringList shown;
        for (const ReportRow &row : tab->list()->model()->records()) {
            shown.append(row.trailing);
        }
        QCOMPARE(shown, trailing);
        // This text belongs to the list rather than the chart: three groups at 0 still fill the
        // list, so it stays hidden for them.
        QCOMPARE(tab->noDataText()->isVisibleTo(tab), totals.isEmpty());
    }

    // Another period keeps the groups shown, under the pull's indicator, until its answer
    // replaces them: no empty loading page in between.
    void aNewPeriodKeepsTheGroupsUntilItsAnswer()
    {
        ReportsWorld world;
        serve(world, {300, 200});
        ReportWidgetV2 *screen = openCategory(world);
        QVERIFY(screen);
        // The same model is read before and after the new load, so the counts show when its rows
        // are replaced.
        ReportRowsModel *rows = screen->category()->list()->model();
        QCOMPARE(rows->rowCount(), 2);
        // Set before the period changes, so the groups request of the new period is the one
        // caught.
        world.office.hold("GET", u"product/groups"_s, 1);
        // The new answer has one group where the old one had two, which makes the moment of the
        // switch visible in the row count.
        serve(world, {700});
        QVERIFY(kelmtest::tap(screen->presetChip()));
        QVERIFY(world.tapRow(Lang::get(u"this_month"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        // The new request is open at this point, and the page must still be in its content phase
        // with both old rows.
        QCOMPARE(screen->categoryPage()->state()->phase(), ScreenState::Phase::content);
        QVERIFY(screen->categoryPage()->pull()->isRefreshing());
        QVERIFY(screen->categoryPage()->pull()->indicator()->isVisibleTo(screen));
        QCOMPARE(rows->rowCount(), 2);
        QVERIFY(world.office.release());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->categoryPage()->pull()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(screen->category()->totalText()->text(), u"700₮"_s);
    }

    // A group whose report failed is marked, not counted as 0 sales in silence.
    void aFailedGroupIsMarked()
    {
        ReportsWorld world;
        // The value that is not a number makes the report of g2 fail while its neighbours succeed,
        // so the load has to go on past the failure.
        serve(world, {300, qQNaN(), 200});
        ReportWidgetV2 *screen = openCategory(world);
        QVERIFY(screen);
        const QList<ReportRow> rows = screen->category()->list()->model()->records();
        QCOMPARE(rows.size(), 3);
        // The failed group comes last, after 300 and 200, although it was second in the answer.
        QCOMPARE(rows.at(2).title, u"Бүлэг 2"_s);
        QVERIFY(rows.at(2).failed);
        QCOMPARE(rows.at(2).trailing, Lang::get(u"error"_s));
        QVERIFY(!rows.at(0).failed);
        // 300 + 200: the failed group adds nothing to the total, and its row says why.
        QCOMPARE(screen->category()->totalText()->text(), u"500₮"_s);
    }

    // A period chosen while the groups are asked: the running load asks no more groups, and
    // every report of the new load is for the new period.
    void theParametersAreTakenOnce()
    {
        ReportsWorld world;
        serve(world, {300, 200, 100});
        ReportWidgetV2 *screen = openCategory(world);
        QVERIFY(screen);
        // Drops the requests made while opening, so the counts below cover just the two loads that
        // follow.
        world.office.forgetRequests();
        // Stops the next load at its first group, leaving two groups it has not asked for yet.
        world.office.hold("GET", u"report/products"_s, 1);
        // Choosing the tab that is already open starts its load again.
        screen->changeTab(ReportWidgetV2::categoryTab, true);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(screen->presetChip()));
        QVERIFY(world.tapRow(Lang::get(u"yesterday"_s)));
        // The new period must be in place before the old answer is let go; otherwise the old load
        // could finish without noticing the change.
        QTRY_COMPARE_WITH_TIMEOUT(screen->datePresetIndex(), 2, kelmtest::peerTimeout);
        QVERIFY(world.office.release());
        // One request for the groups from the stopped load and one from the load for the new
        // period.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"product/groups"_s).size(), 2, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->categoryPage()->pull()->isRefreshing(), kelmtest::peerTimeout);
        const QList<RecordedRequest> reports = world.office.requests("GET", u"report/products"_s);
        // The held one of the old load, then the three of the new.
        QCOMPARE(reports.size(), 4);
        // The old load's report still has the day it started with, 5 March.
        QCOMPARE(queryValue(reports.at(0), u"startDate"_s), u"2024-03-05T00:00:00.000"_s);
        // Starts at 1 to pass over the old report, which also makes i the number of the group: g1,
        // g2 and g3 are asked in that order.
        for (int i = 1; i < reports.size(); ++i) {
            QCOMPARE(queryValue(reports.at(i), u"startDate"_s), u"2024-03-04T00:00:00.000"_s);
            QCOMPARE(queryValue(reports.at(i), u"categoryId"_s), u"g%1"_s.arg(i));
        }
        // Three and not four: the group answered for the old period has left nothing behind.
        QCOMPARE(screen->category()->summaries().size(), 3);
    }

    // Touching a section and then tapping the same group's row clears the highlight; another
    // row moves it.
    void touchAndTap()
    {
        ReportsWorld world;
        serve(world, {300, 200, 100});
        ReportWidgetV2 *screen = openCategory(world);
        QVERIFY(screen);
        ReportCategoryTab *tab = screen->category();
        // Sections and rows share one order, so touching section 1 highlights row 1.
        tab->chart()->setTouchedIndex(1);
        QCOMPARE(tab->touchedIndex(), 1);
        QVERIFY(tab->list()->model()->record(1).highlighted);
        tab->tapRow(1);
        // -1 stands for no highlight.
        QCOMPARE(tab->touchedIndex(), -1);
        // Nothing is highlighted at this point, so the tap sets row 2, and row 1 must not light up
        // again with it.
        tab->tapRow(2);
        QCOMPARE(tab->touchedIndex(), 2);
        QVERIFY(tab->list()->model()->record(2).highlighted);
        QVERIFY(!tab->list()->model()->record(1).highlighted);
    }
};

KELM_TEST(TestReportCategory)
#include "tst_reportCategory.moc"
