// The owner's report page against the fake back office: it opens on today's dashboard with the
// exact query, presets, the range and time dialogs and the filter change what the next load
// asks for, a choice made during a load shows only the newest answer, and the dashboard shows
// what the answer holds.

#include "reportsWorld.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/charts/reportPieChart.h"
#include "components/lists/reportRowsModel.h"
#include "components/modals/listSheet.h"
#include "components/screenState.h"
#include "components/snackBar/snackBar.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/report/reportTab.h"
#include "widgets/report/modals/reportFilterModal.h"
#include "widgets/report/reportChip.h"
#include "widgets/report/reportDashboard.h"
#include "widgets/report/reportWidgetV2.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using reportsTest::ReportsWorld;
using Highlight = ReportWidgetV2::ChipHighlight;

// Lets the highlight type be a column of a QTest data table, which handles its cells through the
// meta-type system; chipHighlight_data() and its QFETCH depend on it. The macro specialises a
// template, so it stays at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(ReportWidgetV2::ChipHighlight)

namespace {

// Two businesses, the first with two branches.
QList<std::shared_ptr<Master>> twoMasters()
{
    auto first = std::make_shared<Master>();
    first->id = u"m-1"_s;
    first->name = u"Хангай"_s;
    int number = 0;
    // The counter is raised before use, so the ids follow the order of the names: b-1 is Төв and
    // b-2 is Зайсан. The filter test later expects b-2 in the query, so reordering the names
    // breaks it.
    for (const QString &name : {u"Төв"_s, u"Зайсан"_s}) {
        auto branch = std::make_shared<Branch>();
        branch->id = u"b-%1"_s.arg(++number);
        branch->name = name;
        first->branches.append(branch);
    }
    // This business has no branches, which lets filterSheetChoices() show that a branch picked
    // under the first business survives a switch to one that doesn't own it.
    auto second = std::make_shared<Master>();
    second->id = u"m-2"_s;
    second->name = u"Тэнгэр"_s;
    return {first, second};
}

// The filter sheet on top shows `value` as a choice.
bool shows(ReportsWorld &world, const QString &value)
{
    // Callers poll this while one sheet closes and another comes up, so having no sheet at all is
    // an ordinary "not yet" and not a failure.
    if (!world.sheet()) {
        return false;
    }
    for (const TileTrailingText *text : world.sheet()->findChildren<TileTrailingText *>()) {
        if (text->text() == value) {
            return true;
        }
    }
    return false;
}

// The dashboard's query for a period, form-encoded as the program sends it.
QString query(const QString &start, const QString &end, const QString &master = QString(),
              const QString &branch = QString())
{
    // All four values go into one arg() call because that replaces the markers in a single pass.
    // With chained calls, the %3A that stands for a colon inside a date could be read as marker
    // %3. A start of "2024-03-05 00:00:00.000" becomes "2024-03-05+00%3A00%3A00.000"; a business
    // or branch left out gives an empty value, while productId is the literal word null.
    return u"masterId=%1&branchId=%2&productId=null&startDate=%3&endDate=%4&allMaster=false&allBranch=false"_s.arg(
        master, branch, QString(start).replace(u' ', u'+').replace(u":"_s, u"%3A"_s),
        QString(end).replace(u' ', u'+').replace(u":"_s, u"%3A"_s));
}

}  // namespace

