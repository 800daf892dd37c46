// The notifications page against the fake back office: its age groups at a fixed clock, paging
// at the end of the list (one page at a time, in order, a failed page asked again, nothing
// past the last page or while signed out), and the detail sheet that marks one read and leads
// to its sale.

#include "components/buttons/nextButton.h"
#include "components/lists/nextPageLoader.h"
#include "components/lists/notificationRowsModel.h"
#include "components/modals/listSheet.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/clock.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"
#include "widgets/manager/sales/managerMemberSaleDetail.h"
#include "widgets/notification/notifications.h"

#include <QJsonArray>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace {

// Wednesday noon.
const QDateTime fixedNow(QDate(2026, 3, 18), QTime(12, 0));

// Builds one notification as the back office sends it. Title and content differ on purpose ("Title
// a" against "Half an hour"), since the tests find rows by their content. The type defaults to 2,
// and the route and both image addresses may be empty strings but are still sent as keys.
QJsonObject notificationJson(const QString &id, const QString &content, const std::optional<QDateTime> &date,
                             bool isRead = false, const QString &route = QString(), int type = 2)
{
    QJsonObject item{{u"id"_s, id},          {u"name"_s, u"Title "_s + id}, {u"content"_s, content},
                     {u"isRead"_s, isRead},  {u"route"_s, route},           {u"imgUrl"_s, QString()},
                     {u"typeImgUrl"_s, QString()}, {u"type"_s, type}};
    // Without a date the key is left out altogether, neither null nor an empty string; the
    // "dateless under earlier" row depends on that. A given date is written in local time to whole
    // seconds, without an offset.
    if (date) {
        item.insert(u"date"_s, date->toString(Qt::ISODate));
    }
    return item;
}

// The totals are worked out from totalPages alone and not from the items given: a single page
// holding two items still reports 20 in all. Whether a next page exists is therefore decided by
// `page` and `totalPages`, whatever the array holds.
QJsonObject pageJson(const QJsonArray &items, int page, int totalPages)
{
    return {{u"paging"_s, QJsonObject{{u"totalItems"_s, totalPages * 20}, {u"pageSize"_s, 20},
                                      {u"currentPage"_s, page}, {u"totalPages"_s, totalPages}}},
            {u"items"_s, items}};
}

// A query without a page number gives 0, which no test expects, so a request missing it shows up
// as a wrong entry in askedPages().
int pageOf(const RecordedRequest &request)
{
    return QUrlQuery(QString::fromLatin1(request.query)).queryItemValue(u"page"_s).toInt();
}

// Page `page` of three, each of 20 notifications from last year ("earlier").
FakeResponse threePages(const RecordedRequest &request)
{
    // Numbers run on from page to page: page 1 holds n0 to n19, page 2 n20 to n39, page 3 n40 to
    // n59. Page 4 would be answered too, with n60 to n79, so a request past the end is not hidden
    // by an empty answer.
    const int page = pageOf(request);
    QJsonArray items;
    for (int i = 0; i < 20; ++i) {
        const int n = (page - 1) * 20 + i;
        // Each item is a day older than the one before, from 400 to 459 days back, so the rows
        // come newest first and fall in one group. That is why later pages add no second heading.
        items.append(notificationJson(u"n%1"_s.arg(n), u"Notice %1"_s.arg(n), fixedNow.addDays(-400 - n)));
    }
    return FakeResponse::envelope(pageJson(items, page, 3));
}

// Reads the page numbers back from the recorded requests, repeats included, so a test can tell a
// page asked twice from a page skipped.
QList<int> askedPages(const kelmtest::FakeBackOffice &office)
{
    QList<int> pages;
    for (const RecordedRequest &request : office.requests("GET", u"notification/paging"_s)) {
        pages.append(pageOf(request));
    }
    return pages;
}

