// The product tab against the fake back office: the display list under period headers in the
// grouping's order, 50 more entries each time the page nears its end, a live search over name,
// period, amount, business and branch, a reload that clears the search, and a grouping chosen
// during a load that drops the old answer.

#include "reportsWorld.h"

#include "components/lists/cardDelegate.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/searchInputField.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/report/reportTab.h"
#include "widgets/report/reportChip.h"
#include "widgets/report/reportProductTab.h"
#include "widgets/report/reportWidgetV2.h"

#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using reportsTest::ReportsWorld;

namespace {

// Exercises the product tab, in order() on its own and elsewhere inside the report screen with a
// fake back office answering report/products. row() and answer() build the JSON, where a row by
// month or year has a null date and a row by year also has month 0. openProduct() brings the
// screen to the grouping by day, which costs two loads, and the later request counts include them.
// shown() then turns the model's rows into strings, so that headers, order and paging are compared
// in one go. Held answers let a test act while a load is running.
QJsonObject row(const QString &name, const QDate &day, const QString &master = u"Хангай"_s, int grouping = 0)
{
    QJsonObject json = reportsTest::productJson(name, 2, master);
    json.insert(u"date"_s, grouping == 0 ? QJsonValue(day.startOfDay().toString(Qt::ISODate)) : QJsonValue::Null);
    json.insert(u"year"_s, day.year());
    json.insert(u"month"_s, grouping == 2 ? 0 : day.month());
    return json;
}

QJsonObject answer(const QJsonArray &days, const QJsonArray &months = {}, const QJsonArray &years = {})
{
    // One answer carries the rows of all three groupings in separate lists, and the tab shows the
    // list of the grouping in force.
    return {{u"days"_s, days}, {u"months"_s, months}, {u"years"_s, years}};
}

// 40 products on each of 3 days.
QJsonObject threeDays()
{
    QJsonArray days;
    for (int d = 0; d < 3; ++d) {
        for (int p = 0; p < 40; ++p) {
            // The number is padded to two digits, "00" to "39", so sorting by name is also sorting
            // by number. The days are sent oldest first, the reverse of the order they are shown
            // in.
            days.append(row(u"Бараа %1"_s.arg(p, 2, 10, QChar(u'0')), QDate(2024, 3, 3 + d)));
        }
    }
    return answer(days);
}

// Opens the product tab with `report` as its answer, grouped by day, and returns once that is
// loaded. Any step that fails gives nullptr, so callers must QVERIFY the result before they use
// it.
ReportWidgetV2 *openProduct(ReportsWorld &world, const QJsonObject &report)
{
    // Set before the screen opens, so both loads get this report.
    world.office.on("GET", u"report/products"_s, FakeResponse::envelope(report));
    ReportWidgetV2 *screen = world.openReports();
    if (!screen) {
        return nullptr;
    }
    screen->changeTab(ReportWidgetV2::productTab, true);
    // By day (the tab starts by month).
    if (!kelmtest::tap(screen->groupingChip())) {
        return nullptr;
    }
    if (!world.tapRow(Lang::get(u"by_day"_s))) {
        return nullptr;
    }
    const bool loaded = QTest::qWaitFor(
        [&] {
            // The two requests are the tab's first load and the one after the grouping changed.
            // The count alone would only say that the second was sent, and the idle indicator
            // alone could be seen before it started, so both are needed.
            return world.office.requests("GET", u"report/products"_s).size() == 2
                   && !screen->productPage()->pull()->isRefreshing();
        },
        kelmtest::peerTimeout);
    return loaded ? screen : nullptr;
}

// The shown entries: "# header" or the product's name.
QStringList shown(const ReportProductTab *tab)
{
    QStringList texts;
    // Reads the model, which holds only the entries shown so far; the whole filtered list is in
    // the tab's entries().
    for (int i = 0; i < tab->model()->rowCount(); ++i) {
        const QModelIndex index = tab->model()->index(i);
        const bool header = index.data(ReportProductsModel::IsHeaderRole).toBool();
        texts.append((header ? u"# "_s : QString()) + index.data().toString());
    }
    return texts;
}

// As a user's drag to the end: once the page has been laid out for what it shows.
void scrollToEnd(ReportWidgetV2 *screen)
{
    QScrollBar *bar = screen->productPage()->pull()->verticalScrollBar();
    // The bar's range grows only when the longer page is laid out. Set before that, the value
    // would be cut to the old maximum, the bar would not move and no further entries would be
    // asked for.
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > bar->value(), kelmtest::peerTimeout);
    bar->setValue(bar->maximum());
}

}  // namespace

