// The manager's day summaries against the fake back office: the day's payments and their total,
// the day's products under their categories with the category filter (applied on "choose",
// trimmed to the new day), and a new day that fails or answers late never shows another day.

#include "reportsWorld.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/lists/chipKeysModel.h"
#include "components/lists/reportRowsModel.h"
#include "components/modals/listSheet.h"
#include "components/screenState.h"
#include "components/timelineDate/datePicker.h"
#include "components/widgets/filterChip.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/manager/managerSalePayments.h"
#include "widgets/manager/managerSaleProducts.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using reportsTest::ReportsWorld;

namespace {

QJsonObject payment(int type, const QString &name, double price)
{
    return {{u"paymentType"_s, type}, {u"name"_s, name}, {u"price"_s, price}};
}

// The category is a JSON value rather than a string so that a product can come with null, which
// the page shows under "-".
QJsonObject product(const QJsonValue &category, const QString &name, double qty)
{
    return {{u"productId"_s, u"p-"_s + name}, {u"categoryName"_s, category}, {u"name"_s, name}, {u"qty"_s, qty}};
}

// Drinks, none, Food and Drinks again.
QJsonArray dayProducts()
{
    // Drinks come first and last, so grouping has to join lines that are not neighbours. The
    // quantities are 2, 1, 12.5 and 1: 16.5 in all, 3 of them drinks.
    return {product(u"Ундаа"_s, u"Кола"_s, 2), product(QJsonValue::Null, u"Салфетка"_s, 1),
            product(u"Хоол"_s, u"Бууз"_s, 12.5), product(u"Ундаа"_s, u"Цай"_s, 1)};
}

// Puts a page on as the single route and waits until its state leaves loading. An error phase ends
// the wait as well, so a returned page has finished loading but has not necessarily succeeded.
// Null means the wait ran out or the page was deleted during it.
template <typename Page>
Page *openPage(ReportsWorld &world, Page *page)
{
    const QPointer<Page> screen = page;
    world.navigator->replaceAll(screen);
    const bool loaded = QTest::qWaitFor(
        [&] { return screen && screen->tab()->state()->phase() != ScreenState::Phase::loading; },
        kelmtest::peerTimeout);
    return loaded ? screen : nullptr;
}

// Flattens the model to one text per row and marks headers with "# ", so a single comparison
// covers grouping, order and names.
QStringList titles(const ReportRowsModel *model)
{
    QStringList texts;
    for (const ReportRow &row : model->records()) {
        texts.append(row.isHeader ? u"# "_s + row.title : row.title);
    }
    return texts;
}

// Cells run from the newest day backwards, so the same index means different days on the two
// pages. Payments start at 8 March, which makes cell 4 the 4th; products start at 5 March, which
// makes cell 1 the 4th. The index must lie within the strip.
void pickDay(DaySummary *page, int cell)
{
    DateWidget *day = page->strip()->cells().at(cell);
    QVERIFY(kelmtest::tap(day));
}

// The sheet must already be on top, so callers wait for it first. Null when no chip has this text.
FilterChip *sheetChip(ReportsWorld &world, const QString &text)
{
    for (FilterChip *chip : world.sheet()->findChildren<FilterChip *>()) {
        if (chip->text() == text) {
            return chip;
        }
    }
    return nullptr;
}

}  // namespace

