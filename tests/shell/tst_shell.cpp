// The root shell: what it shows first (no internet, splash, pairing, pages), the pages and
// bottom bar of the app mode, and the back key.

#include "components/bottomBars/veltraneBottomBar/veltraneBottomBar.h"
#include "components/bottomBars/veltraneBottomBar/veltraneBottomBarItem.h"
#include "core/connectivity.h"
#include "core/navigator.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "my_app.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"
#include "widgets/noInternet/noInternet.h"
#include "components/buttons/button.h"

#include <QCoroTask>
#include <QStackedWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using Shell = kelmtest::ScreenFixture;

namespace {

Member owner(bool hasMaster)
{
    Member member;
    member.id = u"m-owner"_s;
    member.name = u"Анар"_s;
    member.hasMaster = hasMaster;
    return member;
}

void tap(VeltraneBottomBar *bar, int index)
{
    QTest::mouseClick(bar->items().at(index), Qt::LeftButton);
}

}  // namespace

class TestShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsByPrecedence()
    {
        Shell s;
        s.office.on("GET", u"branch"_s, FakeResponse::envelope(kelmtest::branchJson(u"b-1"_s, false)));
        s.start();
        // The first check has not answered yet.
        QCOMPARE(s.shell()->showing(), MyApp::Showing::noInternet);
        QTRY_COMPARE(s.shell()->showing(), MyApp::Showing::splash);
        // A new device: the stored user mode became the kiosk, which has no role yet.
        QTRY_COMPARE(s.shell()->showing(), MyApp::Showing::qrScreen);
        QCOMPARE(Utils::appMode(), AppMode::kiosk);

        s.office.on("POST", u"device/members"_s,
                    FakeResponse::envelope(kelmtest::membersJson({BranchMemberType::kiosk})));
        QCoro::waitFor(DeviceHub::current()->reqMembers());
        QTRY_COMPARE(s.shell()->showing(), MyApp::Showing::pages);
        // Going home runs the start-up again, which loads the kiosk's dine-in branch.
        QCoro::waitFor(Utils::routeHome());
        QTRY_COMPARE(s.shell()->showing(), MyApp::Showing::splash);
        QTRY_COMPARE(s.shell()->showing(), MyApp::Showing::pages);
        QCOMPARE(s.shell()->pageKinds(), QList<PageKind>{PageKind::menuWidget});
        QCOMPARE(Utils::selectedOrderType(), OrderType::restaurant);
        QVERIFY(!s.shell()->bottomBar()->isVisible());

        Connectivity::instance().report(ConnectionKind::none);
        QCOMPARE(s.shell()->showing(), MyApp::Showing::noInternet);
        Connectivity::instance().report(ConnectionKind::wifi);
        QTRY_COMPARE(s.shell()->showing(), MyApp::Showing::pages);
    }

    // "Retry" runs the real check whatever the system says; while it runs a spinner stands in
    // for the button.
    void retryLeavesTheNoInternetScreen()
    {
        Shell s;
        Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::business));
        s.start();
        QTRY_COMPARE(s.shell()->showing(), MyApp::Showing::pages);
        Connectivity::instance().report(ConnectionKind::none);
        auto *screen = qobject_cast<NoInternet *>(s.shell()->screen());
        QVERIFY(screen);
        QTest::mouseClick(screen->retryButton(), Qt::LeftButton);
        QVERIFY(screen->isBusy());
        QVERIFY(!screen->retryButton()->isVisible());
        QTRY_COMPARE(s.shell()->showing(), MyApp::Showing::pages);
    }

    void ownerPagesAndBar()
    {
        Shell s;
        // A stored business mode starts as the user mode, which never asks for pairing.
        Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::business));
        s.start();
        QTRY_COMPARE(s.shell()->showing(), MyApp::Showing::pages);
        QCOMPARE(Utils::appMode(), AppMode::user);
        QCOMPARE(s.shell()->pageKinds().size(), 3);
        VeltraneBottomBar *bar = s.shell()->bottomBar();
        QCOMPARE(bar->items().size(), 3);

        DataProvider::current()->setMember(owner(true));
        QCOMPARE(s.shell()->pageKinds().size(), 5);
        QCOMPARE(bar->items().size(), 5);
        tap(bar, 4);
        QCOMPARE(selectedPageIndex(), 4);
        QCOMPARE(s.shell()->screen()->findChild<QStackedWidget *>()->currentIndex(), 4);

        // Five pages down to three while the fifth showed: back to the first.
        DataProvider::current()->setMember(owner(false));
        QCOMPARE(s.shell()->pageKinds().size(), 3);
        QCOMPARE(selectedPageIndex(), 0);
    }

    void backKey()
    {
        Shell s;
        Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::business));
        s.start();
        QTRY_COMPARE(s.shell()->showing(), MyApp::Showing::pages);
        tap(s.shell()->bottomBar(), 2);
        QTest::keyClick(s.shell(), Qt::Key_Escape);
        QCOMPARE(selectedPageIndex(), 0);
        QCOMPARE(Navigator::root()->depth(), 1);

        // On the first page it asks; "no" keeps the program open.
        QTest::keyClick(s.shell(), Qt::Key_Escape);
        QTRY_COMPARE(Navigator::root()->depth(), 2);
        Navigator::root()->pop(u"no"_s);
        QTRY_COMPARE(Navigator::root()->depth(), 1);
        QVERIFY(s.shell());
    }
};

KELM_TEST(TestShell)
#include "tst_shell.moc"