class TestReportProduct : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row fills only the list of its own grouping, and the expected entries mix headers,
    // marked "# ", with the names below them.
    void order_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QJsonObject>("report");
        QTest::addColumn<QStringList>("entries");
        // Two rows of 4 March come around one of the 5th: the tab has to gather them under one
        // header and sort their names, not keep the order they were sent in.
        QTest::newRow("by day: newest day first, names in order")
            << 0
            << answer({row(u"Латте"_s, QDate(2024, 3, 4)), row(u"Бууз"_s, QDate(2024, 3, 5)),
                       row(u"Ааруул"_s, QDate(2024, 3, 4))})
            << QStringList{u"# 2024.03.05"_s, u"Бууз"_s, u"# 2024.03.04"_s, u"Ааруул"_s, u"Латте"_s};
        QTest::newRow("by month: newest month first")
            << 1
            << answer({}, {row(u"Бууз"_s, QDate(2024, 1, 1), u"A"_s, 1), row(u"Латте"_s, QDate(2024, 3, 1), u"A"_s, 1),
                           row(u"Цай"_s, QDate(2024, 1, 1), u"A"_s, 1)})
            << QStringList{u"# 2024.03"_s, u"Латте"_s, u"# 2024.01"_s, u"Бууз"_s, u"Цай"_s};
        QJsonObject monthZero = row(u"Цай"_s, QDate(2023, 6, 1), u"A"_s, 1);
        // Replaces the month 6 that row() wrote, since inserting an existing key overwrites its
        // value.
        monthZero.insert(u"month"_s, 0);
        QTest::newRow("by month: month 0 is January")
            << 1 << answer({}, {monthZero}) << QStringList{u"# 2023.01"_s, u"Цай"_s};
        QTest::newRow("by year") << 2
                                 << answer({}, {}, {row(u"Бууз"_s, QDate(2023, 1, 1), u"A"_s, 2),
                                                    row(u"Латте"_s, QDate(2024, 1, 1), u"A"_s, 2)})
                                 << QStringList{u"# 2024"_s, u"Латте"_s, u"# 2023"_s, u"Бууз"_s};
    }
    void order()
    {
        QFETCH(int, grouping);
        QFETCH(QJsonObject, report);
        QFETCH(QStringList, entries);
        ReportProductTab tab;
        // Attached while the model is still empty, so it also checks the signals and indexes of
        // the change that showReport makes; a broken model rule fails the test.
        QAbstractItemModelTester tester(tab.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The tab is driven by hand here, without a screen or a request: the load is begun and
        // then given its answer directly.
        tab.startLoad(QString());
        tab.showReport(ReportProduct::fromJson(report).value(), grouping);
        QCOMPARE(shown(&tab), entries);
    }

    // 120 rows over 3 days: 123 entries shown 50 at a time as the page nears its end.
    void fiftyAtATime()
    {
        ReportsWorld world;
        ReportWidgetV2 *screen = openProduct(world, threeDays());
        QVERIFY(screen);
        ReportProductTab *tab = screen->product();
        // 120 products and 3 day headers. Headers count as entries, so they also use up places in
        // each batch of 50.
        QCOMPARE(tab->entries().size(), 123);
        QCOMPARE(tab->shownCount(), 50);
        QVERIFY(tab->moreRow()->isVisibleTo(tab));
        QCOMPARE(shown(tab).first(), u"# 2024.03.05"_s);
        scrollToEnd(screen);
        // The count is exact: one scroll to the end adds one batch, 50 to 100, and not the whole
        // rest.
        QTRY_COMPARE_WITH_TIMEOUT(tab->shownCount(), 100, kelmtest::peerTimeout);
        QVERIFY(tab->moreRow()->isVisibleTo(tab));
        scrollToEnd(screen);
        // Only 23 entries are left for the last batch, and with nothing more to come the row for
        // more goes away.
        QTRY_COMPARE_WITH_TIMEOUT(tab->shownCount(), 123, kelmtest::peerTimeout);
        QVERIFY(!tab->moreRow()->isVisibleTo(tab));
        // The list ends with the oldest day, 3 March, and its last name.
        QCOMPARE(shown(tab).last(), u"Бараа 39"_s);
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("entries");
        // "tea" is in the name of Green Tea and in the business of Латте, "TEA House". The header
        // of 4 March goes too, as no product under it matches.
        QTest::newRow("by name and by business, any case")
            << u"tea"_s << QStringList{u"# 2024.03.05"_s, u"Green Tea"_s, u"Латте"_s};
        QTest::newRow("by period") << u"2024.03.04"_s << QStringList{u"# 2024.03.04"_s, u"Бууз"_s};
        // The amount is matched as it is written, with its thousands separator; the three rows
        // share the same figures, so all of them stay.
        QTest::newRow("by amount") << u"2,000"_s
                                   << QStringList{u"# 2024.03.05"_s, u"Green Tea"_s, u"Латте"_s, u"# 2024.03.04"_s,
                                                  u"Бууз"_s};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, entries);
        ReportsWorld world;
        ReportWidgetV2 *screen =
            openProduct(world, answer({row(u"Green Tea"_s, QDate(2024, 3, 5)), row(u"Латте"_s, QDate(2024, 3, 5), u"TEA House"_s),
                                       row(u"Бууз"_s, QDate(2024, 3, 4))}));
        QVERIFY(screen);
        // Typed key by key and compared without a wait, so the list has to be filtered within the
        // key events themselves.
        QTest::keyClicks(screen->searchField()->field(), text);
        QCOMPARE(shown(screen->product()), entries);
    }

    // No match says so with the search text; clearing brings the whole list back; a reload
    // starts with no search.
    void noMatchAndReload()
    {
        ReportsWorld world;
        ReportWidgetV2 *screen = openProduct(world, threeDays());
        QVERIFY(screen);
        ReportProductTab *tab = screen->product();
        QVERIFY(screen->searchField()->isVisibleTo(screen));
        QTest::keyClicks(screen->searchField()->field(), u"zzz"_s);
        // The day headers are gone as well: a header stays only with a product below it.
        QCOMPARE(tab->shownCount(), 0);
        QVERIFY(tab->messageText()->isVisibleTo(tab));
        QCOMPARE(tab->messageText()->text(), Lang::get(u"no_results_for"_s) + u" 'zzz'"_s);
        QVERIFY(kelmtest::tap(screen->searchField()->clearButton()));
        // Clearing starts again with the first batch of 50 and from the top of the page, not with
        // all 123 entries.
        QCOMPARE(tab->shownCount(), 50);
        QCOMPARE(screen->productPage()->pull()->verticalScrollBar()->value(), 0);

        QTest::keyClicks(screen->searchField()->field(), u"01"_s);
        // "01" is found only in "Бараа 01", sold on each of the 3 days: 3 products and their 3
        // headers.
        QCOMPARE(tab->entries().size(), 6);
        screen->changeTab(ReportWidgetV2::productTab, true);
        // The third request, after the two that openProduct waited for.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"report/products"_s).size(), 3, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->productPage()->pull()->isRefreshing(), kelmtest::peerTimeout);
        QVERIFY(screen->searchField()->field()->text().isEmpty());
        QCOMPARE(tab->entries().size(), 123);
    }

    // Opens the tab without openProduct, which would set a good answer and wait for a second load.
    // The failure is told in the tab's own message text, the same one that serves a search with no
    // match.
    void failedLoad()
    {
        ReportsWorld world;
        world.office.on("GET", u"report/products"_s, FakeResponse::error(u"Алдаа"_s));
        ReportWidgetV2 *screen = world.openReports();
        QVERIFY(screen);
        screen->changeTab(ReportWidgetV2::productTab, true);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"report/products"_s).size(), 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->productPage()->pull()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(screen->product()->messageText()->text(), Lang::get(u"failed_to_load_product_data"_s));
        QVERIFY(screen->product()->messageText()->isVisibleTo(screen));
    }

    // A grouping chosen while a load runs: the old answer is dropped, the new one shown in the
    // new grouping.
    void aStaleAnswerIsDropped()
    {
        ReportsWorld world;
        ReportWidgetV2 *screen = openProduct(world, answer({row(u"Бууз"_s, QDate(2024, 3, 5))}));
        QVERIFY(screen);
        // Two loads are to be held: the reload below and the one that the new grouping starts.
        world.office.hold("GET", u"report/products"_s, 2);
        // The old name is in all three lists, so the old answer would be noticed whichever
        // grouping it was shown in.
        world.office.on("GET", u"report/products"_s,
                        FakeResponse::envelope(answer({row(u"Хуучин"_s, QDate(2024, 3, 5))},
                                                      {row(u"Хуучин"_s, QDate(2024, 3, 1), u"A"_s, 1)},
                                                      {row(u"Хуучин"_s, QDate(2024, 1, 1), u"A"_s, 2)})));
        screen->changeTab(ReportWidgetV2::productTab, true);
        // The first load must be under way before the grouping changes, or there would be no old
        // answer to drop.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(screen->groupingChip()));
        QVERIFY(world.tapRow(Lang::get(u"by_year"_s)));
        QVERIFY(world.office.release());
        // The old request has been let go, so the one still held is the load by year. Until its
        // answer comes the list stays empty.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        QCOMPARE(screen->product()->shownCount(), 0);
        // Replaced while the second request is still held, so its answer on release is the new
        // one, told apart by name.
        world.office.on("GET", u"report/products"_s,
                        FakeResponse::envelope(answer({}, {}, {row(u"Шинэ"_s, QDate(2024, 1, 1), u"A"_s, 2)})));
        QVERIFY(world.office.release());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->productPage()->pull()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(shown(screen->product()), (QStringList{u"# 2024"_s, u"Шинэ"_s}));
        // Two loads from openProduct, the reload and the load by year: dropping the old answer
        // costs no further request.
        QCOMPARE(world.office.requests("GET", u"report/products"_s).size(), 4);
    }
};

KELM_TEST(TestReportProduct)
#include "tst_reportProduct.moc"
