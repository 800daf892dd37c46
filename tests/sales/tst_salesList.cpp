// The sales list against the fake back office: the query each view sends, the pager's moves
// that send nothing, the search after its pause, a late answer for an old query dropped, the
// row texts of each view, and the sale a row opens.

#include "salesWorld.h"

#include "components/lists/memberSalesModel.h"
#include "components/tabBar/pagination.h"
#include "components/textfields/searchInputField.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "components/modals/dropDownFilterButton.h"
#include "models/memberSale.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/manager/sales/managerMemberSaleDetail.h"
#include "widgets/manager/sales/managerMemberSales.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using salesTest::SalesWorld;
using salesTest::saleJson;

namespace {

// Opens the real sales screen on a world whose server answers from seeded sales, then works its
// fields, buttons and cards and compares the requests that arrive. Most tests go through
// openSales, which waits for the first page, so counting starts from one request. A check that
// nothing was sent first lets the office settle and then counts again. Paging must be waited for
// apart from the request count, because a request is counted before its answer is on screen. The
// title and subtitle tests skip the screen and format a sale read from JSON.
ManagerMemberSales *openSales(SalesWorld &world, const QString &branchId = u"b-1"_s)
{
    // A guarded pointer, because the wait below runs the event loop: a screen destroyed meanwhile
    // reads as null there instead of dangling.
    const QPointer<ManagerMemberSales> screen =
        new ManagerMemberSales(branchId, false, *world.provider, world.deviceHub);
    world.navigator->replaceAll(screen);
    // Both conditions are needed: a result shows that an answer was taken, and the idle pull that
    // no reload is still running which could add to a test's count.
    const bool loaded = QTest::qWaitFor(
        [&] { return screen && screen->pages()->result() && !screen->pages()->pull()->isRefreshing(); },
        kelmtest::peerTimeout);
    // Null on a timeout, so callers verify the pointer before they use it.
    return loaded ? screen.data() : nullptr;
}

// Lays the changes over the sample sale "s1" and reads it as the app would. The result is
// dereferenced at once, so the changes must leave a record that fromJson accepts.
MemberSale sale(const QJsonObject &changes)
{
    return *MemberSale::fromJson(saleJson(u"s1"_s, changes));
}

// Replaces the search text by real key presses, so the screen sees the same edits as from a user.
// The one millisecond interval is set before the first key and lets the search go out almost at
// once.
void type(ManagerMemberSales *screen, const QString &text)
{
    screen->searchTimer()->setInterval(1);
    screen->search()->field()->setFocus();
    screen->search()->field()->selectAll();
    // Clicking an empty string would press no key and leave the old text. A blank typed over the
    // selection, then removed by the backspace below, empties the field.
    QTest::keyClicks(screen->search()->field(), text.isEmpty() ? u" "_s : text);
    if (text.isEmpty()) {
        QTest::keyClick(screen->search()->field(), Qt::Key_Backspace);
    }
}

}  // namespace

