// The kitchen screen against the fake back office and its hub: the new-order chime, the tabs
// and their fetches, the app bar's controls, unlinking the device, and a hub that was refused
// at first.

#include "chefScreenWorld.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/speedDialButton.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/device.h"
#include "my_app.h"
#include "providers/chefHub.h"
#include "providers/themeChanger.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/chef/chefOrderGrid.h"
#include "widgets/chef/chefOrderWidget.h"
#include "widgets/chef/chefWidget.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using chefScreenTest::ChefScreenWorld;
using kelmtest::FakeResponse;

// Lets a test data column hold a list of roles, which QFETCH reads back by type.
Q_DECLARE_METATYPE(QList<BranchMemberType>)

namespace {

const QString newOrderSound = u"assets/audios/others/newOrder.wav"_s;

// The dial is opened first, then the choice is tapped by its place: paid is 0, ready is 1 and any
// other status is taken as completed, 2. A failed QVERIFY in here marks the test as failed but
// returns from this helper only, so the calling test goes on to its next line.
void chooseTab(ChefWidget *screen, OrderStatus status)
{
    const int index = status == OrderStatus::paid ? 0 : status == OrderStatus::ready ? 1 : 2;
    QVERIFY(kelmtest::tap(screen->speedDial()->button()));
    QVERIFY(kelmtest::tap(screen->speedDial()->choices().at(index)));
}

// Looks the control up by object name at the moment of the call and gives null when the bar has
// none. The tests use that null to check that a control is not offered, and ask again after each
// tap that may change the bar.
QWidget *chefAction(ChefWidget *screen, const QString &name)
{
    return screen->appBar()->findChild<QWidget *>(name);
}

}  // namespace