// Each test builds its own world, so answers, recorded requests and the chosen day do not carry
// over from one to the next.
class TestDaySummaries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paymentsAndTheirTotal_data()
    {
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<QJsonArray>("lines");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QStringList>("trailing");
        QTest::addColumn<QString>("total");
        // The total is the sum of the prices, 1500.5 + 2000 = 3500.5, and keeps its fraction.
        QTest::newRow("two methods") << u"b-1"_s
                                     << QJsonArray{payment(10, u"Бэлэн мөнгө"_s, 1500.5), payment(9, u"Карт"_s, 2000)}
                                     << QByteArray("date=2024-03-05&branchId=b-1")
                                     << QStringList{u"1,500.5₮"_s, u"2,000₮"_s} << u"3,500.5₮"_s;
        // An empty branch id leaves branchId out of the query altogether rather than sending it
        // empty, and a day without lines still has a total of 0.
        QTest::newRow("no sales, the caller's branch") << QString() << QJsonArray() << QByteArray("date=2024-03-05")
                                                       << QStringList() << u"0₮"_s;
    }
    void paymentsAndTheirTotal()
    {
        QFETCH(QString, branchId);
        QFETCH(QJsonArray, lines);
        QFETCH(QByteArray, query);
        QFETCH(QStringList, trailing);
        QFETCH(QString, total);
        ReportsWorld world;
        // The answer has to be in place before the page opens, because the page loads without
        // being asked.
        world.office.on("GET", u"branch/member/sale/payments"_s, FakeResponse::envelope(lines));
        ManagerSalePayments *page = openPage(world, new ManagerSalePayments(branchId));
        QVERIFY(page);
        QCOMPARE(world.office.requests("GET", u"branch/member/sale/payments"_s).first().query, query);
        QStringList shown;
        for (const ReportRow &row : page->list()->model()->records()) {
            shown.append(row.trailing);
        }
        QCOMPARE(shown, trailing);
        QCOMPARE(page->footerEnd()->text(), Lang::get(u"total_amount"_s) + u": "_s + total);
        // The strip offers three days ahead.
        QCOMPARE(page->strip()->cells().size(), 100);
        // The first cell is the newest day: 5 March plus three.
        QCOMPARE(page->strip()->cells().first()->date(), QDate(2024, 3, 8));
    }

    void productsUnderTheirCategories()
    {
        ReportsWorld world;
        world.office.on("GET", u"branch/member/sale/products"_s, FakeResponse::envelope(dayProducts()));
        ManagerSaleProducts *page = openPage(world, new ManagerSaleProducts(u"b-1"_s));
        QVERIFY(page);
        // The rows fit the page: no sideways scrolling.
        QVERIFY(page->tab()->state()->minimumSizeHint().width() <= page->tab()->width());
        // Categories stand in the order of their first product, and products keep their order
        // inside one: the tea came last in the answer but follows the cola. The missing category
        // becomes "-".
        QCOMPARE(titles(page->list()->model()),
                 (QStringList{u"# Ундаа"_s, u"Кола"_s, u"Цай"_s, u"# -"_s, u"Салфетка"_s, u"# Хоол"_s, u"Бууз"_s}));
        // Row 0 is the drinks header, which carries the sum of its group: 2 + 1 = 3.
        const ReportRow drinks = page->list()->model()->record(0);
        QCOMPARE(drinks.trailing, Lang::get(u"total_quantity"_s) + u": 3 ш"_s);
        QCOMPARE(page->list()->model()->record(6).trailing, u"12.5 ш"_s);
        // Row 2 is the tea, the second product under its header; groupIndex counts from 0 within
        // the group and leaves the header out.
        QCOMPARE(page->list()->model()->record(2).groupIndex, 1);
        // This counts the 4 product lines, not the 3 categories.
        QCOMPARE(page->footerStart()->text(), u"4 "_s + Lang::get(u"type"_s).toLower());
        QCOMPARE(page->footerEnd()->text(), Lang::get(u"all"_s) + u": 16.5 ш"_s);
        // No day after today.
        QCOMPARE(page->strip()->cells().first()->date(), QDate(2024, 3, 5));
        QCOMPARE(page->strip()->cells().size(), 62);
    }

    // The sheet works on a copy: "choose" applies it, a dismissed sheet leaves the filter.
    void categoryFilterAppliesOnChoose()
    {
        ReportsWorld world;
        world.office.on("GET", u"branch/member/sale/products"_s, FakeResponse::envelope(dayProducts()));
        ManagerSaleProducts *page = openPage(world, new ManagerSaleProducts(u"b-1"_s));
        QVERIFY(page);
        // The dot marks an active filter, so it must be absent while nothing is chosen.
        QVERIFY(!page->filterButton()->findChild<QWidget *>(u"filterDot"_s));
        QVERIFY(kelmtest::tap(page->filterButton()));
        QTRY_VERIFY_WITH_TIMEOUT(world.sheet(), kelmtest::peerTimeout);
        // Four products give three chips: drinks appear once, and the missing category has a chip
        // of its own.
        QCOMPARE(world.sheet()->findChildren<FilterChip *>().size(), 3);
        QVERIFY(kelmtest::tap(sheetChip(world, u"Хоол"_s)));
        QVERIFY(kelmtest::tap(world.sheet()->findChild<NextButton *>()));
        // The choice reaches the page some time after the tap, so it is waited for; the rows and
        // footer below are then read at once.
        QTRY_COMPARE_WITH_TIMEOUT(page->selectedCategories(), QStringList{u"Хоол"_s}, kelmtest::peerTimeout);
        QCOMPARE(titles(page->list()->model()), (QStringList{u"# Хоол"_s, u"Бууз"_s}));
        QCOMPARE(page->footerStart()->text(), u"1 "_s + Lang::get(u"type"_s).toLower());
        QVERIFY(page->filterButton()->findChild<QWidget *>(u"filterDot"_s));
        // Asked relative to the page, so the answer does not depend on whether the page itself is
        // on screen.
        QVERIFY(page->chips()->isVisibleTo(page));

        QVERIFY(kelmtest::tap(page->filterButton()));
        QTRY_VERIFY_WITH_TIMEOUT(world.sheet(), kelmtest::peerTimeout);
        // The sheet may hold several plain buttons, so this one is found by its text.
        Button *removeAll = nullptr;
        for (Button *button : world.sheet()->findChildren<Button *>()) {
            if (button->text() == Lang::get(u"remove_all"_s)) {
                removeAll = button;
            }
        }
        QVERIFY(removeAll);
        QVERIFY(kelmtest::tap(removeAll));
        // The sheet's copy is empty by now, but leaving without "choose" must not carry that over
        // to the page.
        world.dismiss();
        QCOMPARE(page->selectedCategories(), QStringList{u"Хоол"_s});

        // Deleting the last chip shows every category again.
        Button *chip = page->chips()->findChild<Button *>();
        QVERIFY(chip);
        QVERIFY(kelmtest::tap(chip));
        QTRY_VERIFY_WITH_TIMEOUT(page->selectedCategories().isEmpty(), kelmtest::peerTimeout);
        // An empty choice means no filter, not an empty list: 3 headers and 4 products are back.
        QCOMPARE(page->list()->model()->rowCount(), 7);
        QVERIFY(!page->chips()->isVisibleTo(page));
    }

    // A chip deleted takes only itself: the chips of the categories still chosen stay.
    void chipsFollowTheChoice()
    {
        ReportsWorld world;
        world.office.on("GET", u"branch/member/sale/products"_s, FakeResponse::envelope(dayProducts()));
        ManagerSaleProducts *page = openPage(world, new ManagerSaleProducts(u"b-1"_s));
        QVERIFY(page);
        // Attached before the chips change, so that it checks the model's row signals for both the
        // choice and the deletion below.
        QAbstractItemModelTester tester(page->chipKeys());
        page->setSelectedCategories({u"Хоол"_s, u"Ундаа"_s});
        // Guarded pointers turn null when their button is destroyed, which tells a chip that
        // stayed from one that was built anew with the same name.
        QPointer<Button> kept;
        QPointer<Button> deleted;
        // Two categories are chosen, so the chip that is not the drinks one is the food one.
        for (Button *chip : page->chips()->findChildren<Button *>()) {
            (chip->accessibleName() == u"Ундаа"_s ? kept : deleted) = chip;
        }
        QVERIFY(kept && deleted);
        QVERIFY(kelmtest::tap(deleted));
        QTRY_COMPARE_WITH_TIMEOUT(page->selectedCategories(), QStringList{u"Ундаа"_s}, kelmtest::peerTimeout);
        // The button may outlive the change of the selection for a moment, so its end is waited
        // for. Once it has gone, the other pointer must still be set: rebuilding the whole row of
        // chips would have cleared both.
        QTRY_VERIFY_WITH_TIMEOUT(!deleted, kelmtest::peerTimeout);
        QVERIFY(kept);
        QCOMPARE(page->chipKeys()->records(), QList<QString>{u"Ундаа"_s});
    }

    void newDayTrimsTheFilter()
    {
        ReportsWorld world;
        world.office.on("GET", u"branch/member/sale/products"_s, FakeResponse::envelope(dayProducts()));
        ManagerSaleProducts *page = openPage(world, new ManagerSaleProducts(u"b-1"_s));
        QVERIFY(page);
        // "-" can be chosen like a named category, although the back office sends null for it.
        page->setSelectedCategories({u"Хоол"_s, u"-"_s});
        // Replaces the first day's answer before the new day is picked, so the next request
        // already gets these lines.
        world.office.on("GET", u"branch/member/sale/products"_s,
                        FakeResponse::envelope(QJsonArray{product(u"Ундаа"_s, u"Кола"_s, 5), product(QJsonValue::Null, u"Сүү"_s, 1)}));
        pickDay(page, 1);
        // The new day has no food, so that choice is dropped, while "-" still has a product and
        // stays.
        QTRY_COMPARE_WITH_TIMEOUT(page->selectedCategories(), QStringList{u"-"_s}, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("GET", u"branch/member/sale/products"_s).last().query,
                 "date=2024-03-04&branchId=b-1");
        // Drinks were sold on the new day too, but the remaining filter hides them.
        QCOMPARE(titles(page->list()->model()), (QStringList{u"# -"_s, u"Сүү"_s}));
    }

    // A new day whose load fails shows the error, not the old day's lines under the new date.
    void failedDayShowsTheError()
    {
        ReportsWorld world;
        world.office.on("GET", u"branch/member/sale/payments"_s,
                        FakeResponse::envelope(QJsonArray{payment(10, u"Бэлэн мөнгө"_s, 1500)}));
        ManagerSalePayments *page = openPage(world, new ManagerSalePayments(u"b-1"_s));
        QVERIFY(page);
        // Set after the first load has succeeded, so there are old lines that could wrongly stay
        // on the page.
        world.office.on("GET", u"branch/member/sale/payments"_s, FakeResponse::error(u"Холболт тасарлаа"_s));
        pickDay(page, 4);
        QTRY_COMPARE_WITH_TIMEOUT(page->tab()->state()->phase(), ScreenState::Phase::error, kelmtest::peerTimeout);
        QCOMPARE(page->tab()->state()->errorText(), u"Холболт тасарлаа"_s);
        // One request for the first day and one for the failed day: the failure is not followed by
        // a retry.
        QCOMPARE(world.office.requests("GET", u"branch/member/sale/payments"_s).size(), 2);
    }

    // The first day's answer comes after another day was chosen: it is dropped, and only the
    // new day is shown.
    void lateAnswerOfTheOldDayIsDropped()
    {
        ReportsWorld world;
        world.office.on("GET", u"branch/member/sale/payments"_s,
                        FakeResponse::envelope(QJsonArray{payment(10, u"Өнөөдөр"_s, 10)}));
        // Holds two requests, the first day's and the new day's, so the test decides when each is
        // answered.
        world.office.hold("GET", u"branch/member/sale/payments"_s, 2);
        // openPage is no use here: it waits for loading to end, which cannot happen while the
        // answer is held.
        const QPointer<ManagerSalePayments> page = new ManagerSalePayments(u"b-1"_s);
        world.navigator->replaceAll(page);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        // The day changes while the first request is still open, which is what makes its answer
        // late.
        pickDay(page, 4);
        QVERIFY(world.office.release());
        // The new day's request follows the old one's answer.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"branch/member/sale/payments"_s).size(), 2,
                                  kelmtest::peerTimeout);
        // The old answer has been delivered by now, yet its line must not be stored, and the page
        // must go on loading instead of showing an empty day.
        QVERIFY(page->payments().isEmpty());
        QCOMPARE(page->tab()->state()->phase(), ScreenState::Phase::loading);
        // Changed before the second release, so the held request is answered with the card payment
        // and the shown line tells the two answers apart.
        world.office.on("GET", u"branch/member/sale/payments"_s,
                        FakeResponse::envelope(QJsonArray{payment(9, u"Карт"_s, 20)}));
        QVERIFY(world.office.release());
        QTRY_VERIFY_WITH_TIMEOUT(!page->tab()->pull()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("GET", u"branch/member/sale/payments"_s).last().query,
                 "date=2024-03-04&branchId=b-1");
        QCOMPARE(titles(page->list()->model()), QStringList{u"Карт"_s});
    }
};

KELM_TEST(TestDaySummaries)
#include "tst_daySummaries.moc"
