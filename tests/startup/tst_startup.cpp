#include "core/preferences.h"
#include "localize/lang.h"
#include "main.h"
#include "support/loopbackConfig.h"
#include "support/testRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The entry point repairs a broken preferences file before reading the language from it,
    // then fills the window.
    void preparesProcessAndWindow()
    {
        const QString path = Preferences::defaultPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[]");
        file.close();

        // The entry point reads its settings from the environment: every server on this machine.
        QTemporaryDir home;
        const QProcessEnvironment loopback = kelmtest::loopbackProcessEnvironment(home.path());
        for (const QString &key : loopback.keys()) {
            if (key.startsWith(QStringLiteral("KELM_"))) {
                qputenv(qPrintable(key), loopback.value(key).toUtf8());
            }
        }

        QWidget window;
        window.resize(1280, 720);
        appMain(&window, {});

        QVERIFY(!QFile::exists(path));
        QCOMPARE(window.minimumSize(), QSize(700, 700));
        QCOMPARE(Lang::get(QStringLiteral("yes")), QStringLiteral("Тийм"));
        QCOMPARE(QApplication::font().family(), QStringLiteral("Nunito"));
    }
};

KELM_TEST(TestStartup)
#include "tst_startup.moc"
