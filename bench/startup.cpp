// Start-up to the first shown frame of the main window.

#include "main.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

class BenchStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
