// The public business list against the fake back office: paging with de-duplication, search,
// answers that come too late, and opening a business by its number of branches, one after
// another.

#include "homeWorld.h"
#include "orderingWorld.h"

#include "components/lists/cardDelegate.h"
#include "components/modals/listSheet.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "components/appBars/searchAppBar.h"
#include "components/appBars/titledAppBar.h"
#include "components/buttons/myBackButton.h"
#include "components/screenState.h"
#include "core/detached.h"
#include "core/utils.h"
#include "models/masterPublic.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"
#include "widgets/masters/masters.h"
#include "widgets/menu/menuWidget.h"
#include "widgets/menu/products/productGrid.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using homeTest::HomeWorld;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace {

// The plus signs are replaced before QUrlQuery decodes the rest, since it leaves "+" as it is. A
// real plus arrives as %2B and is decoded afterwards, so it survives; "a+b%26c" comes out as "a
// b&c".
QString mastersQueryValue(const RecordedRequest &request, const QString &key)
{
    // Form-encoded: "+" is a blank.
    const QString query = QString::fromUtf8(request.query).replace(u'+', u' ');
    return QUrlQuery(query).queryItemValue(key, QUrl::FullyDecoded);
}

// Businesses "1" to "45", 20 a page, except that page 2 repeats the last one of page 1.
FakeResponse mastersPage(const RecordedRequest &request)
{
    // Page 1 holds 1 to 20, page 2 holds 20 to 39 and any other number gets 40 to 45. That makes
    // 46 rows sent for 45 businesses, number 20 being the one sent twice.
    const int page = mastersQueryValue(request, u"page"_s).toInt();
    const int first = page == 1 ? 1 : page == 2 ? 20 : 40;
    const int last = page == 1 ? 20 : page == 2 ? 39 : 45;
    QJsonArray items;
    for (int id = first; id <= last; ++id) {
        items.append(homeTest::publicMasterJson(QString::number(id)));
    }
    return FakeResponse::envelope(homeTest::publicPageJson(items, 45, page));
}

QStringList rowTitles(const Masters *masters)
{
    QStringList titles;
    for (const DefaultTile *row : masters->rows()) {
        titles.append(row->titleText()->text());
    }
    return titles;
}

// Both ends are included, and the wording must match the default name publicMasterJson gives a
// business without a name of its own.
QStringList businessTitles(int first, int last)
{
    QStringList titles;
    for (int id = first; id <= last; ++id) {
        titles.append(u"Business %1"_s.arg(id));
    }
    return titles;
}

Masters *openMasters(HomeWorld &world)
{
    auto *masters = new Masters(*world.provider);
    detached(world.navigator->push(masters), world.window.get());
    return masters;
}

// Taps the row titled `title` once it is laid out, the list's load has ended and nothing covers it.
bool tapRow(Masters *masters, const QString &title)
{
    // The row is looked up anew on each poll, because a load may replace the tiles between two
    // polls. After a successful wait `found` is therefore the tile from the last look, and after a
    // timeout nothing is tapped.
    DefaultTile *found = nullptr;
    const bool ready = QTest::qWaitFor([&] {
        const QList<DefaultTile *> rows = masters->rows();
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [&title](const DefaultTile *tile) {
            return tile->titleText()->text() == title;
        });
        found = row == rows.cend() ? nullptr : *row;
        return found && !masters->refreshArea()->isRefreshing() && !found->rowRect().isEmpty();
    }, kelmtest::peerTimeout);
    return ready && kelmtest::tapTile(found);
}

// The ordering screen on top, else null.
MenuWidget *menuOnTop(const HomeWorld &world)
{
    return qobject_cast<MenuWidget *>(world.navigator->top());
}

// The cast is not checked: it holds as long as the ordering screen's app bar is a TitledAppBar.
QString menuTitle(const MenuWidget *menu)
{
    return static_cast<const TitledAppBar *>(menu->appBar())->titleText()->text();
}

QStringList tileNames(const MenuWidget *menu)
{
    QStringList names;
    for (int i = 0; i < menu->grid()->tileCount(); ++i) {
        names.append(menu->grid()->product(i).name);
    }
    return names;
}