// Adds the fixed clock, a signed-in member and the opened page to the screen fixture. A test sets
// its answers on the office first and only then opens the page, because the first show already
// sends a request when signed in.
class NotificationWorld : public kelmtest::ScreenFixture {
public:
    NotificationWorld()
    {
        // The clock is fixed before any page exists, so the age groups and the "hours ago" texts
        // are worked out from the same moment on every run.
        Clock::setSource([] { return fixedNow; });
        openWindow(QSize(1080, 1000));
    }
    // The clock source is global, so it is cleared here; otherwise the fixed noon would outlast
    // this world and reach later tests.
    ~NotificationWorld() { Clock::setSource({}); }

    // Puts the token and the member in place directly, without a sign-in request, so the office's
    // record holds only what the page itself asks for.
    void signIn()
    {
        Utils::setToken(u"token-1"_s);
        Member member;
        member.id = u"m-1"_s;
        member.phone = u"99001122"_s;
        provider->setMember(member);
    }

    // Pushes the page and runs the event loop until it is on top and visible. It does not sign in,
    // so it also serves the signed-out test. The page is returned even when the wait runs out; the
    // checks in the test then fail.
    Notifications *open()
    {
        auto *page = new Notifications(*provider);
        detached(navigator->push(page), window.get());
        QTest::qWaitFor([this, page] { return navigator->top() == page && page->isVisible(); }, kelmtest::peerTimeout);
        return page;
    }

    // Opened signed in, once its first page has come.
    Notifications *openLoaded()
    {
        // Signing in has to come before the page is shown, since a page opened while signed out
        // stays empty and asks nothing.
        signIn();
        Notifications *page = open();
        // Both conditions are needed: rows alone could be seen while the refresh is still ending.
        // A page that gets no rows would wait here until the timeout, so tests expecting none use
        // open() instead.
        QTest::qWaitFor([page] { return page->model()->rowCount() > 0 && !page->refreshArea()->isRefreshing(); },
                        kelmtest::peerTimeout);
        return page;
    }
};

// What the list shows, row by row: a heading's text, or a notification's content.
QStringList shownRows(const Notifications *page)
{
    // Reads the row widgets and not the model, so the comparison covers what is drawn. A heading
    // is told from a notification by its widget type, and gets "# " in front so that it cannot
    // pass for content.
    QStringList rows;
    for (const QWidget *row : page->rowWidgets()) {
        if (const auto *heading = qobject_cast<const MyText *>(row)) {
            rows.append(u"# "_s + heading->text());
        } else {
            rows.append(row->accessibleName());
        }
    }
    return rows;
}

// Returns the first tile whose accessible name equals the content, or null when there is none.
// Headings are passed over by the cast. Contents within one test must differ for the match to be
// certain.
DefaultTile *tileOf(const Notifications *page, const QString &content)
{
    for (QWidget *row : page->rowWidgets()) {
        if (auto *tile = qobject_cast<DefaultTile *>(row); tile && tile->accessibleName() == content) {
            return tile;
        }
    }
    return nullptr;
}

// Rows written "#key" in a table stand for that group's heading, translated once the test runs.
QStringList translatedRows(const QStringList &rows)
{
    // "#today" becomes "# " and the upper-cased translation of "today", the same form shownRows()
    // gives a heading; other rows pass unchanged. A notification's content in these tables must
    // therefore not begin with '#'.
    QStringList translated;
    for (const QString &row : rows) {
        translated.append(row.startsWith(u'#') ? u"# "_s + Lang::get(row.mid(1)).toUpper() : row);
    }
    return translated;
}

}  // namespace

