// Start-up to the first shown frame of the main window.

#include "main.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

class BenchStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The start-up checks the internet; keep it on this machine.
        qputenv("KELM_INTERNET_CHECK_HOST", "localhost");
        qputenv("KELM_INTERNET_CHECK_RESOLVER", "127.0.0.1");
        qputenv("KELM_API_BASE", "https://127.0.0.1:9/");
        qputenv("KELM_HUB_BASE", "https://127.0.0.1:9");
    }

    void firstFrame()
    {
        QBENCHMARK {
            QWidget window;
            appMain(&window, {});
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
    }
};

QTEST_MAIN(BenchStartup)
#include "startup.moc"