// Business "m-<key>" named `name` has one branch, "b-<key>", whose menu is named after the
// business and holds one dish, "<name> dish".
void serveBusinesses(kelmtest::FakeBackOffice &office, const QHash<QString, QString> &names)
{
    // QHash has no fixed order, so the businesses may be listed either way round; tests using this
    // find their row by title, not by position.
    QJsonArray masters;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        masters.append(homeTest::publicMasterJson(u"m-"_s + it.key(), it.value()));
    }
    office.on("GET", u"masters/paging"_s,
              FakeResponse::envelope(homeTest::publicPageJson(masters, int(masters.size()), 1)));
    office.on("GET", u"branches"_s, [](const RecordedRequest &request) {
        // The key travels inside the ids: "m-a" without its first two characters is "a", which
        // makes branch "b-a", and the menu handler below cuts "b-a" back to "a" to find the name
        // "Alpha".
        const QString key = mastersQueryValue(request, u"masterId"_s).mid(2);
        return FakeResponse::envelope(QJsonArray{kelmtest::branchJson(u"b-"_s + key, true)});
    });
    // The names are captured by value because the handler is called long after this function has
    // returned.
    office.on("GET", u"branch/menu"_s, [names](const RecordedRequest &request) {
        const QString name = names.value(mastersQueryValue(request, u"branchId"_s).mid(2));
        QJsonObject menu = orderingTest::menuJson(
            1, {orderingTest::menuProduct(u"p-"_s + name, name + u" dish"_s, u"g1"_s, u"c1"_s)});
        // toObject returns a copy, so the style with the new name has to be put back into the
        // menu.
        QJsonObject style = menu[u"style"_s].toObject();
        style.insert(u"name"_s, name);
        menu.insert(u"style"_s, style);
        return FakeResponse::envelope(menu);
    });
}

}  // namespace