// QtTest runs each slot by itself, once per row where a slot of the same name ending in _data
// supplies rows. The tests that count requests build their own world, so no count carries over.
class TestSalesList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstQueryOfEachView_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("staff") << AppMode::manager << u"b-1"_s << "page=1&count=20&date=1&status=5&type=0&branchId=b-1"_ba;
        QTest::newRow("waiter") << AppMode::waiter << u"b-1"_s << "page=1&count=20&date=1&status=5&type=0&branchId=b-1"_ba;
        // With no branch the parameter is left out altogether, not sent empty.
        QTest::newRow("staff, no branch") << AppMode::manager << QString() << "page=1&count=20&date=1&status=5&type=0"_ba;
        // The customer's list starts from another status than the other modes, which the chip
        // check at the end of the test follows.
        QTest::newRow("customer") << AppMode::user << QString() << "page=1&count=20&date=1&status=0&type=0"_ba;
    }

    void firstQueryOfEachView()
    {
        QFETCH(AppMode, mode);
        QFETCH(QString, branchId);
        QFETCH(QByteArray, query);
        SalesWorld world(mode);
        world.addSales(3);
        ManagerMemberSales *screen = openSales(world, branchId);
        QVERIFY(screen);
        // Opening the screen asks once; a second load on start would show here.
        QCOMPARE(world.pageRequests(), 1);
        QCOMPARE(world.lastQuery(), query);
        QCOMPARE(screen->pages()->model()->rowCount(), 3);
        // The tester checks the filled model's indexes, parents and data as soon as it is
        // constructed.
        QAbstractItemModelTester tester(screen->pages()->model());
        // The status chip names the filter in force.
        const QString status = mode == AppMode::user ? u"all_status"_s : u"paid"_s;
        QCOMPARE(screen->pages()->filterButtons().at(1)->text(), Lang::get(status));
    }

    // The search goes out once the typing pauses, trimmed, from page 1; blanks alone send none.
    void searchAfterItsPause_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("query");
        // The blanks around the digit are gone from the query, while blanks inside the expected
        // parameters never arise.
        QTest::newRow("number") << u" 2 "_s << "page=1&count=5&date=1&status=5&type=0&branchId=b-1&search=2"_ba;
        // The pause still ends in a request from page 1, but one without a search parameter.
        QTest::newRow("blanks") << u"   "_s << "page=1&count=5&date=1&status=5&type=0&branchId=b-1"_ba;
        // The typed ampersand and equals sign go out as %26 and %3D, so the text stays one search
        // value and cannot change the status filter.
        QTest::newRow("query text") << u"5&status=0"_s
                                    << "page=1&count=5&date=1&status=5&type=0&branchId=b-1&search=5%26status%3D0"_ba;
    }

    void searchAfterItsPause()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, query);
        SalesWorld world;
        // Twelve sales at five a page make three pages, so there is a second page to leave.
        // Starting the search from page 2 is what makes page=1 in the expected query mean
        // something.
        world.addSales(12);
        ManagerMemberSales *screen = openSales(world);
        QVERIFY(screen);
        screen->pages()->changePageSize(u"5"_s);
        QTRY_COMPARE_WITH_TIMEOUT(screen->pages()->paging().pageSize, 5, kelmtest::peerTimeout);
        screen->pages()->changePage(Pagination::nextPage);
        // Three requests by now: the opening, the new size and the next page.
        QTRY_COMPARE_WITH_TIMEOUT(world.pageRequests(), 3, kelmtest::peerTimeout);
        // The request is counted before its answer is applied, so the page number is waited for as
        // well.
        QTRY_COMPARE_WITH_TIMEOUT(screen->pages()->paging().currentPage, 2, kelmtest::peerTimeout);
        // A minute's pause cannot run out during the checks below, which keeps the state of still
        // typing stable on a slow machine.
        screen->searchTimer()->setInterval(60000);
        QTest::keyClicks(screen->search()->field(), typed);
        QVERIFY(screen->searchTimer()->isActive());
        QVERIFY(world.office.settle());
        QCOMPARE(world.pageRequests(), 3);  // still typing
        screen->searchTimer()->setInterval(1);
        // Starts the pause afresh with the short interval, so it ends now and the search becomes
        // the fourth request.
        screen->searchTimer()->start();
        QTRY_COMPARE_WITH_TIMEOUT(world.pageRequests(), 4, kelmtest::peerTimeout);
        QCOMPARE(world.lastQuery(), query);
    }

    // Previous on the first page, next on the last and the size in use send nothing.
    void pagerMovesThatSendNothing()
    {
        SalesWorld world;
        // 45 sales at 20 a page give pages of 20, 20 and 5.
        world.addSales(45);
        ManagerMemberSales *screen = openSales(world);
        QVERIFY(screen);
        QCOMPARE(screen->pages()->paging().totalPages, 3);
        QVERIFY(kelmtest::tap(screen->pages()->pager()->previousButton()));
        screen->pages()->changePageSize(u"20"_s);
        // Settling comes before the count, so that a request set off by either move above would be
        // included in it.
        QVERIFY(world.office.settle());
        QCOMPARE(world.pageRequests(), 1);
        screen->pages()->changePage(3);
        QTRY_COMPARE_WITH_TIMEOUT(screen->pages()->paging().currentPage, 3, kelmtest::peerTimeout);
        QCOMPARE(world.lastQuery(), "page=3&count=20&date=1&status=5&type=0&branchId=b-1"_ba);
        // The last page holds what two full pages leave: 45 - 2 * 20 = 5.
        QCOMPARE(screen->pages()->model()->rowCount(), 5);
        QVERIFY(kelmtest::tap(screen->pages()->pager()->nextButton()));
        QVERIFY(world.office.settle());
        QCOMPARE(world.pageRequests(), 2);
        // Another size starts again from page 1.
        QComboBox *sizes = screen->pages()->pager()->pageSize();
        // Setting the index from code does not emit activated, which Qt keeps for a user's choice,
        // so the signal is emitted by hand.
        sizes->setCurrentIndex(sizes->findText(u"50"_s));
        Q_EMIT sizes->activated(sizes->currentIndex());
        QTRY_COMPARE_WITH_TIMEOUT(world.pageRequests(), 3, kelmtest::peerTimeout);
        QCOMPARE(world.lastQuery(), "page=1&count=50&date=1&status=5&type=0&branchId=b-1"_ba);
    }

    // A search typed while the first answer is on its way: that answer is for the old query and
    // is not shown; the search's own request follows it.
    void lateAnswerOfAnOldQueryIsDropped()
    {
        SalesWorld world;
        world.addSales(30);
        // The hold must be in place before the screen exists, because opening it sends the first
        // request. openSales cannot be used here: it waits for an answer that is being held.
        world.office.hold("GET", u"member/sales/paging"_s);
        const QPointer<ManagerMemberSales> screen = new ManagerMemberSales(u"b-1"_s, false, *world.provider, world.deviceHub);
        world.navigator->replaceAll(screen);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        type(screen, u"25"_s);
        // The pause must be over before the answer is released; otherwise the old query would
        // still be the one in force when it lands.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->searchTimer()->isActive(), kelmtest::peerTimeout);
        QVERIFY(world.office.release());
        QTRY_COMPARE_WITH_TIMEOUT(world.pageRequests(), 2, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(screen->pages()->result().has_value() && !screen->pages()->pull()->isRefreshing(),
                                 kelmtest::peerTimeout);
        QCOMPARE(world.lastQuery(), "page=1&count=20&date=1&status=5&type=0&branchId=b-1&search=25"_ba);
        // Of the 30 sales only number 25 matches. The dropped answer would have filled the page
        // with 20 rows.
        QCOMPARE(screen->pages()->model()->rowCount(), 1);
        QCOMPARE(screen->pages()->model()->record(0).no, 25);
        // Two requests in all: the old query's and the search's, with no further reload after the
        // drop.
        QVERIFY(world.office.settle());
        QCOMPARE(world.pageRequests(), 2);
    }

    void rowTexts_data()
    {
        // The staff title follows the amount paid, so it changes with pricePaid, while the board
        // title shows 3,100₮ in every row because no row changes the amount it reads.
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("staffTitle");
        QTest::addColumn<QString>("boardTitle");
        QTest::newRow("desktop") << QJsonObject{{"saleDeviceType", 1}, {"tableNo", "5"}, {"pricePaid", 12500.0}}
                                 << u"ТТ: 5  |  12,500₮"_s << u"Ширээ: 5  |  3,100₮"_s;
        // The arrival time loses its seconds, and an amount of zero is still written out.
        QTest::newRow("pickup") << QJsonObject{{"orderType", 3}, {"arrivalTime", "13:05:00"}, {"pricePaid", 0.0}}
                                << u"Цаг: 13:05  |  0₮"_s << u"Цаг: 13:05  |  3,100₮"_s;
        // A fraction is kept as it is: 1500.5 becomes 1,500.5.
        QTest::newRow("delivery") << QJsonObject{{"orderType", 2}, {"tableNo", "8"}, {"pricePaid", 1500.5}}
                                  << u"Хүргэлт: 8  |  1,500.5₮"_s << u"Ширээ: 8  |  3,100₮"_s;
        // A null table leaves the label with nothing after it. The 500₮ is the sample sale's own
        // amount, since this row does not change pricePaid.
        QTest::newRow("other, no table") << QJsonObject{{"orderType", 4}, {"tableNo", QJsonValue::Null}}
                                         << u"Ширээ:   |  500₮"_s << u"Ширээ:   |  3,100₮"_s;
    }

    void rowTexts()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, staffTitle);
        QFETCH(QString, boardTitle);
        SalesWorld world;
        const MemberSale read = sale(changes);
        QCOMPARE(saleTexts::staffTitle(read), staffTitle);
        QCOMPARE(saleTexts::boardTitle(read), boardTitle);
        // The expected status text is looked up from the record itself, so it holds for whatever
        // status a row carries.
        QCOMPARE(saleTexts::staffSubTitle(read), Lang::get(enumName(read.orderStatus)) + u"  |  05.01 10:15"_s);
    }

    // The subtitle is the branch's name only where it adds something: it is empty when the name
    // equals the business's, already in the title, or is null.
    void customerTexts_data()
    {
        QTest::addColumn<QJsonValue>("branchName");
        QTest::addColumn<QString>("subTitle");
        QTest::newRow("own name") << QJsonValue(u"Төв"_s) << u"Төв"_s;
        QTest::newRow("business's name") << QJsonValue(u"Kelm"_s) << QString();
        QTest::newRow("none") << QJsonValue(QJsonValue::Null) << QString();
    }

    void customerTexts()
    {
        QFETCH(QJsonValue, branchName);
        QFETCH(QString, subTitle);
        const MemberSale read = sale({{"branchName", branchName}});
        QCOMPARE(saleTexts::customerTitle(read), u"Kelm"_s);
        QCOMPARE(saleTexts::customerSubTitle(read), subTitle);
    }

    // A row opens its sale, with the list's branch.
    void rowOpensItsSale()
    {
        SalesWorld world;
        world.addSales(3);
        ManagerMemberSales *screen = openSales(world);
        QVERIFY(screen);
        CardListView *list = screen->pages()->list();
        // Rows count from zero, so index 1 is the sale "s2".
        const QModelIndex second = screen->pages()->model()->index(1);
        QVERIFY(kelmtest::tapCard(list, second));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ManagerMemberSaleDetail *>(world.navigator->top()), kelmtest::peerTimeout);
        auto *detail = qobject_cast<ManagerMemberSaleDetail *>(world.navigator->top());
        // The detail screen is on top before its sale has been fetched, so the id is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(detail->sale().id, u"s2"_s, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("GET", u"member/sale/get"_s).first().query, "id=s2"_ba);
    }
};

// The class is declared in a source file, so the moc output included below is needed for its
// Q_OBJECT code.
KELM_TEST(TestSalesList)
#include "tst_salesList.moc"