// Each test makes its own world, checks ready(), sets the answers and then opens the page, so no
// requests or rows carry over from one test to the next.
class TestNotifications : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupsAsShown_data()
    {
        QTest::addColumn<QJsonArray>("items");
        QTest::addColumn<QStringList>("rows");
        // One notification for each group, counted from Wednesday 18 March at noon: 11:30 is new,
        // 08:00 is today, Monday the 16th is within 7 days, 2 March is 16 days back but in the
        // same month, and 10 February is earlier.
        QTest::newRow("every age") << QJsonArray{
            notificationJson(u"a"_s, u"Half an hour"_s, fixedNow.addSecs(-1800)),
            notificationJson(u"b"_s, u"This morning"_s, QDateTime(fixedNow.date(), QTime(8, 0))),
            notificationJson(u"c"_s, u"Monday"_s, QDateTime(QDate(2026, 3, 16), QTime(15, 0))),
            notificationJson(u"d"_s, u"Early March"_s, QDateTime(QDate(2026, 3, 2), QTime(9, 0))),
            notificationJson(u"e"_s, u"February"_s, QDateTime(QDate(2026, 2, 10), QTime(9, 0))),
        } << QStringList{u"#new"_s, u"Half an hour"_s, u"#today"_s, u"This morning"_s,
                         u"#this_7_days"_s, u"Monday"_s, u"#this_month"_s, u"Early March"_s,
                         u"#earlier"_s, u"February"_s};
        // The items arrive out of order: the dateless one comes first, yet today's group leads.
        // Within "earlier" the order of arrival is kept, so "No date" stays ahead of "Last year".
        QTest::newRow("dateless under earlier") << QJsonArray{
            notificationJson(u"a"_s, u"No date"_s, std::nullopt),
            notificationJson(u"b"_s, u"Today"_s, QDateTime(fixedNow.date(), QTime(9, 0))),
            notificationJson(u"c"_s, u"Last year"_s, fixedNow.addYears(-1)),
        } << QStringList{u"#today"_s, u"Today"_s, u"#earlier"_s, u"No date"_s, u"Last year"_s};
    }
    void groupsAsShown()
    {
        QFETCH(QJsonArray, items);
        QFETCH(QStringList, rows);
        NotificationWorld world;
        QVERIFY(world.ready());
        world.office.on("GET", u"notification/paging"_s, FakeResponse::envelope(pageJson(items, 1, 1)));
        Notifications *page = world.openLoaded();
        QCOMPARE(shownRows(page), translatedRows(rows));
        QCOMPARE(page->state()->phase(), ScreenState::Phase::content);
        // One page of one: no room kept for a next page.
        QVERIFY(!page->showsEndRow());
    }

    void firstShowAsksForPageOneOfTwenty()
    {
        NotificationWorld world;
        QVERIFY(world.ready());
        world.office.on("GET", u"notification/paging"_s, threePages);
        Notifications *page = world.openLoaded();
        // The whole query is compared below, so a change in the page size or in the order of the
        // parameters fails here.
        const QList<RecordedRequest> asked = world.office.requests("GET", u"notification/paging"_s);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().query, QByteArray("page=1&count=20"));
        // 20 notifications and their one heading.
        QCOMPARE(page->model()->rowCount(), 21);
        // Page 1 of 3 keeps room at the end for a next page, but progress shows there only while a
        // page is being asked for.
        QVERIFY(page->showsEndRow());
        QVERIFY(!page->showsProgress());
    }

    // A page appended to the group on show inserts its 20 rows, one run, and redraws none.
    void nextPageInsertsItsRowsOnly()
    {
        NotificationWorld world;
        QVERIFY(world.ready());
        world.office.on("GET", u"notification/paging"_s, threePages);
        Notifications *page = world.openLoaded();
        // The spies are made after the first page has loaded, so they count the changes of the
        // next page alone.
        QSignalSpy inserted(page->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(page->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(page->model(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(page->model(), &QAbstractItemModel::rowsRemoved);
        QCoro::waitFor(page->pages()->next());
        QCOMPARE(page->pages()->page(), 2);
        QCOMPARE(inserted.size(), 1);
        // Arguments 1 and 2 of rowsInserted are the first and last new row. Row 0 is the heading
        // and rows 1 to 20 are page 1, so page 2 takes rows 21 to 40.
        QCOMPARE(inserted.first().at(1).toInt(), 21);
        QCOMPARE(inserted.first().at(2).toInt(), 40);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(removed.size(), 0);
        QCOMPARE(page->rowWidgets().size(), 41);
    }

    // Scrolled to the end twice while page 2 is on its way: one request, then page 3 in order,
    // then nothing past the last page.
    void endOfListAsksOnePageAtATime()
    {
        NotificationWorld world;
        QVERIFY(world.ready());
        world.office.on("GET", u"notification/paging"_s, threePages);
        Notifications *page = world.openLoaded();
        // From here the answer is kept back until release(), which leaves time to look at the page
        // while its request is still on the way.
        world.office.hold("GET", u"notification/paging"_s);
        QScrollBar *bar = page->refreshArea()->verticalScrollBar();
        // Until the rows are laid out the scroll range is 0, and setting the bar to its maximum
        // would move nothing and so ask for nothing.
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, kelmtest::peerTimeout);
        bar->setValue(bar->maximum());
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        QVERIFY(page->showsProgress());
        // The bar has to leave the end and come back: setting it to the value it already has sends
        // no signal, and the second arrival would not be tested.
        bar->setValue(0);
        bar->setValue(bar->maximum());
        QVERIFY(page->pages()->isLoadingMore());
        // Settling first lets a wrongly sent second request reach the office's record before the
        // pages are counted.
        QVERIFY(world.office.settle());
        QCOMPARE(askedPages(world.office), (QList<int>{1, 2}));
        QVERIFY(world.office.release());
        QTRY_COMPARE_WITH_TIMEOUT(page->pages()->page(), 2, kelmtest::peerTimeout);
        QVERIFY(!page->showsProgress());

        QCoro::waitFor(page->pages()->next());
        QCOMPARE(page->pages()->page(), 3);
        QVERIFY(!page->showsEndRow());
        // The page after the last: next() has to finish without a request. Had it asked, the
        // office would have answered with 20 more rows, making 81 in place of the 61 checked
        // below.
        QCoro::waitFor(page->pages()->next());
        QVERIFY(world.office.settle());
        QCOMPARE(askedPages(world.office), (QList<int>{1, 2, 3}));
        QCOMPARE(page->model()->rowCount(), 61);
    }

    void failedPageIsAskedAgain()
    {
        NotificationWorld world;
        QVERIFY(world.ready());
        world.office.on("GET", u"notification/paging"_s, threePages);
        Notifications *page = world.openLoaded();
        // Replaces the answer only after page 1 has loaded, so the failure falls on page 2.
        world.office.on("GET", u"notification/paging"_s, FakeResponse::error(u"Сервер завгүй"_s));
        QCoro::waitFor(page->pages()->next());
        // The page number moves on only with a page that came, so the next call asks for page 2
        // again and not for page 3.
        QCOMPARE(page->pages()->page(), 1);
        QCOMPARE(page->model()->rowCount(), 21);
        QVERIFY(!page->showsProgress());
        // The rows stay; the failure is told over them.
        QCOMPARE(page->state()->phase(), ScreenState::Phase::content);

        world.office.on("GET", u"notification/paging"_s, threePages);
        QCoro::waitFor(page->pages()->next());
        QCOMPARE(page->pages()->page(), 2);
        // The second 2 is the repeat after the failure.
        QCOMPARE(askedPages(world.office), (QList<int>{1, 2, 2}));
        QCOMPARE(page->model()->rowCount(), 41);
    }

    // A refresh while a next page is on its way: the list is page 1 alone, and the late
    // page lands nowhere.
    void refreshDropsTheNextPageOnItsWay()
    {
        NotificationWorld world;
        QVERIFY(world.ready());
        world.office.on("GET", u"notification/paging"_s, threePages);
        Notifications *page = world.openLoaded();
        world.office.hold("GET", u"notification/paging"_s);
        // Started without waiting, because its answer is held and waiting here would block the
        // test.
        detached(page->pages()->next(), page);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        // The refresh runs to its end while page 2 is still held, so page 2 arrives after the list
        // has been filled anew.
        QCoro::waitFor(page->refreshArea()->refreshed());
        QVERIFY(world.office.release());
        QVERIFY(world.office.settle());
        // A dropped page gives no signal to wait for, so some time passes here for a wrongly kept
        // one to show itself as extra rows.
        kelmtest::letTimerTicksPass(50ms, 4);
        QCOMPARE(page->model()->rowCount(), 21);
        QCOMPARE(page->pages()->page(), 1);
        QVERIFY(!page->pages()->isLoadingMore());
    }

    // Tries all three ways a request could start, the first show, a refresh and a next page,
    // without signing in. The refresh and the next page must still finish, or the waits would not
    // return.
    void signedOutAsksNothing()
    {
        NotificationWorld world;
        QVERIFY(world.ready());
        world.office.on("GET", u"notification/paging"_s, threePages);
        Notifications *page = world.open();
        QCOMPARE(page->state()->phase(), ScreenState::Phase::empty);
        QCoro::waitFor(page->refreshArea()->refreshed());
        QCoro::waitFor(page->pages()->next());
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("GET", u"notification/paging"_s).isEmpty());
        QCOMPARE(page->state()->phase(), ScreenState::Phase::empty);
    }

    // An expired sign-in is told on the page; the program does not sign in again by itself.
    void expiredSignInIsShown()
    {
        NotificationWorld world;
        QVERIFY(world.ready());
        world.office.on("GET", u"notification/paging"_s, FakeResponse::raw(401));
        // Not openLoaded(): no rows ever come here, and its wait would last until the timeout.
        world.signIn();
        Notifications *page = world.open();
        QTRY_COMPARE_WITH_TIMEOUT(page->state()->phase(), ScreenState::Phase::error, kelmtest::peerTimeout);
        QVERIFY(!page->state()->errorText().isEmpty());
        // The checks that follow are for requests that must not come: no new token is asked for,
        // and the refused page is not asked again.
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("POST", u"token"_s).isEmpty());
        QCOMPARE(world.office.requests("GET", u"notification/paging"_s).size(), 1);
    }

    // An unread notification is marked read once and a read one not at all. The sheet leads on for
    // types 2 and 3 with a route; an empty route, or type 0 even with a route, leads nowhere.
    void detailSheet_data()
    {
        QTest::addColumn<bool>("isRead");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("readRequests");
        QTest::addColumn<bool>("follows");
        QTest::newRow("unread payment") << false << u"sale-7"_s << 2 << 1 << true;
        QTest::newRow("read order") << true << u"sale-7"_s << 3 << 0 << true;
        QTest::newRow("unread, no route") << false << QString() << 1 << 1 << false;
        QTest::newRow("read, no kind") << true << u"sale-7"_s << 0 << 0 << false;
    }
    void detailSheet()
    {
        QFETCH(bool, isRead);
        QFETCH(QString, route);
        QFETCH(int, type);
        QFETCH(int, readRequests);
        QFETCH(bool, follows);
        NotificationWorld world;
        QVERIFY(world.ready());
        // 40 and 41 days back puts both in "earlier", the group named in the row lookup below. The
        // second notification is there so that a change touching more than the tapped row is
        // noticed.
        const QJsonArray items{notificationJson(u"n1"_s, u"Paid"_s, fixedNow.addDays(-40), isRead, route, type),
                               notificationJson(u"n2"_s, u"Other"_s, fixedNow.addDays(-41))};
        world.office.on("GET", u"notification/paging"_s, FakeResponse::envelope(pageJson(items, 1, 1)));
        world.office.on("GET", u"notification/update/read"_s, FakeResponse::envelope());
        Notifications *page = world.openLoaded();
        QSignalSpy changed(page->model(), &QAbstractItemModel::dataChanged);
        DefaultTile *tile = tileOf(page, u"Paid"_s);
        QVERIFY(tile);
        // On its text: the date line under it takes its own taps.
        QVERIFY(kelmtest::tap(tile->titleText()));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ListSheet *>(world.navigator->top()), kelmtest::peerTimeout);
        QWidget *sheet = world.navigator->top();
        QCOMPARE(sheet->objectName(), u"notificationModal"_s);
        // Needed most for the rows expecting no request, where counting at once would pass before
        // a wrong one had been sent.
        QVERIFY(world.office.settle());
        const QList<RecordedRequest> reads = world.office.requests("GET", u"notification/update/read"_s);
        QCOMPARE(reads.size(), readRequests);
        if (readRequests > 0) {
            QCOMPARE(reads.first().query, QByteArray("id=n1"));
            // Its row alone turns read.
            QCOMPARE(changed.size(), 1);
            // A row's key is its group's heading and its id, joined by a line break and '='. The
            // heading is the plain translation here, not the upper-cased one on show.
            const QModelIndex row = page->model()->index(page->model()->rowOf(u"%1\n=n1"_s.arg(Lang::get(u"earlier"_s))), 0);
            QCOMPARE(changed.first().at(0).toModelIndex(), row);
            QVERIFY(row.data(NotificationRowsModel::IsReadRole).toBool());
        } else {
            QCOMPARE(changed.size(), 0);
        }

        auto *more = sheet->findChild<NextButton *>();
        QVERIFY(more);
        // The button is there and takes the tap in every case; only what follows differs.
        QVERIFY(kelmtest::tap(more));
        if (follows) {
            // The sale the route names is asked for.
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ManagerMemberSaleDetail *>(world.navigator->top()),
                                     kelmtest::peerTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"member/sale/get"_s).size(), 1,
                                      kelmtest::peerTimeout);
            QCOMPARE(world.office.requests("GET", u"member/sale/get"_s).first().queryValue(u"id"_s), route);
        } else {
            // With nowhere to go, the tap must leave the same sheet on top.
            QVERIFY(world.office.settle());
            QCOMPARE(world.navigator->top(), sheet);
        }
    }

    // The date line opens out to the full date and back, for its own notification only.
    void dateLineOpensOut()
    {
        NotificationWorld world;
        QVERIFY(world.ready());
        const QJsonArray items{notificationJson(u"n1"_s, u"First"_s, QDateTime(QDate(2026, 1, 5), QTime(9, 30))),
                               notificationJson(u"n2"_s, u"Second"_s, fixedNow.addSecs(-7200))};
        world.office.on("GET", u"notification/paging"_s, FakeResponse::envelope(pageJson(items, 1, 1)));
        Notifications *page = world.openLoaded();
        // Finds the tile afresh at each call, so a row widget replaced after a tap is not read
        // through an old pointer.
        const auto dateOf = [page](const QString &content) { return tileOf(page, content)->hintText()->text(); };
        // 7200 seconds before noon is 10:00, so the short form reads 2 hours and the opened one
        // 10:00:00.
        QCOMPARE(dateOf(u"Second"_s), Lang::getDynamic(u"any_hours_ago"_s, u"2"_s));
        QVERIFY(kelmtest::tap(tileOf(page, u"Second"_s)->hintText()));
        QTRY_COMPARE_WITH_TIMEOUT(dateOf(u"Second"_s), u"2026.03.18 10:00:00"_s, kelmtest::peerTimeout);
        // This one was not tapped: a date from January is already written out in full.
        QCOMPARE(dateOf(u"First"_s), u"2026.01.05 09:30:00"_s);
        QVERIFY(kelmtest::tap(tileOf(page, u"Second"_s)->hintText()));
        QTRY_COMPARE_WITH_TIMEOUT(dateOf(u"Second"_s), Lang::getDynamic(u"any_hours_ago"_s, u"2"_s),
                                  kelmtest::peerTimeout);
    }
};

// The moc include below belongs with this: a Q_OBJECT class defined in a .cpp file needs its
// generated code included there, after the class.
KELM_TEST(TestNotifications)
#include "tst_notifications.moc"
