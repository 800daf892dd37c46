// The manager's home against the fake back office: which tiles show in which mode and for
// which branch, hours and order kinds saved with the whole branch and brought back when
// refused, the unlink that logs out only after every role is unbound, and the owner's branch
// view that registers the device as the branch's manager.

#include "managerWorld.h"

#include "components/appBars/restaurantsAppBar.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/loadingDialog.h"
#include "components/modals/listSheet.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "models/member.h"
#include "providers/themeChanger.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/manager/managerTiles.h"
#include "widgets/manager/managerTilesModel.h"
#include "widgets/manager/managerWidget.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using managerTest::ManagerWorld;

// Apart from the tile table, which is checked alone from a ManagerTileContext, the tests open a
// real ManagerWidget in a ManagerWorld, act on it by taps and keys, and compare what the fake
// office recorded with what the page then shows. Refusals are set on the office before the act
// that meets them. Saves and loads finish later on the event loop, so waits bounded by peerTimeout
// come before the checks that depend on them. Tiles are looked up by id at the moment of use,
// since a pointer kept from before may belong to a tile that has been replaced.
Q_DECLARE_METATYPE(ManagerTileContext)

namespace {

// Every tile of the table but those named.
QStringList allBut(const QStringList &hidden)
{
    // The ids keep the table's order, and QCOMPARE on string lists heeds order, so a row built
    // with this also checks the order of the tiles. An id in `hidden` that the table does not hold
    // is passed over without a word.
    QStringList ids;
    for (const ManagerTile &tile : managerTiles::table()) {
        if (!hidden.contains(tile.id)) {
            ids.append(tile.id);
        }
    }
    return ids;
}

void tapTile(ManagerWidget *home, const QString &id)
{
    // A missing tile and a tile of another class both come out as null here, and the failure names
    // the id. By default a failed QVERIFY returns from this helper only: the calling test is
    // marked as failed but goes on to its next line.
    auto *tile = qobject_cast<DefaultTile *>(home->tile(id));
    QVERIFY2(tile, qPrintable(id));
    QVERIFY(kelmtest::tapTile(tile));
}

void openGroup(ManagerWidget *home, const QString &id)
{
    auto *group = qobject_cast<DefaultTileGrouped *>(home->tile(id));
    QVERIFY2(group, qPrintable(id));
    group->setExpanded(true);
    // The group is looked up again on each poll instead of reusing `group`, so the wait holds even
    // if expanding it makes the page build a new one. The first half of the condition keeps a
    // moment without the tile from being a null dereference.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<DefaultTileGrouped *>(home->tile(id))
                                 && qobject_cast<DefaultTileGrouped *>(home->tile(id))->isExpanded(),
                             kelmtest::peerTimeout);
}

// Takes the last text label among the tile's descendants; for an hours tile that is the range,
// such as "10:00-20:00". A missing tile or one without labels gives an empty string, so a waiting
// comparison can poll through such a moment.
QString trailingOf(ManagerWidget *home, const QString &id)
{
    QWidget *tile = home->tile(id);
    const QList<MyText *> texts = tile ? tile->findChildren<MyText *>() : QList<MyText *>();
    return texts.isEmpty() ? QString() : texts.last()->text();
}

}  // namespace