class TestMasters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesWithoutDuplicates()
    {
        HomeWorld world;
        QVERIFY(world.ready());
        // The handler is registered before the list is opened, since opening it loads the first
        // page.
        world.office.on("GET", u"masters/paging"_s, mastersPage);
        Masters *masters = openMasters(world);
        QTRY_COMPARE_WITH_TIMEOUT(masters->rows().size(), 20, kelmtest::peerTimeout);
        QCoro::waitFor(masters->fetch());
        QCOMPARE(masters->page(), 2);
        // Page 2 sends 20 rows, but number 20 is already shown, so 39 rows remain and not 40.
        // Comparing titles also shows that the order is kept.
        QCOMPARE(rowTitles(masters), businessTitles(1, 39));
        QCoro::waitFor(masters->fetch());
        QCOMPARE(rowTitles(masters), businessTitles(1, 45));
        QCOMPARE(masters->page(), 3);

        // No page after the last: the last one is asked again and adds nothing.
        QCoro::waitFor(masters->fetch());
        QCOMPARE(masters->page(), 3);
        QCOMPARE(rowTitles(masters), businessTitles(1, 45));
        const QList<RecordedRequest> requests = world.office.requests("GET", u"masters/paging"_s);
        QStringList pages;
        for (const RecordedRequest &request : requests) {
            pages.append(mastersQueryValue(request, u"page"_s));
        }
        // The fourth fetch asks for page 3 again, not for a page 4 that the total of 45 rules out,
        // and its six known rows are dropped as duplicates.
        QCOMPARE(pages, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"3"_s}));
    }

    void newSearchStartsAgainEncoded()
    {
        HomeWorld world;
        QVERIFY(world.ready());
        world.office.on("GET", u"masters/paging"_s, [](const RecordedRequest &request) {
            const QString search = mastersQueryValue(request, u"search"_s);
            // Without a search the office serves the 45 businesses; with one it sends a single
            // business named after the decoded text, so the row's title shows what the office
            // understood.
            if (search.isEmpty()) {
                return mastersPage(request);
            }
            return FakeResponse::envelope(
                homeTest::publicPageJson({homeTest::publicMasterJson(u"found"_s, search)}, 1, 1));
        });
        Masters *masters = openMasters(world);
        QTRY_COMPARE_WITH_TIMEOUT(masters->rows().size(), 20, kelmtest::peerTimeout);
        // The list is moved to page 2 first, so that the later check for page 1 proves a new
        // search starts from the beginning.
        QCoro::waitFor(masters->fetch());
        QCOMPARE(masters->page(), 2);

        masters->searchBar()->field()->setFocus();
        // The characters arrive one by one, so searches for "a" and "a " go out before the full
        // text. The wait ends when the row of the last search stands alone.
        QTest::keyClicks(masters->searchBar()->field(), u"a b&c"_s);
        QTRY_COMPARE_WITH_TIMEOUT(rowTitles(masters), QStringList{u"a b&c"_s}, kelmtest::peerTimeout);
        QCOMPARE(masters->page(), 1);
        QCOMPARE(masters->searchText(), u"a b&c"_s);
        // Every keystroke asks anew, each on a connection of its own: the requests may arrive
        // in any order.
        QStringList queries;
        for (const RecordedRequest &request : world.office.requests("GET", u"masters/paging"_s)) {
            queries.append(QString::fromLatin1(request.query));
        }
        // The raw query is compared, as decoding would hide the form: the blank is sent as "+" and
        // the ampersand as %26. An ampersand sent as it is would end the search value at "a b".
        QVERIFY2(queries.contains(u"page=1&count=20&search=a+b%26c"_s), qPrintable(queries.join(u' ')));
    }

    void answerToAnOldSearchIsDropped()
    {
        HomeWorld world;
        QVERIFY(world.ready());
        // The handler captures this pointer by reference because the list is created after the
        // handler is registered. Until then it is null, which the handler checks for.
        QPointer<Masters> masters;
        // While the answer for "slow" is on its way, the user types "fast".
        world.office.on("GET", u"masters/paging"_s, [&masters](const RecordedRequest &request) {
            const QString search = mastersQueryValue(request, u"search"_s);
            if (search == u"slow"_s && masters) {
                // The newer search is started inside the handler, before the answer to "slow" is
                // returned. That answer therefore reaches a list that has moved on, whichever of
                // the two arrives first.
                masters->searchBar()->field()->setText(u"fast"_s);
                detached(masters->fetch(), masters.data());
            }
            const QString id = search.isEmpty() ? u"all"_s : search;
            return FakeResponse::envelope(homeTest::publicPageJson({homeTest::publicMasterJson(id, id)}, 1, 1));
        });
        masters = openMasters(world);
        QTRY_COMPARE_WITH_TIMEOUT(rowTitles(masters), QStringList{u"all"_s}, kelmtest::peerTimeout);
        masters->searchBar()->field()->setText(u"slow"_s);
        detached(masters->fetch(), masters.data());
        // The three requests are the opening one, "slow" and "fast". Waiting for the third makes
        // sure the newer search was really sent before the rows are judged.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"masters/paging"_s).size(), 3, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(rowTitles(masters), QStringList{u"fast"_s}, kelmtest::peerTimeout);
        // The answer to "slow" may still come in after "fast" is shown, so the rows are checked
        // again a little later; a list that took any answer would have changed by then.
        kelmtest::letTimerTicksPass(50ms, 4);
        QCOMPARE(rowTitles(masters), QStringList{u"fast"_s});
    }

    void opensABusiness_data()
    {
        QTest::addColumn<int>("branches");
        QTest::newRow("no branch") << 0;
        QTest::newRow("one branch") << 1;
        QTest::newRow("two branches") << 2;
    }
    void opensABusiness()
    {
        QFETCH(int, branches);
        HomeWorld world;
        QVERIFY(world.ready());
        world.office.on("GET", u"masters/paging"_s, FakeResponse::envelope(homeTest::publicPageJson(
                                                        {homeTest::publicMasterJson(u"m-1"_s)}, 1, 1)));
        QJsonArray list;
        for (int i = 1; i <= branches; ++i) {
            // The branches are numbered from 1, so the last id equals the number of branches:
            // "b-1" with one, "b-2" with two. The check at the end relies on it.
            QJsonObject branch = kelmtest::branchJson(u"b-%1"_s.arg(i), true);
            branch.insert(u"name"_s, u"Branch %1"_s.arg(i));
            list.append(branch);
        }
        world.office.on("GET", u"branches"_s, FakeResponse::envelope(list));
        Masters *masters = openMasters(world);
        QTRY_COMPARE_WITH_TIMEOUT(masters->rows().size(), 1, kelmtest::peerTimeout);
        // Tapped once the first load has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!masters->refreshArea()->isRefreshing(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tapTile(masters->rows().first()));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"branches"_s).size(), 1, kelmtest::peerTimeout);
        // The row's id must reach the request for branches, since the fixed answer would be the
        // same for any business.
        QCOMPARE(world.office.requests("GET", u"branches"_s).first().query, QByteArray("masterId=m-1"));
        if (branches == 0) {
            // Without a branch there is nothing to open. The test gives a wrong page time to
            // appear, then waits for the list to be on top, so a page that closes by itself is
            // allowed.
            kelmtest::letTimerTicksPass(50ms, 6);
            QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), masters, kelmtest::peerTimeout);
            return;
        }
        // With one branch the ordering screen opens directly; with two a sheet asks first. The
        // second row is tapped, as the first would not show that the choice counts.
        if (branches == 2) {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ListSheet *>(world.navigator->top()), kelmtest::peerTimeout);
            auto *list = world.navigator->top()->findChild<CardListView *>(u"branchesList"_s);
            QVERIFY(list);
            const QModelIndex second = list->model()->index(1, 0);
            QCOMPARE(second.data().toString(), u"Branch 2"_s);
            QVERIFY(kelmtest::tapCard(list, second));
        }
        QTRY_VERIFY_WITH_TIMEOUT(world.topMenu(), kelmtest::peerTimeout);
        QCOMPARE(world.topMenu()->branchId(), u"b-%1"_s.arg(branches));
        // An order begun from the business list is for pickup, whereas a scanned table link
        // selects the restaurant type.
        QCOMPARE(Utils::selectedOrderType(), OrderType::pickup);
    }

    // The user opens one business, goes back and opens another: its ordering screen never shows
    // the first one's name or dishes, not even while its own menu is on the way.
    void secondBusinessShowsItsOwnMenu()
    {
        HomeWorld world;
        QVERIFY(world.ready());
        serveBusinesses(world.office, {{u"a"_s, u"Alpha"_s}, {u"b"_s, u"Beta"_s}});
        Masters *masters = openMasters(world);
        QVERIFY(tapRow(masters, u"Alpha"_s));
        QTRY_VERIFY_WITH_TIMEOUT(menuOnTop(world) && menuTitle(menuOnTop(world)) == u"ALPHA"_s,
                                 kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(tileNames(menuOnTop(world)), QStringList{u"Alpha dish"_s},
                                  kelmtest::peerTimeout);
        // Going back by the screen's own button is part of the case: the second business is opened
        // after a first menu was loaded and left.
        QVERIFY(kelmtest::tap(menuOnTop(world)->appBar()->findChild<MyBackButton *>()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), masters, kelmtest::peerTimeout);

        // The held answer keeps the second menu on the way, so the loading state can be examined
        // for as long as needed. The first menu was served before this line and isn't affected.
        world.office.hold("GET", u"branch/menu"_s);
        QVERIFY(tapRow(masters, u"Beta"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(menuOnTop(world), kelmtest::peerTimeout);
        // The pointer is kept across the release, so the checks below also show that the same
        // screen fills in, and that it isn't replaced by another.
        MenuWidget *menu = menuOnTop(world);
        QCOMPARE(menu->branchId(), u"b-b"_s);
        // While its menu is held the screen has its branch but no title. "ALPHA" here would mean
        // that data of the first business had leaked into the second screen.
        QCOMPARE(menuTitle(menu), QString());
        QCOMPARE(menu->state()->phase(), ScreenState::Phase::loading);

        QVERIFY(world.office.release());
        QTRY_COMPARE_WITH_TIMEOUT(menuTitle(menu), u"BETA"_s, kelmtest::peerTimeout);
        QCOMPARE(tileNames(menu), QStringList{u"Beta dish"_s});
        QCOMPARE(menu->state()->phase(), ScreenState::Phase::content);
    }

    // A load that leaves no row says so: the failure with a retry that loads again, or the
    // empty placeholder; rows shown stay when a later page fails.
    void loadThatLeavesNoRow()
    {
        // Takes one list through four loads in turn: a failure with no rows, a retry that
        // succeeds, a failed later page and a search without a match. Each step starts from the
        // state the one before left.
        HomeWorld world;
        QVERIFY(world.ready());
        world.office.on("GET", u"masters/paging"_s, FakeResponse::error(u"Сервер завгүй"_s));
        Masters *masters = openMasters(world);
        QTRY_COMPARE_WITH_TIMEOUT(masters->state()->phase(), ScreenState::Phase::error, kelmtest::peerTimeout);
        QCOMPARE(masters->state()->errorText(), u"Сервер завгүй"_s);

        // The answer is changed before the retry is tapped, so the second load succeeds; the 20
        // rows show that the retry asks for page 1.
        world.office.on("GET", u"masters/paging"_s, mastersPage);
        QVERIFY(kelmtest::tap(masters->state()->retryButton()));
        QTRY_COMPARE_WITH_TIMEOUT(masters->rows().size(), 20, kelmtest::peerTimeout);
        QCOMPARE(masters->state()->phase(), ScreenState::Phase::content);

        world.office.on("GET", u"masters/paging"_s, FakeResponse::error(u"Сервер завгүй"_s));
        QCoro::waitFor(masters->fetch());
        // With rows on show a failed page must not switch the list to the error state, and the 20
        // rows stay.
        QCOMPARE(masters->state()->phase(), ScreenState::Phase::content);
        QCOMPARE(masters->rows().size(), 20);

        // An empty page with a total of 0 is a success, so the list must show its empty
        // placeholder and not the error, and the 20 rows of the earlier search must go.
        world.office.on("GET", u"masters/paging"_s,
                        FakeResponse::envelope(homeTest::publicPageJson({}, 0, 1)));
        masters->searchBar()->field()->setFocus();
        QTest::keyClicks(masters->searchBar()->field(), u"zzz"_s);
        QTRY_COMPARE_WITH_TIMEOUT(masters->state()->phase(), ScreenState::Phase::empty, kelmtest::peerTimeout);
        QVERIFY(masters->rows().isEmpty());
    }
};

KELM_TEST(TestMasters)
#include "tst_masters.moc"
