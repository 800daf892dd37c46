#include "core/config.h"
#include "support/testRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileThenEnvironment()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"apiBase\": \"https://127.0.0.1:4431/\", \"printerPort\": 9101,"
                   " \"trustedHosts\": [\"localhost\"], \"defaultPin\": 1234}");
        file.close();

        qputenv("KELM_PRINTER_PORT", "9102");
        QStringList errors;
        const Config config = Config::load(path, &errors);
        qunsetenv("KELM_PRINTER_PORT");

        QCOMPARE(config.apiBase, QStringLiteral("https://127.0.0.1:4431/"));
        QCOMPARE(config.printerPort, 9102);
        QCOMPARE(config.trustedHosts, QStringList{QStringLiteral("localhost")});
        // A mistyped value is reported and keeps its default.
        QCOMPARE(config.defaultPin, QStringLiteral("7394"));
        QCOMPARE(errors.size(), 1);
    }

    void malformedFileKeepsDefaults()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{not json");
        file.close();

        QStringList errors;
        const Config config = Config::load(path, &errors);
        QCOMPARE(config.localServicePort, 8888);
        QCOMPARE(errors.size(), 1);
    }
};

KELM_TEST(TestConfig)
#include "tst_config.moc"