// Each test prepares its world first (roles, device record, answers) and opens the screen after
// that, because the start-up refresh reads them. From then on it acts as a cook would, through
// taps, pulls and pushed orders, and looks at the grid, the app bar, the sounds played and the
// requests recorded.
class TestChefWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chimesWhenThePaidListGrows_data()
    {
        QTest::addColumn<int>("before");  // paid orders the hub holds when the screen opens
        QTest::addColumn<QList<int>>("pushes");
        QTest::addColumn<bool>("speaker");
        QTest::addColumn<bool>("deviceKnown");
        QTest::addColumn<int>("chimes");
        // Opening on three waiting orders is silent: the first grid has nothing before it to have
        // grown from.
        QTest::newRow("first grid") << 3 << QList<int>{} << true << true << 0;
        QTest::newRow("3 to 4") << 3 << QList<int>{4} << true << true << 1;
        // Each push is compared with the one before it: 3 to 4 and then 4 to 6 chime once each,
        // however many orders were added.
        QTest::newRow("each growth") << 3 << QList<int>{4, 6} << true << true << 2;
        QTest::newRow("4 to 3") << 4 << QList<int>{3} << true << true << 0;
        // The push brings three orders with other numbers, yet stays silent: what counts is the
        // size of the list, not which orders are in it.
        QTest::newRow("unchanged count") << 3 << QList<int>{3} << true << true << 0;
        QTest::newRow("speaker off") << 3 << QList<int>{4} << false << true << 0;
        // The speaker is on in the record, but the request for the record fails. With no record to
        // say so, the screen stays silent.
        QTest::newRow("no device record") << 3 << QList<int>{4} << true << false << 0;
    }

    void chimesWhenThePaidListGrows()
    {
        QFETCH(int, before);
        QFETCH(QList<int>, pushes);
        QFETCH(bool, speaker);
        QFETCH(bool, deviceKnown);
        QFETCH(int, chimes);
        ChefScreenWorld world;
        QVERIFY(world.ready());
        world.deviceRecord(speaker, !deviceKnown);
        world.paidOrders(before);
        // Fills the hub before the screen exists, so the first grid already holds these orders.
        // Otherwise their arrival could itself be taken for growth.
        const MyResult fetched = QCoro::waitFor(world.chefHub->reqOrders(OrderStatus::paid));
        QVERIFY(fetched.status);
        ChefWidget *screen = world.open();
        QVERIFY(screen);
        // A failed "device/detail" leaves the screen without a device record, and the screen still
        // opens.
        QCOMPARE(screen->device().has_value(), deviceKnown);
        QCOMPARE(screen->grid()->orders().size(), before);

        QString prefix = u"A"_s;
        for (const int count : pushes) {
            world.pushPaid(count, prefix);
            // Waits for the first order's number, not for the size: in the 3 to 3 case the size is
            // right before the push has arrived.
            QTRY_COMPARE_WITH_TIMEOUT(screen->grid()->orders().value(0).no, prefix + u"1"_s, kelmtest::peerTimeout);
            QCOMPARE(screen->grid()->orders().size(), count);
            // The next push gets the next letter, A1 and then B1, so the wait above cannot be
            // satisfied by the orders of the push before.
            prefix[0] = QChar(prefix.at(0).unicode() + 1);
        }
        QCOMPARE(world.played.count(newOrderSound), chimes);
    }

    // The comparison is with the last grid shown, whatever its tab.
    void readyWithOneThenPaidWithTwoChimes()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        world.paidOrders(2);
        world.answerOrders(OrderStatus::ready, FakeResponse::envelope(chefScreenTest::orderRows(1, u"R"_s)));
        // Puts the two paid orders into the hub, so the screen opens with a grid of two.
        QVERIFY(QCoro::waitFor(world.chefHub->reqOrders(OrderStatus::paid)).status);
        ChefWidget *screen = world.open();
        QVERIFY(screen);

        chooseTab(screen, OrderStatus::ready);
        QTRY_COMPARE_WITH_TIMEOUT(screen->grid()->orders().value(0).no, u"R1"_s, kelmtest::peerTimeout);
        QCOMPARE(screen->appBar()->titleText()->text(), Lang::get(u"ready"_s));
        // Going from two paid orders to one ready order is a smaller grid, so there is no chime
        // yet.
        QVERIFY(world.played.isEmpty());

        chooseTab(screen, OrderStatus::paid);
        QCOMPARE(screen->grid()->orders().size(), 2);
        // The grid went from one ready order to two paid ones and chimed once, though no new paid
        // order came in. Comparing the whole list also shows that no other sound was played.
        QCOMPARE(world.played, QStringList{newOrderSound});
    }

    void tabsFetchTheirOrders_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("ready") << enumIndex(OrderStatus::ready);
        QTest::newRow("completed") << enumIndex(OrderStatus::completed);
    }

    void tabsFetchTheirOrders()
    {
        QFETCH(int, status);
        const auto tab = static_cast<OrderStatus>(status);
        ChefScreenWorld world;
        QVERIFY(world.ready());
        world.answerOrders(tab, FakeResponse::envelope(chefScreenTest::orderRows(2, u"T"_s)));
        ChefWidget *screen = world.open();
        QVERIFY(screen);

        chooseTab(screen, tab);
        QCOMPARE(screen->appBar()->titleText()->text(), Lang::get(enumName(tab)));
        QTRY_COMPARE_WITH_TIMEOUT(screen->grid()->orders().size(), 2, kelmtest::peerTimeout);
        // Opening the screen may have asked for orders too, so the latest request is the one that
        // belongs to the tab.
        const QByteArray query = world.office.requests("GET", u"chef/orders"_s).last().query;
        // The kitchen screen asks for the signed-in chef's own orders with isAll=false, where the
        // branch view sends isAll=true.
        QCOMPARE(query, "chefId=m-chef&orderStatus=" + QByteArray::number(status) + "&isAll=false");
        QCOMPARE(screen->grid()->cards().first()->parentWidget(), screen->grid());
    }

    // A failed fetch is shown by the overlay and leaves the tab's last orders in the grid.
    void failedFetchKeepsTheShownOrders()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        world.answerOrders(OrderStatus::completed, FakeResponse::envelope(chefScreenTest::orderRows(2, u"C"_s)));
        ChefWidget *screen = world.open();
        QVERIFY(screen);
        chooseTab(screen, OrderStatus::completed);
        // The tab must hold two orders before the answer is changed, so that there is something to
        // keep when the next fetch fails.
        QTRY_COMPARE_WITH_TIMEOUT(screen->grid()->orders().size(), 2, kelmtest::peerTimeout);

        world.answerOrders(OrderStatus::completed, FakeResponse::error(u"Сервер завгүй"_s));
        screen->pull()->refresh();
        // Once the message is on the top route the failed fetch has been dealt with, so the grid
        // checked next is the one left after the failure.
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(u"Сервер завгүй"_s), kelmtest::peerTimeout);
        QCOMPARE(screen->grid()->orders().size(), 2);
        QCOMPARE(screen->grid()->orders().first().no, u"C1"_s);
    }

    void switchRoleNeedsTwoRoles_data()
    {
        QTest::addColumn<QList<BranchMemberType>>("roles");
        QTest::addColumn<bool>("offered");
        QTest::newRow("one role") << QList<BranchMemberType>{BranchMemberType::chef} << false;
        QTest::newRow("two roles") << QList<BranchMemberType>{BranchMemberType::chef, BranchMemberType::manager}
                                   << true;
    }

    void switchRoleNeedsTwoRoles()
    {
        QFETCH(QList<BranchMemberType>, roles);
        QFETCH(bool, offered);
        ChefScreenWorld world;
        QVERIFY(world.ready());
        // The roles are set before the screen is opened, so its app bar is built with them known.
        world.setMembers(kelmtest::membersJson(roles));
        ChefWidget *screen = world.open();
        QVERIFY(screen);
        QCOMPARE(chefAction(screen, u"btn-chefOrder-switchRole"_s) != nullptr, offered);
    }

    void fullScreenOnlyInChefMode_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<bool>("offered");
        QTest::newRow("chef") << AppMode::chef << true;
        QTest::newRow("manager") << AppMode::manager << false;
    }

    // The stored flag, not the window manager, is what is checked.
    void fullScreenOnlyInChefMode()
    {
        QFETCH(AppMode, mode);
        QFETCH(bool, offered);
        ChefScreenWorld world;
        QVERIFY(world.ready());
        // Both cases get the same two roles, so the app mode is the only thing that can decide
        // whether the button is there.
        world.setMembers(kelmtest::membersJson({BranchMemberType::chef, BranchMemberType::manager}));
        Utils::setAppMode(mode);
        ChefWidget *screen = world.open();
        QVERIFY(screen);
        // The screen starts out of full screen, so the way back must not be offered in either
        // mode.
        QVERIFY(!chefAction(screen, u"btn-chefOrder-minimize"_s));
        QWidget *maximize = chefAction(screen, u"btn-chefOrder-maximize"_s);
        QCOMPARE(maximize != nullptr, offered);
        // In manager mode the check ends here, as there is no button to tap.
        if (!maximize) {
            return;
        }
        QVERIFY(kelmtest::tap(maximize));
        QVERIFY(Device::isFullScreen());
        // The two controls take each other's place: after maximize the bar holds minimize, and
        // after minimize it holds maximize again. Each is looked up anew, since the earlier
        // pointer may belong to a button that was replaced.
        QVERIFY(chefAction(screen, u"btn-chefOrder-minimize"_s));
        QVERIFY(kelmtest::tap(chefAction(screen, u"btn-chefOrder-minimize"_s)));
        QVERIFY(!Device::isFullScreen());
        QVERIFY(chefAction(screen, u"btn-chefOrder-maximize"_s));
    }

    void themeToggles()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        ChefWidget *screen = world.open();
        QVERIFY(screen);
        // The starting theme is read, not assumed, so the test holds whichever one the world
        // begins with. The second tap brings it back.
        const bool dark = world.theme->isDark();
        QVERIFY(kelmtest::tap(chefAction(screen, u"btn-chefOrder-theme"_s)));
        QCOMPARE(world.theme->isDark(), !dark);
        QVERIFY(kelmtest::tap(chefAction(screen, u"btn-chefOrder-theme"_s)));
        QCOMPARE(world.theme->isDark(), dark);
    }

    void restartGoesHome()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        ChefWidget *screen = world.open();
        QVERIFY(screen);
        QVERIFY(kelmtest::tap(chefAction(screen, u"btn-chefOrder-restart"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(world.dialog(), kelmtest::peerTimeout);
        QVERIFY(world.topTexts().contains(Lang::get(u"reboot_the_system"_s)));
        world.answer(true);
        // The restart stays within the program: a yes in the dialog puts the MyApp shell on top in
        // place of the kitchen screen.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MyApp *>(world.navigator->top()), kelmtest::peerTimeout);
    }

    void unlinkClearsEveryRoleBeforeTheLogOut_data()
    {
        QTest::addColumn<int>("refused");  // which update the back office refuses; -1 none
        QTest::addColumn<int>("updates");
        QTest::newRow("all accepted") << -1 << 3;
        // The first role is cleared and the second refused, which makes 2 updates: the third role
        // must not be tried after a refusal.
        QTest::newRow("second refused") << 1 << 2;
    }

    void unlinkClearsEveryRoleBeforeTheLogOut()
    {
        QFETCH(int, refused);
        QFETCH(int, updates);
        ChefScreenWorld world;
        QVERIFY(world.ready());
        world.setMembers(kelmtest::membersJson(
            {BranchMemberType::chef, BranchMemberType::manager, BranchMemberType::waiter}));
        QList<FakeResponse> answers(3, FakeResponse::envelope());
        if (refused >= 0) {
            answers[refused] = FakeResponse::error(u"Эрх олдсонгүй"_s);
        }
        // The answers are given in turn, one for each update, so refused = 1 hits the second PUT.
        world.office.on("PUT", u"branch/member"_s, kelmtest::sequence(answers));
        ChefWidget *screen = world.open();
        QVERIFY(screen);

        QWidget *logout = screen->appBar()->findChild<QWidget *>(u"btn-chefOrder-logout"_s);
        // A plain tap is not enough to unlink: the button is held until the warning dialog is
        // there.
        QVERIFY(kelmtest::longPress(logout, [&] { return world.dialog() != nullptr; }));
        QVERIFY(world.topTexts().contains(u"АНХААР"_s));
        if (refused < 0) {
            // Unlinked, the device has no roles left at the back office.
            world.office.on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray()));
        }
        world.answer(true);

        if (refused >= 0) {
            // A refusal ends with the back office's own message on the top route. Waiting for it
            // makes sure the flow has stopped before the updates are counted.
            QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(u"Эрх олдсонгүй"_s), kelmtest::peerTimeout);
        } else {
            // Signed out, the device serves customers again (its kiosk home may sign in at
            // once, so the token itself proves nothing here).
            QTRY_COMPARE_WITH_TIMEOUT(Utils::appMode(), AppMode::kiosk, kelmtest::peerTimeout);
            // The mode changes before the sign-out has stored it: the flow ends when the shell
            // is back in place of the kitchen screen. Left running, it would go home in the
            // next test's window.
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MyApp *>(world.navigator->top()), kelmtest::peerTimeout);
        }
        const QList<kelmtest::RecordedRequest> puts = world.office.requests("PUT", u"branch/member"_s);
        QCOMPARE(puts.size(), updates);
        for (const kelmtest::RecordedRequest &put : puts) {
            QCOMPARE(put.query, "field=deviceId");
            // The field must be sent and be empty. The fallback "absent" makes a body without
            // deviceId fail here, where a plain toString() would give an empty text for both.
            QCOMPARE(put.json().toObject().value(u"deviceId"_s).toString(u"absent"_s), QString());
            // Sent while still signed in.
            QCOMPARE(put.header("Authorization"), "Bearer chef-token");
        }
        if (refused >= 0) {
            // A refusal half way leaves the device signed in and in chef mode, so the log-out
            // comes only after every role has been cleared.
            QCOMPARE(Utils::token(), u"chef-token"_s);
            QCOMPARE(Utils::appMode(), AppMode::chef);
        }
    }

    // A kitchen hub that could not connect when the screen opened is started again while the
    // screen shows, without anyone pulling.
    void refusedHubConnectsLater()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        world.paidOrders(2);
        world.fakeHub->refuseNegotiate(4);
        // Made without open() so that the retry interval can be set before the screen shows and
        // starts the hub.
        ChefWidget *screen = world.makeScreen();
        // Short, so that several refused attempts and the one that succeeds fit into the time the
        // waits below allow.
        screen->setHubRetryInterval(100ms);
        world.navigator->replaceAll(screen);
        QTRY_COMPARE_WITH_TIMEOUT(world.chefHub->stateName(), u"Connected"_s, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world.fakeHub->groupMembers(u"chefHub"_s, u"m-chef"_s).size(), 1,
                                  kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(screen->grid()->orders().size(), 2, kelmtest::peerTimeout);
        // The hub's state in the screen's language, and in the next one chosen: told once the
        // hub has answered the join, which can come after the orders.
        QTRY_VERIFY2_WITH_TIMEOUT(screen->appBar()->subTitleText()->text().endsWith(u": Холбогдсон"_s),
                                  qPrintable(screen->appBar()->subTitleText()->text()), kelmtest::peerTimeout);
        setCurrentLanguageCode(u"en"_s);
        const QString english = screen->appBar()->subTitleText()->text();
        // The language holds for the whole program, so it is set back before the check. If the
        // check came first and failed, it would return at once and leave the tests after it in
        // English.
        setCurrentLanguageCode(u"mn"_s);
        QVERIFY2(english.endsWith(u": Connected"_s), qPrintable(english));
    }

    // A kitchen PC started again in chef mode makes the screen under the splash, before the
    // device's roles are known: it starts (signs in, joins the hub) only once it shows.
    void startsWhenShownNotWhenMade()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        // No roles yet, as under the splash: a sign-in made now would have no chef to sign in as.
        world.setMembers(QJsonArray());
        world.paidOrders(2);
        ChefWidget *screen = world.makeScreen();
        // Proving that nothing happens needs some time to pass: a request sent too early gets 300
        // ms to reach the back office and be recorded.
        QTest::qWait(300);
        QVERIFY(world.office.requests("POST", u"token"_s).isEmpty());  // no sign-in as nobody
        QVERIFY(world.office.requests("GET", u"chef/orders"_s).isEmpty());
        QCOMPARE(world.chefHub->stateName(), u"Disconnected"_s);

        // The roles are known before the screen is shown, because showing it is what starts the
        // sign-in.
        world.setMembers(kelmtest::membersJson({BranchMemberType::chef}));
        world.navigator->replaceAll(screen);
        QTRY_COMPARE_WITH_TIMEOUT(world.fakeHub->groupMembers(u"chefHub"_s, u"m-chef"_s).size(), 1, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(screen->grid()->orders().size(), 2, kelmtest::peerTimeout);
        // The two orders could have come from a fetch alone. A third one that arrives by push
        // shows that the hub connection works as well.
        world.pushPaid(3);
        QTRY_COMPARE_WITH_TIMEOUT(screen->grid()->orders().size(), 3, kelmtest::peerTimeout);
    }

    // The app bar names the device's current role, also when the roles change after the
    // screen was made.
    void appBarNamesTheCurrentRole()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        ChefWidget *screen = world.open();
        QVERIFY(screen);
        // The subtitle is the role's name, a colon and the hub's state. Only its start is
        // compared, since the state can still change while the hub connects.
        QTRY_VERIFY_WITH_TIMEOUT(screen->appBar()->subTitleText()->text().startsWith(u"chef: "_s),
                                 kelmtest::peerTimeout);
        QJsonObject renamed = kelmtest::memberJson(BranchMemberType::chef);
        renamed[u"name"_s] = u"Тогооч Сараа"_s;
        // The screen is already open, so the new name can reach the bar only if the bar follows
        // changes of the roles.
        world.setMembers(QJsonArray{renamed});
        QTRY_VERIFY_WITH_TIMEOUT(screen->appBar()->subTitleText()->text().startsWith(u"Тогооч Сараа: "_s),
                                 kelmtest::peerTimeout);
    }
};

KELM_TEST(TestChefWidget)
#include "tst_chefWidget.moc"
