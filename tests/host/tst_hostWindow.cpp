#include "hostWindow.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QLabel>
#include <QTest>

class TestHostWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Built hidden, shown normal one loop turn later, whatever state the start asked for.
    void showsNormalOnceReady_data()
    {
        QTest::addColumn<Qt::WindowState>("startState");
        QTest::newRow("normal") << Qt::WindowNoState;
        QTest::newRow("minimised") << Qt::WindowMinimized;
        QTest::newRow("maximised") << Qt::WindowMaximized;
    }
    void showsNormalOnceReady()
    {
        QFETCH(Qt::WindowState, startState);
        HostWindow window;
        auto *view = new QLabel(QStringLiteral("root"), &window);
        window.setWindowState(startState);

        window.showWhenReady();
        QVERIFY(!window.isVisible());
        QVERIFY(view->testAttribute(Qt::WA_WState_Polished));

        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), kelmtest::peerTimeout);
        QCOMPARE(window.windowState(), Qt::WindowNoState);
        QCOMPARE(window.windowTitle(), QStringLiteral("Kelm"));
        QCOMPARE(window.frameGeometry().topLeft(), QPoint(10, 10));
        QCOMPARE(window.size(), QSize(1280, 720));
    }

    // A kiosk that remembers full screen asks for it while the window is built; the first
    // showing keeps it.
    void keepsTheProgramsFullScreen()
    {
        HostWindow window;
        window.setWindowState(Qt::WindowFullScreen);
        window.showWhenReady();
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), kelmtest::peerTimeout);
        QVERIFY(window.isFullScreen());
    }
};

KELM_TEST(TestHostWindow)
#include "tst_hostWindow.moc"