// Most tests build their own ReportsWorld, so load counts and canned answers don't leak between
// them. Opening the page costs the first load, which is why later checks expect 2 or 3. Effects
// that arrive later are polled up to peerTimeout, while a check that nothing was requested calls
// settle() first and then compares the count. A slot ending in _data supplies the rows for the
// slot of the same name. chipHighlight() and filterSheetChoices() test plain logic and need no
// window.
class TestReportWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTodaysDashboard()
    {
        ReportsWorld world;
        ReportWidgetV2 *screen = world.openReports();
        QVERIFY(screen);
        QCOMPARE(world.loads(), 1);
        // The world's current day is 5 March 2024, so today's period runs from midnight to
        // 23:59:59.000, with the milliseconds at zero. No business or branch is chosen yet, so
        // both ids are empty.
        QCOMPARE(QString::fromLatin1(world.lastQuery()),
                 query(u"2024-03-05 00:00:00.000"_s, u"2024-03-05 23:59:59.000"_s));
        QCOMPARE(screen->periodText()->text(), u"03.05 00:00 > 03.05 23:59"_s);
        QCOMPARE(screen->presetChip()->text(), Lang::get(u"today"_s));
        QCOMPARE(screen->dashboard()->revenueText()->text(), u"125,000.5₮"_s);
        QCOMPARE(screen->dashboard()->customerText()->text(), u"12"_s);
    }

    void dashboardShowsTheAnswer_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<bool>("customerCard");
        QTest::addColumn<QString>("customers");
        QTest::newRow("no customers: no card") << QJsonValue(reportsTest::homeJson(5000, 0)) << u"5,000₮"_s << false
                                               << u"0"_s;
        // A null answer isn't the same as zero customers: the customer card stays visible here but
        // is hidden in the row above. The revenue text also differs in form, with a space before
        // the currency sign that formatted amounts such as "5,000₮" don't have.
        QTest::newRow("null data: zeros") << QJsonValue() << u"0 ₮"_s << true << u"0"_s;
    }
    void dashboardShowsTheAnswer()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, revenue);
        QFETCH(bool, customerCard);
        QFETCH(QString, customers);
        ReportsWorld world;
        // The answer has to be in place before openReports(), because opening the page already
        // performs the load under test.
        world.office.on("GET", u"report/home"_s, FakeResponse::envelope(data));
        ReportWidgetV2 *screen = world.openReports();
        QVERIFY(screen);
        ReportDashboard *dashboard = screen->dashboard();
        QCOMPARE(dashboard->revenueText()->text(), revenue);
        // isVisibleTo() asks whether the card would show if the dashboard did, so the result
        // doesn't depend on whether the dashboard itself is on screen.
        QCOMPARE(dashboard->customerCard()->isVisibleTo(dashboard), customerCard);
        QCOMPARE(dashboard->customerText()->text(), customers);
        QCOMPARE(dashboard->list()->model()->rowCount(), 0);
    }

    // All three lists come in one answer: another trend redraws the list and the pie, no load.
    void trendSwitchesWithoutALoad()
    {
        ReportsWorld world;
        const QJsonArray highs{reportsTest::productJson(u"Бууз"_s, 12), reportsTest::productJson(u"Цай"_s, 4)};
        const QJsonArray returns{reportsTest::productJson(u"Хуушуур"_s, -2), reportsTest::productJson(u"Айраг"_s, -6)};
        // The lists are passed in trend order: highs at 0, an empty list at 1 and returns at 2.
        // That is why the page starts with two rows from the first list and high_returns is later
        // expected as trend 2.
        world.office.on("GET", u"report/home"_s, FakeResponse::envelope(reportsTest::homeJson(1, 1, highs, {}, returns)));
        ReportWidgetV2 *screen = world.openReports();
        QVERIFY(screen);
        ReportDashboard *dashboard = screen->dashboard();
        QCOMPARE(dashboard->list()->model()->rowCount(), 2);
        QCOMPARE(dashboard->list()->model()->record(0).subTitle, u"Хангай | Төв"_s);
        QCOMPARE(dashboard->list()->model()->record(0).trailing, u"12ш"_s);
        // The chart is opened before the trend changes, so the legend check below covers a pie
        // that has to be redrawn while it is showing.
        QVERIFY(kelmtest::tap(dashboard->chartToggle()));
        QVERIFY(dashboard->chart()->isVisibleTo(dashboard));

        QVERIFY(kelmtest::tap(dashboard->trendChip()));
        QVERIFY(world.tapRow(Lang::get(u"high_returns"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(dashboard->trend(), 2, kelmtest::peerTimeout);
        // Rows keep the order of the answer: Айраг, with -6, comes second, after Хуушуур with -2.
        // The negative amounts still give the pie two legend entries.
        QCOMPARE(dashboard->list()->model()->record(1).title, u"Айраг"_s);
        QCOMPARE(dashboard->chart()->legend().size(), 2);
        QCOMPARE(dashboard->trendChip()->text(), Lang::get(u"high_returns"_s));
        // Letting the office settle first gives a request wrongly sent by the switch time to be
        // counted; without it the comparison with 1 could pass too early.
        QVERIFY(world.office.settle());
        QCOMPARE(world.loads(), 1);
    }

    void presetAllDayKeepsThePeriod()
    {
        ReportsWorld world;
        ReportWidgetV2 *screen = world.openReports();
        QVERIFY(screen);
        QVERIFY(kelmtest::tap(screen->presetChip()));
        QVERIFY(world.tapRow(Lang::get(u"this_month"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(world.loads(), 2, kelmtest::peerTimeout);
        // The month preset covers the whole calendar month, up to 31 March, even though the
        // current day is the 5th.
        const QString month = query(u"2024-03-01 00:00:00.000"_s, u"2024-03-31 23:59:59.000"_s);
        QCOMPARE(QString::fromLatin1(world.lastQuery()), month);

        QVERIFY(kelmtest::tap(screen->presetChip()));
        QVERIFY(world.tapRow(Lang::get(u"all_day"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(world.loads(), 3, kelmtest::peerTimeout);
        // "All day" does send a third request, but with the month's dates unchanged; only the
        // preset index moves to 0. Comparing the query alone wouldn't show that a reload took
        // place, hence the count above.
        QCOMPARE(QString::fromLatin1(world.lastQuery()), month);
        QCOMPARE(screen->datePresetIndex(), 0);
    }

    // A preset chosen while the dashboard loads: the answer for the old period is dropped and
    // only the one for the new period is shown.
    void aChoiceDuringALoadShowsOnlyTheNewest()
    {
        ReportsWorld world;
        ReportWidgetV2 *screen = world.openReports();
        QVERIFY(screen);
        // Two answers are held: the one for this month and the one for yesterday. The test can
        // then act while each is pending and release them one at a time.
        world.office.hold("GET", u"report/home"_s, 2);
        world.office.on("GET", u"report/home"_s, FakeResponse::envelope(reportsTest::homeJson(777, 3)));
        QVERIFY(kelmtest::tap(screen->presetChip()));
        QVERIFY(world.tapRow(Lang::get(u"this_month"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(screen->presetChip()));
        QVERIFY(world.tapRow(Lang::get(u"yesterday"_s)));
        // Index 2 is yesterday. Waiting for it makes sure the second choice has registered before
        // the first answer is released; otherwise the old answer would still be the current one
        // and could rightly be shown.
        QTRY_COMPARE_WITH_TIMEOUT(screen->datePresetIndex(), 2, kelmtest::peerTimeout);
        QVERIFY(world.office.release());
        QTRY_COMPARE_WITH_TIMEOUT(world.loads(), 3, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        // The month's answer has been released by now and yesterday's is still held, so 777 on
        // screen would mean that the outdated answer was drawn.
        QVERIFY(screen->dashboard()->revenueText()->text() != u"777₮"_s);
        // Yesterday's request is already held when this answer is set, so the test relies on the
        // fake office choosing the body at release and not on arrival.
        world.office.on("GET", u"report/home"_s, FakeResponse::envelope(reportsTest::homeJson(111, 1)));
        QVERIFY(world.office.release());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->dashboardPage()->pull()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(QString::fromLatin1(world.lastQuery()),
                 query(u"2024-03-04 00:00:00.000"_s, u"2024-03-04 23:59:59.000"_s));
        QCOMPARE(screen->dashboard()->revenueText()->text(), u"111₮"_s);
        // Three loads in all: the opening one, this month and yesterday. A fourth would mean the
        // dropped answer had caused an extra reload.
        QCOMPARE(world.loads(), 3);
    }

    void aFailedLoadShowsItsError()
    {
        ReportsWorld world;
        world.office.on("GET", u"report/home"_s, FakeResponse::error(u"Сервер завгүй"_s));
        ReportWidgetV2 *screen = world.openReports();
        QVERIFY(screen);
        // Compared without polling, so openReports() must return only after the first load has
        // ended, failed or not. The message from the office is expected on screen word for word.
        QCOMPARE(screen->dashboardPage()->state()->phase(), ScreenState::Phase::error);
        QCOMPARE(screen->dashboardPage()->state()->errorText(), u"Сервер завгүй"_s);
    }

    // The first four columns are steps from what the pickers show, not clock times. In the first
    // row 00:00 moved by -2 h and +30 min gives 22:30, and 23:59 moved by +9 h and +1 min gives
    // 08:00, as minutes wrap without carrying into the hour. An end earlier than the start is
    // replaced by the start plus one hour, here 23:30, and a snack bar appears.
    void timeDialog_data()
    {
        QTest::addColumn<int>("startHours");
        QTest::addColumn<int>("startMinutes");
        QTest::addColumn<int>("endHours");
        QTest::addColumn<int>("endMinutes");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("snack");
        // The pickers open at 00:00 and 23:59.
        QTest::newRow("22:30 to 08:00") << -2 << 30 << 9 << 1 << u"2024-03-05 23:30:00.000"_s << true;
        // The replacement end may cross midnight: 23:30 plus one hour is 00:30 on 6 March, so the
        // date must move along with the time.
        QTest::newRow("23:30 to 08:00") << -1 << 30 << 9 << 1 << u"2024-03-06 00:30:00.000"_s << true;
        // The end is after the start, so it is kept as picked and no snack bar appears. The step
        // of -59 minutes takes 23:59 to 23:00.
        QTest::newRow("00:00 to 23:00") << 0 << 0 << 0 << -59 << u"2024-03-05 23:00:00.000"_s << false;
    }
    void timeDialog()
    {
        QFETCH(int, startHours);
        QFETCH(int, startMinutes);
        QFETCH(int, endHours);
        QFETCH(int, endMinutes);
        QFETCH(QString, end);
        QFETCH(bool, snack);
        ReportsWorld world;
        ReportWidgetV2 *screen = world.openReports();
        QVERIFY(screen);
        QVERIFY(kelmtest::tap(screen->timeButton()));
        // The dialog asks twice, for the start and then for the end, and the page reloads after
        // the second answer.
        QVERIFY(world.pickTime(startHours, startMinutes));
        QVERIFY(world.pickTime(endHours, endMinutes));
        QTRY_COMPARE_WITH_TIMEOUT(world.loads(), 2, kelmtest::peerTimeout);
        QCOMPARE(screen->endDate()->toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s), end);
        QCOMPARE(screen->datePresetIndex(), 0);
        QCOMPARE(world.window->findChild<SnackBar *>() != nullptr, snack);
    }

    // Dismissing the time picker still makes the period the user's own and reloads; dismissing
    // the range dialog changes nothing.
    void dismissedDialogs()
    {
        ReportsWorld world;
        ReportWidgetV2 *screen = world.openReports();
        QVERIFY(screen);
        QVERIFY(kelmtest::tap(screen->rangeButton()));
        // The dialog must be above the page before dismiss() is called, or there would be nothing
        // of the dialog to dismiss yet.
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() != screen, kelmtest::peerTimeout);
        world.dismiss();
        QVERIFY(world.office.settle());
        QCOMPARE(world.loads(), 1);
        // Index 1 is today, the preset the page opened with, so the abandoned range dialog left it
        // alone.
        QCOMPARE(screen->datePresetIndex(), 1);

        QVERIFY(kelmtest::tap(screen->timeButton()));
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() != screen, kelmtest::peerTimeout);
        world.dismiss();
        QTRY_COMPARE_WITH_TIMEOUT(world.loads(), 2, kelmtest::peerTimeout);
        QCOMPARE(screen->datePresetIndex(), 0);
        QCOMPARE(screen->presetChip()->text(), Lang::get(u"all_day"_s));
    }

    // Going by what sameGroupingLoadsNothing() sees on the page, the three flags read as preset
    // chip lit, grouping chip shown, grouping chip lit. The revenue and product rows give the
    // other tab's grouping the opposite value, so a mix-up of the two would fail. Tabs 0 and 2
    // have both groupings on and must still ignore them.
    void chipHighlight_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("revenueGrouped");
        QTest::addColumn<bool>("productGrouped");
        QTest::addColumn<Highlight>("highlight");
        QTest::newRow("dashboard") << 0 << true << true << Highlight{true, false, false};
        QTest::newRow("revenue by preset") << 1 << false << true << Highlight{true, true, false};
        QTest::newRow("revenue grouped") << 1 << true << false << Highlight{false, true, true};
        QTest::newRow("category") << 2 << true << true << Highlight{true, false, false};
        QTest::newRow("product by preset") << 3 << true << false << Highlight{true, true, false};
        QTest::newRow("product grouped") << 3 << false << true << Highlight{false, true, true};
    }
    void chipHighlight()
    {
        QFETCH(int, tab);
        QFETCH(bool, revenueGrouped);
        QFETCH(bool, productGrouped);
        QFETCH(Highlight, highlight);
        QCOMPARE(ReportWidgetV2::chipHighlight(tab, revenueGrouped, productGrouped), highlight);
    }

    // The grouping already set switches the chips and loads nothing; back on the dashboard,
    // its tab loads again.
    void sameGroupingLoadsNothing()
    {
        ReportsWorld world;
        ReportWidgetV2 *screen = world.openReports();
        QVERIFY(screen);
        screen->changeTab(ReportWidgetV2::revenueTab, true);
        QVERIFY(screen->groupingChip()->isVisibleTo(screen));
        QCOMPARE(screen->groupingChip()->text(), Lang::get(u"by_month"_s));
        QVERIFY(kelmtest::tap(screen->groupingChip()));
        // Picks the value the chip already shows. The choice still counts as switching to
        // grouping: the grouping chip lights up, the preset chip goes dark and the preset index
        // drops to 0, while revenueGrouping stays 1.
        QVERIFY(world.tapRow(Lang::get(u"by_month"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(screen->groupingChip()->isHighlighted(), kelmtest::peerTimeout);
        QVERIFY(!screen->presetChip()->isHighlighted());
        QCOMPARE(screen->datePresetIndex(), 0);
        QCOMPARE(screen->filter().revenueGrouping, 1);
        QVERIFY(world.office.settle());
        QCOMPARE(world.loads(), 1);
        screen->changeTab(ReportWidgetV2::dashboardTab, true);
        QTRY_COMPARE_WITH_TIMEOUT(world.loads(), 2, kelmtest::peerTimeout);
        QVERIFY(!screen->groupingChip()->isVisibleTo(screen));
    }

    void filterSheetChoices()
    {
        ReportFilter filter;
        reportFilter::seed(filter, twoMasters());
        // Seeding puts an "all" entry in front of the two businesses, so index 0 is "all", 1 is
        // Хангай and 2 is Тэнгэр. The branch list is built the same way, which makes index 2
        // Зайсан.
        QCOMPARE(filter.masters.size(), 3);
        QCOMPARE(filter.masters.first()->name, Lang::get(u"all"_s));
        reportFilter::chooseMaster(filter, filter.masters.at(1));
        filter.branch = filter.branches().at(2);
        QCOMPARE(filter.branchName(), u"Зайсан"_s);
        // Another real business keeps the branch; "all" clears it and offers "all" alone.
        reportFilter::chooseMaster(filter, filter.masters.at(2));
        QCOMPARE(filter.branchName(), u"Зайсан"_s);
        reportFilter::chooseMaster(filter, filter.masters.at(0));
        QVERIFY(!filter.branch);
        QCOMPARE(filter.branches().size(), 1);
        // A member without businesses is offered "all" alone; a seeded list stays.
        ReportFilter empty;
        reportFilter::seed(empty, {});
        QCOMPARE(empty.masters.size(), 1);
        reportFilter::seed(empty, twoMasters());
        // The lone "all" entry from the first seeding already counts as a seeded list, so the two
        // businesses passed now are ignored.
        QCOMPARE(empty.masters.size(), 1);
    }

    // "done" applies the business and branch chosen and reloads; a dismissed sheet changes
    // nothing and loads nothing.
    void filterSheetAppliesOnlyOnDone()
    {
        ReportsWorld world;
        // The businesses are given to the provider before the page opens, so that the filter sheet
        // has them to offer.
        world.provider->setMasters(twoMasters());
        ReportWidgetV2 *screen = world.openReports();
        QVERIFY(screen);
        QVERIFY(kelmtest::tap(screen->filterButton()));
        QVERIFY(world.tapRow(Lang::get(u"business"_s)));
        QVERIFY(world.tapRow(u"Хангай"_s));
        // The done button tells the filter sheet from the list of businesses. Waiting for it means
        // the list has closed, so dismiss() drops the filter sheet with its pending choice and not
        // just the list.
        QTRY_VERIFY_WITH_TIMEOUT(world.sheet() && world.sheet()->findChild<NextButton *>(), kelmtest::peerTimeout);
        world.dismiss();
        QVERIFY(world.office.settle());
        QCOMPARE(world.loads(), 1);
        QVERIFY(!screen->filter().master);

        QVERIFY(kelmtest::tap(screen->filterButton()));
        QVERIFY(world.tapRow(Lang::get(u"business"_s)));
        QVERIFY(world.tapRow(u"Хангай"_s));
        // The branches offered depend on the business, so the choice must have reached the filter
        // sheet before the branch row is tapped.
        QTRY_VERIFY_WITH_TIMEOUT(shows(world, u"Хангай"_s), kelmtest::peerTimeout);
        QVERIFY(world.tapRow(Lang::get(u"branch"_s)));
        QVERIFY(world.tapRow(u"Зайсан"_s));
        QTRY_VERIFY_WITH_TIMEOUT(world.sheet() && world.sheet()->findChild<NextButton *>(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(world.sheet()->findChild<NextButton *>()));
        QTRY_COMPARE_WITH_TIMEOUT(world.loads(), 2, kelmtest::peerTimeout);
        // Both ids arrive together in a single reload: m-1 for Хангай and b-2 for its second
        // branch.
        QCOMPARE(QString::fromLatin1(world.lastQuery()),
                 query(u"2024-03-05 00:00:00.000"_s, u"2024-03-05 23:59:59.000"_s, u"m-1"_s, u"b-2"_s));
        QCOMPARE(screen->filter().branchName(), u"Зайсан"_s);
    }

    // Thirty businesses fill the list sheet up to its cap of 0.95 of the window.
    void longBusinessListIsCapped()
    {
        ReportsWorld world;
        QList<std::shared_ptr<Master>> masters;
        for (int i = 0; i < 30; ++i) {
            auto master = std::make_shared<Master>();
            master->id = QString::number(i);
            master->name = u"Ресторан %1"_s.arg(i);
            masters.append(master);
        }
        // The list is opened straight on the window without the report page, and its result isn't
        // awaited, because only the sheet's height matters here.
        detached(reportFilterRestaurantsModal(masters, u"Ресторан 3"_s), world.window.get());
        QTRY_VERIFY_WITH_TIMEOUT(world.sheet(), kelmtest::peerTimeout);
        // Polled because the sheet can exist before it has its final height. The cap is rounded to
        // whole pixels, as widget heights are integers.
        QTRY_COMPARE_WITH_TIMEOUT(world.sheet()->height(), qRound(0.95 * world.window->height()),
                                  kelmtest::peerTimeout);
    }
};

KELM_TEST(TestReportWidget)
#include "tst_reportWidget.moc"