// A slot ending in _data fills the rows for the test of the same name, which runs once for each
// row. A test that needs a ManagerWorld makes its own as a local, and the exact request counts
// below rely on starting from a fresh one.
class TestManagerWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tilesShownByModeViewAndBranch_data()
    {
        QTest::addColumn<ManagerTileContext>("context");
        QTest::addColumn<QStringList>("shown");
        // These lists name what a row expects to be hidden, and they overlap: time_balance stands
        // in both `flagged` and `staff`, menu_plan and the two order hours in both `flagged` and
        // `managing`. allBut only asks whether an id is contained, so naming one twice does no
        // harm.
        const QStringList flagged{u"time_balance"_s, u"menu_plan"_s, u"pickupTime"_s, u"deliveryTime"_s};
        const QStringList staff{u"human_resources"_s, u"workers"_s, u"workplace"_s, u"time_balance"_s,
                                u"time_registration"_s};
        const QStringList managing{u"settings"_s, u"product"_s, u"menu_plan"_s, u"open_or_close_hour"_s,
                                   u"isPickup"_s, u"pickupTime"_s, u"isDelivery"_s, u"deliveryTime"_s,
                                   u"report"_s, u"sales_product"_s, u"sales_revenue"_s};
        const QStringList device{u"inventory"_s, u"dark_mode"_s, u"change_language"_s, u"unlink"_s, u"copyright"_s};
        QTest::newRow("manager, every flag")
            << ManagerTileContext{AppMode::manager, false, BranchMemberType::manager, true, true, true, true}
            << allBut({});
        // The last four values of the context are the branch's flags. With all of them off just
        // the four flagged tiles go, and the switches isPickup and isDelivery stay, or the kinds
        // could not be turned on again from here.
        QTest::newRow("manager, no flag")
            << ManagerTileContext{AppMode::manager, false, BranchMemberType::manager, false, false, false, false}
            << allBut(flagged);
        // Only the third flag is on and pickupTime is the one flagged tile left. In the last row
        // only the first is on and time_balance is left. The second and fourth stand for menu_plan
        // and deliveryTime.
        QTest::newRow("manager, pickup only")
            << ManagerTileContext{AppMode::manager, false, BranchMemberType::manager, false, false, true, false}
            << allBut({u"time_balance"_s, u"menu_plan"_s, u"deliveryTime"_s});
        // Every flag is on, so what is missing here is hidden by the mode and not by the branch.
        QTest::newRow("waiter") << ManagerTileContext{AppMode::waiter, false, BranchMemberType::waiter, true, true, true, true}
                                << allBut(staff + managing);
        QTest::newRow("branch view")
            << ManagerTileContext{AppMode::business, true, BranchMemberType::manager, false, true, false, true}
            << allBut(device + QStringList{u"time_balance"_s, u"pickupTime"_s});
        // The mode is waiter again, yet the staff and managing tiles show, less those whose flag
        // is off: the branch view outweighs the device's own mode. It hides the device's tiles
        // just as it does from business mode.
        QTest::newRow("branch view from a waiter station")
            << ManagerTileContext{AppMode::waiter, true, BranchMemberType::manager, true, false, false, false}
            << allBut(device + QStringList{u"menu_plan"_s, u"pickupTime"_s, u"deliveryTime"_s});
    }

    void tilesShownByModeViewAndBranch()
    {
        QFETCH(ManagerTileContext, context);
        QFETCH(QStringList, shown);
        QCOMPARE(managerTiles::shownIds(context), shown);
    }

    // A PC restarted in the manager's role makes its pages under the splash, before the device's
    // roles are read: the page loads the role's branch once they are known, whether they arrive
    // before it is first shown or after, and never asks for a branch of no id.
    void branchFollowsRolesReadAfterThePageWasMade_data()
    {
        QTest::addColumn<bool>("rolesBeforeShown");
        QTest::newRow("roles read under the splash") << true;
        QTest::newRow("roles read after the page shows") << false;
    }

    void branchFollowsRolesReadAfterThePageWasMade()
    {
        QFETCH(bool, rolesBeforeShown);
        ManagerWorld world(AppMode::manager);
        // The roles are emptied before the page is made, so its constructor finds none.
        world.setMembers({});
        const QPointer<ManagerWidget> home = new ManagerWidget({}, *world.provider, *world.deviceHub, *world.theme);
        // Lets the event loop run while the page exists but is not shown. A branch asked for too
        // early would be recorded in this time and caught by the loop over the GET requests below.
        QTest::qWait(50);
        if (rolesBeforeShown) {
            world.setMembers({BranchMemberType::manager});
        }
        world.navigator->replaceAll(home);
        if (!rolesBeforeShown) {
            // The first load must end by itself while no role is known. Only then do the roles
            // arrive, so the branch can come from nothing but the page's answer to that change.
            QTRY_VERIFY_WITH_TIMEOUT(!home->pull()->isRefreshing(), kelmtest::peerTimeout);
            world.setMembers({BranchMemberType::manager});
        }
        QTRY_VERIFY_WITH_TIMEOUT(home->branch().has_value(), kelmtest::peerTimeout);
        QCOMPARE(home->branch()->id, u"b-1"_s);
        QCOMPARE(home->appBar()->titleText()->text(), u"ТӨВ САЛБАР"_s);
        // Goes through every branch request since the world was made, not just the last one, so an
        // early request with an empty or missing id fails even when a right one followed it.
        for (const kelmtest::RecordedRequest &request : world.office.requests("GET", u"branch"_s)) {
            QCOMPARE(request.queryValue(u"id"_s), u"b-1"_s);
        }
        QTRY_VERIFY_WITH_TIMEOUT(Member::isLoggedIn(), kelmtest::peerTimeout);
    }

    // The page shows the table's rows for its branch: groups hold their tiles, folded at first.
    void pageShowsTheTableRows()
    {
        ManagerWorld world(AppMode::waiter);
        world.branch({{u"isPickup"_s, false}});
        ManagerWidget *home = world.open();
        QVERIFY(home);
        QStringList rows;
        for (const ManagerTileRow &row : home->tiles()->records()) {
            rows.append(row.tile.id);
        }
        // The records are the page's top rows only. A tile held by a group, such as "paid" further
        // down, is not among them and is reached through tile(id).
        QCOMPARE(rows, (QStringList{u"sale"_s, u"vip_sale"_s, u"inventory"_s, u"order"_s, u"dark_mode"_s,
                                    u"change_language"_s, u"unlink"_s, u"logout"_s, u"copyright"_s}));
        // The waiter's home names every tile in the interface language.
        const auto titleOf = [home](const QString &id) {
            auto *tile = qobject_cast<DefaultTile *>(home->tile(id));
            return tile ? tile->titleText()->text() : u"(no tile)"_s;
        };
        QCOMPARE(titleOf(u"dark_mode"_s), u"Харанхуй горим"_s);
        QCOMPARE(titleOf(u"unlink"_s), u"Төхөөрөмжийг салгах"_s);
        QCOMPARE(home->appBar()->titleText()->text(), u"ТӨВ САЛБАР"_s);
        QVERIFY(!qobject_cast<DefaultTileGrouped *>(home->tile(u"order"_s))->isExpanded());
        QVERIFY(home->appBar()->findChild<QWidget *>(u"btn-manager-maximize"_s) == nullptr);
        QVERIFY(home->appBar()->findChild<QWidget *>(u"btn-manager-members"_s) == nullptr);
        // The group opened stays open when the page is drawn again.
        openGroup(home, u"order"_s);
        home->pull()->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!home->pull()->isRefreshing(), kelmtest::peerTimeout);
        QVERIFY(qobject_cast<DefaultTileGrouped *>(home->tile(u"order"_s))->isExpanded());
        QVERIFY(home->tile(u"paid"_s));
    }

    void hoursSavedWithTheWholeBranch_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("stored") << false;
        QTest::newRow("refused") << true;
    }

    void hoursSavedWithTheWholeBranch()
    {
        QFETCH(bool, refused);
        ManagerWorld world;
        ManagerWidget *home = world.open();
        QVERIFY(home);
        // Renamed meanwhile on the back office: only the pair is taken from the answer.
        world.branch({{u"name"_s, u"Өөр нэр"_s}});
        // The refusal is set after the page has loaded its branch, so the old hours are known and
        // there is something to go back to.
        if (refused) {
            world.office.on("PUT", u"branch"_s, FakeResponse::error(u"Эрх хүрэхгүй"_s));
        }
        openGroup(home, u"settings"_s);
        QCOMPARE(trailingOf(home, u"pickupTime"_s), u"10:00-20:00"_s);
        tapTile(home, u"pickupTime"_s);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ListSheet *>(world.navigator->top()), kelmtest::peerTimeout);
        auto *open = world.navigator->top()->findChild<MyTextField *>(u"openHour"_s);
        auto *close = world.navigator->top()->findChild<MyTextField *>(u"closeHour"_s);
        // Selecting all first makes the typed digits replace the old hour instead of adding to it.
        // Only digits are typed: "0830" goes out as "08:30:00" in the request and shows as "08:30"
        // on the tile.
        open->selectAll();
        QTest::keyClicks(open, u"0830"_s);
        close->selectAll();
        QTest::keyClicks(close, u"2200"_s);
        QVERIFY(kelmtest::tap(world.navigator->top()->findChild<NextButton *>()));

        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"branch"_s).size(), 1, kelmtest::peerTimeout);
        const kelmtest::RecordedRequest put = world.office.requests("PUT", u"branch"_s).first();
        // The query names the pair being changed while the body carries the whole branch. The
        // count of 22 keys fails when a key is added to the body or dropped from it, so it has to
        // be changed together with the record.
        QCOMPARE(put.query, "field=pickupTimes");
        const QJsonObject body = put.json().toObject();
        QCOMPARE(body.size(), 22);
        QCOMPARE(body.value(u"pickupOpenHour"_s).toString(), u"08:30:00"_s);
        QCOMPARE(body.value(u"pickupClosedHour"_s).toString(), u"22:00:00"_s);
        // The general opening hour was not touched and must go along with its old value: the two
        // pairs of hours are separate fields.
        QCOMPARE(body.value(u"openHour"_s).toString(), u"09:00:00"_s);
        QVERIFY(!body.contains(u"isCalcBalance"_s));
        if (refused) {
            QTRY_COMPARE_WITH_TIMEOUT(world.overlayText(), u"Эрх хүрэхгүй"_s, kelmtest::peerTimeout);
            // The tile's text and the page's branch are checked apart, since either could keep the
            // refused hours while the other went back. The hour in the branch is a duration from
            // midnight, so 10:00 equals hours(10).
            QCOMPARE(trailingOf(home, u"pickupTime"_s), u"10:00-20:00"_s);
            QCOMPARE(home->branch()->pickupOpenHour, std::chrono::hours(10));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(trailingOf(home, u"pickupTime"_s), u"08:30-22:00"_s, kelmtest::peerTimeout);
            // The office had another name by the time of the save. The page still holding the old
            // one shows that the answer did not replace its whole branch.
            QCOMPARE(home->branch()->name, u"Төв салбар"_s);
            QCOMPARE(world.owners.branch(u"b-1"_s)[u"pickupOpenHour"_s].toString(), u"08:30:00"_s);
        }
    }

    void dismissedHoursSendNothing()
    {
        ManagerWorld world;
        ManagerWidget *home = world.open();
        QVERIFY(home);
        openGroup(home, u"settings"_s);
        tapTile(home, u"open_or_close_hour"_s);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ListSheet *>(world.navigator->top()), kelmtest::peerTimeout);
        QVERIFY(world.navigator->pop());
        // Waiting until the page is on top again lets the closing of the sheet run its course.
        // Counting straight after pop() could find zero requests only because it looked too early.
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), home, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("PUT", u"branch"_s).size(), 0);
    }

    // Pickup switched off hides its hours; a refusal brings switch and hours back.
    void orderKindSwitch_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("stored") << false;
        QTest::newRow("refused") << true;
    }

    void orderKindSwitch()
    {
        QFETCH(bool, refused);
        ManagerWorld world;
        ManagerWidget *home = world.open();
        QVERIFY(home);
        if (refused) {
            world.office.on("PUT", u"branch"_s, FakeResponse::error(u"Алдаа"_s));
        }
        openGroup(home, u"settings"_s);
        QVERIFY(home->tile(u"pickupTime"_s));
        auto *toggle = home->tile(u"isPickup"_s)->findChild<MySwitch *>();
        QVERIFY(kelmtest::tap(toggle));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"branch"_s).size(), 1, kelmtest::peerTimeout);
        const kelmtest::RecordedRequest put = world.office.requests("PUT", u"branch"_s).first();
        QCOMPARE(put.query, "field=isPickup");
        // The default is true, the opposite of what is expected, so a missing key or a value that
        // is not a boolean fails instead of passing for false. The check of the stored branch
        // below does the same.
        QCOMPARE(put.json().toObject().value(u"isPickup"_s).toBool(true), false);
        // Taken after the save has been sent, so it is the switch shown while the answer is
        // awaited. The QPointer turns null if that switch is deleted, which is how the refused
        // case notices a group built anew.
        const QPointer<MySwitch> shown = home->tile(u"isPickup"_s)->findChild<MySwitch *>();
        if (refused) {
            // The switch is searched for again on each poll, so this waits for the value to come
            // back whichever object shows it. Whether it is the same object is checked separately
            // below.
            QTRY_VERIFY_WITH_TIMEOUT(home->tile(u"isPickup"_s)->findChild<MySwitch *>()->value(), kelmtest::peerTimeout);
            QVERIFY(home->tile(u"pickupTime"_s));
            QVERIFY(home->branch()->isPickup);
            // Set back on the switch there was: the group is not made anew.
            QVERIFY(shown);
            QCOMPARE(home->tile(u"isPickup"_s)->findChild<MySwitch *>(), shown.data());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!home->tile(u"pickupTime"_s), kelmtest::peerTimeout);
            QVERIFY(!home->branch()->isPickup);
            QVERIFY(!world.owners.branch(u"b-1"_s)[u"isPickup"_s].toBool(true));
        }
    }

    // A theme change sets the dark-mode switch and the red titles on the tiles there are.
    void themeChangeKeepsTheTiles()
    {
        ManagerWorld world;
        ManagerWidget *home = world.open();
        QVERIFY(home);
        // QPointers turn null when their tile is deleted, so the later checks tell a tile that was
        // updated from one that was replaced.
        const QPointer<QWidget> darkMode = home->tile(u"dark_mode"_s);
        const QPointer<QWidget> unlink = home->tile(u"unlink"_s);
        QVERIFY(darkMode && unlink);
        // The theme's colours follow this world's changer, as the program's do its own.
        Theme::instance().follow(world.theme);
        // The theme is a singleton and outlives this test, while the changer belongs to the world.
        // The guard lets go of it on every way out, a failed check included. It is declared after
        // the world and so runs before the world is destroyed.
        const auto unfollow = qScopeGuard([] { Theme::instance().follow(nullptr); });
        // Reads the colour at the time of each call, so the same lambda serves before and after a
        // change. The cast is unchecked and relies on the unlink tile being a DefaultTile.
        const auto red = [&unlink] { return static_cast<DefaultTile *>(unlink.data())->titleText()->textColor(); };
        const QColor before = red();
        // The starting theme is read and not assumed, so the test holds whether the world begins
        // dark or light.
        const bool wasDark = world.theme->isDark();
        world.theme->toggleTheme();
        QCOMPARE(world.theme->isDark(), !wasDark);
        QTRY_COMPARE_WITH_TIMEOUT(darkMode->findChild<MySwitch *>()->value(), !wasDark, kelmtest::peerTimeout);
        QVERIFY(darkMode && unlink);
        QCOMPARE(home->tile(u"dark_mode"_s), darkMode.data());
        // The red that reads on the new card: another one than on the old card.
        QVERIFY(red() != before);
        world.theme->toggleTheme();
        QTRY_COMPARE_WITH_TIMEOUT(darkMode->findChild<MySwitch *>()->value(), wasDark, kelmtest::peerTimeout);
        // Toggling back must give exactly the first red, so the colour is chosen from the theme
        // and does not drift with each change.
        QCOMPARE(red(), before);
    }

    void unlinkLogsOutAfterEveryRole_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("refused");  // which update is refused; -1 none
        // The number of unbinding requests expected for the device's two roles: none after "no",
        // both when each is accepted, and one when the first is refused, because the chain stops
        // there and the second role is never asked for.
        QTest::addColumn<int>("updates");
        QTest::newRow("no") << false << -1 << 0;
        QTest::newRow("all unbound") << true << -1 << 2;
        QTest::newRow("first refused") << true << 0 << 1;
    }

    void unlinkLogsOutAfterEveryRole()
    {
        QFETCH(bool, yes);
        QFETCH(int, refused);
        QFETCH(int, updates);
        ManagerWorld world;
        world.setMembers({BranchMemberType::manager, BranchMemberType::waiter});
        if (refused >= 0) {
            // One answer for each role, given out in order. With `refused` 0 the first becomes an
            // error and the second stays an acceptance, so a page that wrongly went on would show
            // up as a second request.
            QList<FakeResponse> answers(2, FakeResponse::envelope());
            answers[refused] = FakeResponse::error(u"Эрх олдсонгүй"_s);
            world.office.on("PUT", u"branch/member"_s, kelmtest::sequence(answers));
        }
        ManagerWidget *home = world.open();
        QVERIFY(home);
        QVERIFY(home->appBar()->findChild<QWidget *>(u"btn-manager-members"_s));
        // The login must be complete first: the refused case checks that it is still there at the
        // end, and the unbinding requests are expected to carry its token.
        QTRY_VERIFY_WITH_TIMEOUT(Member::isLoggedIn(), kelmtest::peerTimeout);
        tapTile(home, u"unlink"_s);
        QTRY_VERIFY_WITH_TIMEOUT(world.dialog(), kelmtest::peerTimeout);
        QVERIFY(world.topTexts().contains(u"АНХААР"_s));
        // Once both roles are unbound the office has none to give for this device. The empty list
        // is set only now because opening the page and logging in came before and needed the
        // roles.
        if (yes && refused < 0) {
            world.office.on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray()));
        }
        world.answer(yes);
        if (!yes) {
            QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), home, kelmtest::peerTimeout);
        } else if (refused >= 0) {
            QTRY_COMPARE_WITH_TIMEOUT(world.overlayText(), u"Эрх олдсонгүй"_s, kelmtest::peerTimeout);
            // A refusal leaves the login in place, so the owner of the device can try again.
            QVERIFY(Member::isLoggedIn());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(Utils::appMode(), AppMode::kiosk, kelmtest::peerTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(!qobject_cast<ManagerWidget *>(world.navigator->top()), kelmtest::peerTimeout);
        }
        const QList<kelmtest::RecordedRequest> puts = world.office.requests("PUT", u"branch/member"_s);
        QCOMPARE(puts.size(), updates);
        for (const kelmtest::RecordedRequest &put : puts) {
            QCOMPARE(put.query, "field=deviceId");
            // The default "absent" tells an empty text from a missing key or a null: the device is
            // unbound by sending deviceId as "", and leaving the key out would not pass.
            QCOMPARE(put.json().toObject().value(u"deviceId"_s).toString(u"absent"_s), QString());
            // Each request still bears the manager's token. Logging out before the last of them
            // would lose it, which is why the logout has to wait.
            QCOMPARE(put.header("Authorization"), "Bearer manager-token");
            if (refused < 0) {
                QCOMPARE(world.owners.member(put.json()[u"id"_s].toString())[u"deviceId"_s].toString(u"absent"_s),
                         QString());
            }
        }
    }

    // The owner's branch view registers this device as the branch's manager every time it
    // opens; the back office refuses anyone but the business's owner, and the overlay says so.
    void branchViewRegistersTheDevice_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::newRow("owner") << true;
        QTest::newRow("not the owner") << false;
    }

    void branchViewRegistersTheDevice()
    {
        QFETCH(bool, owner);
        ManagerWorld world(AppMode::business);
        world.branch({{u"id"_s, u"b-9"_s}});
        // The back office's answer to whether the caller owns the business, fixed for this row.
        // The flag is captured by value, so the callback does not hang on a local of the test.
        world.owners.setCaller([owner](const kelmtest::RecordedRequest &) { return std::optional(owner); });
        // The id d-7 is the one that must come back as deviceId in the registration, which shows
        // that it was read from this answer.
        world.office.on("GET", u"device"_s, FakeResponse::envelope(QJsonObject{
            {u"id"_s, u"d-7"_s}, {u"name"_s, u"OWNER-PC"_s}, {u"userName"_s, u""_s}, {u"branchName"_s, u""_s},
            {u"auth"_s, u""_s}, {u"code"_s, u"code-7"_s},
            {u"platform"_s, 3}, {u"hasSpeaker"_s, false}, {u"useSearch"_s, false}, {u"newOrderSpeaker"_s, false}}));
        ManagerWidget *home = world.open({.showBackButton = true, .branchId = u"b-9"_s, .isBranchView = true});
        QVERIFY(home);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"branch/member"_s).size(), 1, kelmtest::peerTimeout);
        const QJsonObject member = world.office.requests("POST", u"branch/member"_s).first().json().toObject();
        QCOMPARE(member.value(u"branchId"_s).toString(), u"b-9"_s);
        QCOMPARE(member.value(u"deviceId"_s).toString(), u"d-7"_s);
        QCOMPARE(member.value(u"memberType"_s).toInt(), enumIndex(BranchMemberType::manager));
        // The page loads the viewed branch again once the device is its manager.
        QTRY_VERIFY_WITH_TIMEOUT(world.office.requests("GET", u"branch"_s).size() >= 2 && !home->pull()->isRefreshing(),
                                 kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("GET", u"branch"_s).last().query, "id=b-9");
        if (owner) {
            QCOMPARE(world.owners.members(u"b-9"_s).size(), 1);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(world.overlayText(), u"Зөвхөн байгууллагын эзэмшигч эрх олгоно"_s,
                                      kelmtest::peerTimeout);
        }
        // One tile from each side of the branch view: the device's own tiles are gone although the
        // device has just become a manager, and the staff tiles are there.
        QVERIFY(!home->tile(u"unlink"_s) && !home->tile(u"inventory"_s) && home->tile(u"human_resources"_s));
        QVERIFY(home->appBar()->findChild<QWidget *>(u"btn-manager-maximize"_s) == nullptr);
    }
};

// The class has Q_OBJECT in a source file, so the moc output has to be included below it, where
// the class is already complete.
KELM_TEST(TestManagerWidget)
#include "tst_managerWidget.moc"
