// The kiosk's idle time-out on the ordering screen, with ticks of a few milliseconds: when it
// asks, what an answer or silence does, and what holds or restarts the count.

#include "components/dialogs/myAlertDialog.h"
#include "components/pin/pinDialog.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "footerWorld.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"
#include "widgets/menu/kioskIdleTimer.h"
#include "widgets/menu/menuWidget.h"

#include <QAbstractButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using footerTest::FooterSetup;
using footerTest::FooterWorld;

namespace {

constexpr int fullCount = KioskIdleTimer::fullCountdownMs;

// Ticks enough for a whole count-down and some more.
void letTheCountRunOut()
{
    kelmtest::letTimerTicksPass(20ms, 40);
}

}  // namespace

class TestKioskIdle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty cart on a dine-in kiosk is nothing to cancel; the count keeps falling.
    void emptyCartNeverAsks()
    {
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        letTheCountRunOut();
        QVERIFY(!world.question());
        QVERIFY(menu->idleTimer()->countdownMs() < 0);
        // An add without pointer activity makes the next tick ask.
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        QTRY_VERIFY_WITH_TIMEOUT(world.question(), kelmtest::peerTimeout);
    }

    void answer_data()
    {
        QTest::addColumn<bool>("pickup");
        QTest::addColumn<QString>("answer");  // empty: dismissed
        QTest::addColumn<bool>("cartKept");
        QTest::addColumn<bool>("screenClosed");
        QTest::newRow("dine-in, yes") << false << u"yes"_s << false << false;
        QTest::newRow("dine-in, no") << false << u"no"_s << true << false;
        QTest::newRow("dine-in, dismissed") << false << QString() << true << false;
        QTest::newRow("pickup, yes") << true << u"yes"_s << false << true;
        QTest::newRow("pickup, no") << true << u"no"_s << true << false;
    }

    void answer()
    {
        QFETCH(bool, pickup);
        QFETCH(QString, answer);
        QFETCH(bool, cartKept);
        QFETCH(bool, screenClosed);
        FooterWorld world({.pickupBranch = pickup});
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        KioskIdleTimer *idle = menu->idleTimer();
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        QTRY_VERIFY_WITH_TIMEOUT(world.question(), kelmtest::peerTimeout);
        QVERIFY(idle->isAsking());
        QVERIFY(idle->isPaused());
        if (answer.isEmpty()) {
            world.navigator->pop();
        } else {
            QVERIFY(world.answer(answer));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!world.question(), kelmtest::peerTimeout);
        // The answer arrives from the event loop.
        QTRY_COMPARE_WITH_TIMEOUT(!world.provider->saleItems().isEmpty(), cartKept, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world.closed()->done, screenClosed, kelmtest::peerTimeout);
        if (screenClosed) {
            QVERIFY(!world.closed()->value.isValid());
            return;
        }
        // Another full count: the tick goes on from 30 s (it was at 0 or below when it asked;
        // at 20 ms a tick, a busy machine may let a few ticks pass before this looks).
        QTRY_VERIFY_WITH_TIMEOUT(!idle->isPaused(), kelmtest::peerTimeout);
        QVERIFY(!idle->isAsking());
        QVERIFY(idle->countdownMs() > 0);
    }

    // Silence counts as "yes", and only the question goes: a dialog opened over it stays.
    void silenceCancelsTheOrder()
    {
        FooterWorld world({.autoAnswer = 150ms});
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        QTRY_VERIFY_WITH_TIMEOUT(world.question(), kelmtest::peerTimeout);
        MyAlertDialog *question = world.question();
        auto *over = new QWidget;
        detached(world.navigator->pushDialog(over), world.navigator);
        QTRY_VERIFY_WITH_TIMEOUT(world.provider->saleItems().isEmpty(), kelmtest::peerTimeout);
        QCOMPARE(world.navigator->top(), over);
        QTRY_VERIFY_WITH_TIMEOUT(!world.window->findChildren<MyAlertDialog *>().contains(question),
                                 kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!menu->idleTimer()->isPaused(), kelmtest::peerTimeout);
        QVERIFY(!world.closed()->done);
    }

    void tableOrderNeverTicks()
    {
        FooterWorld world({.orderType = OrderType::vip});
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        letTheCountRunOut();
        QVERIFY(!menu->idleTimer()->isRunning());
        QVERIFY(!world.question());
    }

    void paidSaleStopsTheTick()
    {
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->idleTimer()->isRunning(), kelmtest::peerTimeout);
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        world.provider->memberSale()->orderStatus = OrderStatus::paid;
        QTRY_VERIFY_WITH_TIMEOUT(!menu->idleTimer()->isRunning(), kelmtest::peerTimeout);
        letTheCountRunOut();
        QVERIFY(!world.question());

        // The next order counts again from the start, and is asked about when left alone.
        world.provider->initSale();
        QVERIFY(menu->idleTimer()->isRunning());
        QVERIFY(!menu->idleTimer()->isPaused());
        QCOMPARE(menu->idleTimer()->countdownMs(), fullCount);
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        QTRY_VERIFY_WITH_TIMEOUT(world.question(), kelmtest::peerTimeout);
    }

    // A new sale begun while a page is over the screen waits for that page to close.
    void newSaleUnderAPageWaits()
    {
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        KioskIdleTimer *idle = menu->idleTimer();
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        world.provider->memberSale()->orderStatus = OrderStatus::paid;
        QTRY_VERIFY_WITH_TIMEOUT(!idle->isRunning(), kelmtest::peerTimeout);
        auto *over = new QWidget;
        detached(world.navigator->push(over), world.navigator);
        world.provider->initSale();
        QVERIFY(idle->isRunning());
        QVERIFY(idle->isPaused());
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        letTheCountRunOut();
        QCOMPARE(world.navigator->top(), over);
    }

    void activity_data()
    {
        QTest::addColumn<QString>("activity");
        QTest::newRow("an add through the option selector") << u"cartAdd"_s;
        QTest::newRow("the pointer moving over the screen") << u"move"_s;
        QTest::newRow("a press on the screen") << u"press"_s;
    }

    void activity()
    {
        QFETCH(QString, activity);
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        KioskIdleTimer *idle = menu->idleTimer();
        QTRY_VERIFY_WITH_TIMEOUT(idle->countdownMs() < fullCount - 2000, kelmtest::peerTimeout);
        if (activity == u"cartAdd"_s) {
            world.provider->notifyCartAdd();
        } else if (activity == u"move"_s) {
            QTest::mouseMove(menu, QPoint(200, 300));
            QTest::mouseMove(menu, QPoint(240, 320));
        } else {
            // A tap goes through the window's event loop: a tick may follow the press.
            QVERIFY(kelmtest::tap(menu->appBar(), QPoint(5, 5)));
            QVERIFY2(idle->countdownMs() > fullCount - 2000, qPrintable(QString::number(idle->countdownMs())));
            return;
        }
        QCOMPARE(idle->countdownMs(), fullCount);
    }

    // Touches inside a dialog over the screen are not the screen's activity.
    void pointerOverADialogDoesNotCount()
    {
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        KioskIdleTimer *idle = menu->idleTimer();
        auto *over = new QWidget;
        over->setMinimumSize(300, 300);
        detached(world.navigator->pushDialog(over), world.navigator);
        QTRY_VERIFY_WITH_TIMEOUT(idle->countdownMs() < fullCount - 2000, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(over, QPoint(10, 10)));
        QVERIFY(idle->countdownMs() < fullCount);
    }

    // A customer who taps the settings and backs out of the PIN leaves the time-out running.
    void settingsCancelledResumes()
    {
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        KioskIdleTimer *idle = menu->idleTimer();
        QTRY_VERIFY_WITH_TIMEOUT(idle->isRunning(), kelmtest::peerTimeout);
        QAbstractButton *settings = nullptr;
        for (QAbstractButton *button : menu->appBar()->findChildren<QAbstractButton *>()) {
            if (button->accessibleName() == Lang::get(u"menu_settings"_s)) {
                settings = button;
            }
        }
        QVERIFY(settings);
        QVERIFY(kelmtest::tap(settings));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<PinDialog *>(world.navigator->top()), kelmtest::peerTimeout);
        QVERIFY(idle->isPaused());
        const int held = idle->countdownMs();
        kelmtest::letTimerTicksPass(20ms, 3);
        QCOMPARE(idle->countdownMs(), held);
        world.navigator->pop();
        QTRY_VERIFY_WITH_TIMEOUT(!idle->isPaused(), kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(idle->countdownMs() < held, kelmtest::peerTimeout);
    }
};

KELM_TEST(TestKioskIdle)
#include "tst_kioskIdle.moc"
