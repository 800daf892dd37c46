// A window smaller than 700 on either side grows to it, animated; a larger one stays.

#include "core/utils.h"
#include "kit/kitTestSupport.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QTest>
#include <QWidget>

using namespace std::chrono_literals;
using kittest::watch;

class TestWindowSize : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The duration is shared by the tests, so each starts from a short one and cleanup() sets 250
    // ms again.
    void init() { Utils::setWindowSizeDuration(20ms); }

    void cleanup()
    {
        // The test's window is already destroyed here, and noWindow() depends on no root being
        // set.
        utils::setRootWindow(nullptr);
        Utils::setWindowSizeDuration(250ms);
    }

    void setWindowSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("grown");
        QTest::newRow("too low") << QSize(1280, 600) << QSize(1280, 700);
        QTest::newRow("too small both ways") << QSize(500, 500) << QSize(700, 700);
        QTest::newRow("too narrow") << QSize(600, 900) << QSize(700, 900);
        QTest::newRow("large enough") << QSize(800, 800) << QSize(800, 800);
        QTest::newRow("exactly 700") << QSize(700, 700) << QSize(700, 700);
    }
    void setWindowSize()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, grown);
        QWidget window;
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        utils::setRootWindow(&window);

        QCoro::waitFor(Utils::setWindowSize());

        QCOMPARE(window.size(), grown);
    }

    void growsAnimated()
    {
        // Longer than the 20 ms of init(), so that polling can catch a height between 600 and 700.
        Utils::setWindowSizeDuration(300ms);
        QWidget window;
        window.resize(1280, 600);
        window.show();
        utils::setRootWindow(&window);

        const auto grown = watch(Utils::setWindowSize());

        // The call must come back with the growth still under way, not block until it ends.
        QVERIFY(!grown->done);
        QTRY_VERIFY_WITH_TIMEOUT(window.height() > 600 && window.height() < 700, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(grown->done, kelmtest::peerTimeout);
        QCOMPARE(window.size(), QSize(1280, 700));
    }

    void windowClosedWhileGrowing()
    {
        // With 10 s the animation is far from over after the 30 ms wait, so the window is deleted
        // in the middle of it. The task must still finish instead of waiting for an animation
        // whose target is gone.
        Utils::setWindowSizeDuration(10s);
        auto *window = new QWidget;
        window->resize(500, 500);
        window->show();
        utils::setRootWindow(window);

        const auto grown = watch(Utils::setWindowSize());
        QTest::qWait(30);
        delete window;

        QTRY_VERIFY_WITH_TIMEOUT(grown->done, kelmtest::peerTimeout);
    }

    void noWindow()
    {
        // Without a root window the call warns and completes, so waitFor() returns.
        QTest::ignoreMessage(QtWarningMsg, "setWindowSize: there is no window yet");
        QCoro::waitFor(Utils::setWindowSize());
    }
};

KELM_TEST(TestWindowSize)
#include "tst_windowSize.moc"
