// What a screen reader finds on the landed screens: the splash, the no-internet screen, a
// dialog and the bottom bar, each text and button by its role and name, and a button pressed
// through the reader's action does what a tap does.

#include "components/bottomBars/veltraneBottomBar/veltraneBottomBar.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "core/appSettings.h"
#include "core/connectivity.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/preferences.h"
#include "localize/lang.h"
#include "my_app.h"
#include "support/accessibleLookup.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"
#include "widgets/splash/splashWidget.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::accessibleNames;
using kelmtest::findAccessible;
using kelmtest::pressAccessible;
using kelmtest::ScreenFixture;

namespace {

// Fails with the names that are there when `name` is not among them.
#define VERIFY_ACCESSIBLE(root, role, name)                                                \
    QVERIFY2(findAccessible(root, role, name),                                             \
             qPrintable(u"no \"%1\" among: %2"_s.arg(name, accessibleNames(root, role).join(u" | "))))

// A device that starts in the user mode shows its pages without pairing.
void startOnPages(ScreenFixture &s)
{
    // Has to be written before start(), because the stored mode decides what the program shows
    // first.
    Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::business));
    s.start();
}

}  // namespace

// The first three tests run the whole program in a ScreenFixture, the last one a bottom bar alone
// on a plain widget. Controls are looked up by role and name instead of by class, so a changed
// label or role fails here even when the screen looks the same.
class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splash()
    {
        ScreenFixture s;
        SplashWidget::setFinishPause(std::chrono::milliseconds(400));  // time to read it
        // Comes after the pause is set; otherwise the splash could give way to the next screen
        // before the lookups below are done.
        s.start();
        QWidget *window = s.window.get();
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::splash, kelmtest::peerTimeout);
        VERIFY_ACCESSIBLE(window, QAccessible::StaticText, u"kelm"_s);
        VERIFY_ACCESSIBLE(window, QAccessible::StaticText, u"v"_s + appVersionText());
        QVERIFY(findAccessible(window, QAccessible::ProgressBar, QString()));
        // Waited for, unlike the name and version above, as this line may appear only after the
        // splash has been up for a while.
        QTRY_VERIFY_WITH_TIMEOUT(findAccessible(window, QAccessible::StaticText, Lang::get(u"please_wait"_s)),
                                 kelmtest::peerTimeout);
    }

    void noInternetScreen()
    {
        ScreenFixture s;
        startOnPages(s);
        // The pages must be up first, so that the screen examined below is the result of the
        // report and not of the start.
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
        // Feeds the state in directly, without touching the machine's network. No event loop runs
        // between this call and the lookups, so the screen has to be switched by the time report()
        // returns.
        Connectivity::instance().report(ConnectionKind::none);
        QWidget *screen = s.shell()->screen();
        for (const QString &line : {Lang::get(u"no_internet_connection"_s), Lang::get(u"slow_or_no_internet"_s),
                                    Lang::get(u"check_internet_settings"_s)}) {
            VERIFY_ACCESSIBLE(screen, QAccessible::StaticText, line);
        }
        VERIFY_ACCESSIBLE(screen, QAccessible::Button, Lang::get(u"retry"_s));
        // The press may replace the screen, so `screen` is not used after it; only what the
        // program shows is checked.
        pressAccessible(findAccessible(screen, QAccessible::Button, Lang::get(u"retry"_s)));
        // The check runs whatever the system says, and finds the internet.
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
    }

    void dialog()
    {
        ScreenFixture s;
        startOnPages(s);
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
        QWidget *window = s.window.get();
        QString answer;
        const YesNoDialogOptions question{.title = u"Бараа"_s, .note = u"Устгах уу?"_s};
        // The callback writes to a local of this test, which is why the test waits for the answer
        // before it ends.
        detached(showYesNoDialog(question), window, [&](const QString &value) { answer = value; });
        QTRY_VERIFY_WITH_TIMEOUT(findAccessible(window, QAccessible::Dialog, u"Бараа"_s), kelmtest::peerTimeout);
        // Looked up a second time because the waiting macro only tests its expression and hands
        // nothing back.
        QAccessibleInterface *dialog = findAccessible(window, QAccessible::Dialog, u"Бараа"_s);
        // Narrows the search to the dialog's own widget, so a text or button of the page behind it
        // cannot pass for one of the dialog's.
        QWidget *card = qobject_cast<QWidget *>(dialog->object());
        VERIFY_ACCESSIBLE(card, QAccessible::StaticText, u"Устгах уу?"_s);
        // The buttons carry their labels in capitals and are found by exactly that name, so the
        // looked-up word is upper-cased too.
        VERIFY_ACCESSIBLE(card, QAccessible::Button, Lang::get(u"no"_s).toUpper());
        VERIFY_ACCESSIBLE(card, QAccessible::Button, Lang::get(u"yes"_s).toUpper());
        pressAccessible(findAccessible(card, QAccessible::Button, Lang::get(u"yes"_s).toUpper()));
        // The answer is the fixed word "yes", not the button's label, and so does not change with
        // the language.
        QTRY_COMPARE_WITH_TIMEOUT(answer, u"yes"_s, kelmtest::peerTimeout);
        // Searches the window afresh instead of asking `dialog`, whose widget may already be
        // destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(!findAccessible(window, QAccessible::Dialog, u"Бараа"_s), kelmtest::peerTimeout);
    }

    void bottomBarTabs()
    {
        QWidget page;
        page.resize(600, 400);
        // -1 is no tab's index, so the 0 expected at the end can only come from onTap.
        int tapped = -1;
        // Declared after `page`, its parent, so it is destroyed first and takes itself off the
        // parent's children. In the other order the page would delete an object that lives on the
        // stack. Icons and names belong together by position, so selectedIndex 1 selects the
        // second name.
        VeltraneBottomBar bar({.selectedIndex = 1,
                               .icons = {Icons::home, Icons::notifications},
                               .names = {u"Нүүр"_s, u"Мэдэгдэл"_s},
                               .onTap = [&](int index) { tapped = index; }},
                              &page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(findAccessible(&page, QAccessible::PageTabList, QString()));
        QAccessibleInterface *home = findAccessible(&page, QAccessible::PageTab, u"Нүүр"_s);
        QAccessibleInterface *news = findAccessible(&page, QAccessible::PageTab, u"Мэдэгдэл"_s);
        QVERIFY(home && news);
        // Both states are checked: a bar that reports every tab as selected, or none, would pass
        // only one of the two.
        QVERIFY(!home->state().selected);
        QVERIFY(news->state().selected);
        // Presses the tab that is not selected, index 0, through the accessibility interface; no
        // mouse event is involved.
        pressAccessible(home);
        QCOMPARE(tapped, 0);
    }
};

KELM_TEST(TestAccessibility)
#include "tst_accessibility.moc"
