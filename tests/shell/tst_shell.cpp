// The root shell: what it shows first (no internet, splash, pairing, pages), the pages and
// bottom bar of the app mode, and the back key.

#include "components/bottomBars/veltraneBottomBar/veltraneBottomBar.h"
#include "components/bottomBars/veltraneBottomBar/veltraneBottomBarItem.h"
#include "components/buttons/button.h"
#include "core/appSettings.h"
#include "core/connectivity.h"
#include "core/navigator.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "my_app.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "shell/pageFactory.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/noInternet/noInternet.h"

#include <QCoroTask>
#include <QLineEdit>
#include <QPointer>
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
    QVERIFY(kelmtest::tap(bar->items().at(index)));
}

Product cartProduct()
{
    Product product;
    product.id = u"p-1"_s;
    product.name = u"Latte"_s;
    return product;
}

// A change of the app's state, as the pages' test names it.
void changeShellInput(const QString &change)
{
    DataProvider *provider = DataProvider::current();
    if (change == u"cart"_s) {
        provider->addMemberSaleItem(cartProduct());
        provider->notifyCartAdd();
        provider->addMemberSaleItem(cartProduct());
        provider->removeMemberSaleItem(cartProduct());
    } else if (change == u"sale"_s) {
        provider->initSale();
        provider->setMemberSaleId(u"s-1"_s);
    } else if (change == u"language"_s) {
        setCurrentLanguageCode(u"en"_s);
    } else if (change == u"member"_s) {
        provider->setMember(owner(false));
    } else if (change == u"owner"_s) {
        provider->setMember(owner(true));
    } else if (change == u"mode"_s) {
        QCoro::waitFor(DeviceHub::current()->changeAppMode(AppMode::waiter));
    }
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
        // Held apart from the top route: the kiosk's menu, which the office does not serve, may
        // put its error over the shell at any time.
        QPointer<MyApp> shell = s.shell();
        QVERIFY(shell);
        // The first check has not answered yet.
        QCOMPARE(s.showing(), MyApp::Showing::noInternet);
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::splash, kelmtest::peerTimeout);
        // A new device: the stored user mode became the kiosk, which has no role yet.
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::qrScreen, kelmtest::peerTimeout);
        QCOMPARE(Utils::appMode(), AppMode::kiosk);

        s.office.on("POST", u"device/members"_s,
                    FakeResponse::envelope(kelmtest::membersJson({BranchMemberType::kiosk})));
        QCoro::waitFor(DeviceHub::current()->reqMembers());
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
        // Going home runs the start-up again, which loads the kiosk's dine-in branch.
        QCoro::waitFor(Utils::routeHome());
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::splash, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
        // Going home built a new shell.
        shell = s.shell();
        QVERIFY(shell);
        QCOMPARE(shell->pageKinds(), QList<PageKind>{PageKind::menuWidget});
        QCOMPARE(Utils::selectedOrderType(), OrderType::restaurant);
        QVERIFY(!shell->bottomBar()->isVisible());

        Connectivity::instance().report(ConnectionKind::none);
        QCOMPARE(s.showing(), MyApp::Showing::noInternet);
        Connectivity::instance().report(ConnectionKind::wifi);
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
    }

    // "Retry" runs the real check whatever the system says; while it runs a spinner stands in
    // for the button.
    void retryLeavesTheNoInternetScreen()
    {
        Shell s;
        Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::business));
        s.start();
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
        Connectivity::instance().report(ConnectionKind::none);
        auto *screen = qobject_cast<NoInternet *>(s.shell()->screen());
        QVERIFY(screen);
        QVERIFY(kelmtest::tap(screen->retryButton()));
        QVERIFY(screen->isBusy());
        QVERIFY(!screen->retryButton()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
    }

    void ownerPagesAndBar()
    {
        Shell s;
        // A stored business mode starts as the user mode, which never asks for pairing.
        Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::business));
        s.start();
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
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

    // Pages are made again only when the inputs of their list change: everything else leaves
    // them, and what the user typed there, as they are.
    void pagesAreMadeOnlyForTheirInputs_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("pagesMade");
        QTest::addColumn<QStringList>("pages");
        const QStringList userPages = {u"HomeNew"_s, u"Notifications"_s, u"Settings"_s};
        QTest::newRow("cart taps") << u"cart"_s << 0 << userPages;
        QTest::newRow("a new sale") << u"sale"_s << 0 << userPages;
        QTest::newRow("a new language") << u"language"_s << 0 << userPages;
        QTest::newRow("a member without a business") << u"member"_s << 0 << userPages;
        QTest::newRow("a member with a business")
            << u"owner"_s << 5
            << QStringList{u"HomeNew"_s, u"RestaurantWidget"_s, u"ReportWidgetV2"_s, u"Notifications"_s,
                           u"Settings"_s};
        QTest::newRow("the app mode") << u"mode"_s << 1 << QStringList{u"ManagerWidget"_s};
    }

    void pagesAreMadeOnlyForTheirInputs()
    {
        QFETCH(QString, change);
        QFETCH(int, pagesMade);
        Shell s;
        Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::business));
        s.start();
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
        // The waiter's role, so that the waiter mode shows its page rather than the pairing.
        s.office.on("POST", u"device/members"_s,
                    FakeResponse::envelope(kelmtest::membersJson({BranchMemberType::waiter})));
        QCoro::waitFor(DeviceHub::current()->reqMembers());
        const QPointer<QWidget> page = s.shell()->page(0);
        const QPointer<QLineEdit> field = new QLineEdit(page);
        field->show();
        QTest::keyClicks(field, u"Latte x2"_s);
        const int before = createdPageCount();

        changeShellInput(change);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(createdPageCount() - before, pagesMade);
        QStringList pages;
        for (PageKind kind : s.shell()->pageKinds()) {
            pages.append(pageName(kind));
        }
        QTEST(pages, "pages");
        QCOMPARE(s.showing(), MyApp::Showing::pages);
        if (pagesMade == 0) {
            QCOMPARE(s.shell()->page(0), page.data());
            QVERIFY(field);
            QCOMPARE(field->text(), u"Latte x2"_s);
        }
        setCurrentLanguageCode(u"mn"_s);
    }

    void backKey()
    {
        Shell s;
        Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::business));
        s.start();
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
        tap(s.shell()->bottomBar(), 2);
        QTest::keyClick(s.shell(), Qt::Key_Escape);
        QCOMPARE(selectedPageIndex(), 0);
        QCOMPARE(Navigator::root()->depth(), 1);

        // On the first page it asks; "no" keeps the program open.
        QTest::keyClick(s.shell(), Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::root()->depth(), 2, kelmtest::peerTimeout);
        Navigator::root()->pop(u"no"_s);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::root()->depth(), 1, kelmtest::peerTimeout);
        QVERIFY(s.shell());
    }
};

KELM_TEST(TestShell)
#include "tst_shell.moc"
