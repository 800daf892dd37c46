/*
 * Checks what Config::load makes of a JSON settings file and of environment variables, and what it
 * reports about values it cannot use. A test writes settings.json into its own temporary
 * directory, loads it together with a list for the errors, then compares the resulting fields and
 * that list. The environment belongs to the whole process, so a test that sets a variable removes
 * it right after the load, before a failing comparison can return early and leave it to later
 * tests.
 */
#include "core/config.h"
#include "support/testRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileThenEnvironment()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The port here is 9101 and the variable below says 9102, so the result shows which source
        // wins. defaultPin is a number although the setting is a text, which makes it the one
        // value that cannot be taken.
        file.write("{\"apiBase\": \"https://127.0.0.1:4431/\", \"printerPort\": 9101,"
                   " \"trustedHosts\": [\"localhost\"], \"defaultPin\": 1234}");
        // Closing writes the buffered bytes out; the load reads the file by its path and could
        // otherwise find it empty.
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

    // The variable takes 0 and true as flags but not yes. A mistyped value in either place leaves
    // the flag at its default, off, and counts as one error.
    void keyFileFallbackFlag_data()
    {
        QTest::addColumn<QByteArray>("file");         // the settings file's text
        QTest::addColumn<QByteArray>("environment");  // null: not set
        QTest::addColumn<bool>("expected");
        QTest::addColumn<int>("errors");
        QTest::newRow("default off") << QByteArray("{}") << QByteArray() << false << 0;
        QTest::newRow("file on") << QByteArray("{\"keyFileFallback\": true}") << QByteArray() << true << 0;
        QTest::newRow("environment over file")
            << QByteArray("{\"keyFileFallback\": true}") << QByteArray("0") << false << 0;
        QTest::newRow("environment on") << QByteArray("{}") << QByteArray("true") << true << 0;
        QTest::newRow("mistyped in file") << QByteArray("{\"keyFileFallback\": \"yes\"}") << QByteArray()
                                          << false << 1;
        QTest::newRow("mistyped in environment") << QByteArray("{}") << QByteArray("yes") << false << 1;
    }

    void keyFileFallbackFlag()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, environment);
        QFETCH(bool, expected);
        QFETCH(int, errors);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        QFile settings(path);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(file);
        settings.close();
        // A null QByteArray leaves the variable unset, which is not the same as setting it to an
        // empty text.
        if (!environment.isNull()) {
            qputenv("KELM_KEY_FILE_FALLBACK", environment);
        }
        QStringList reported;
        const Config config = Config::load(path, &reported);
        qunsetenv("KELM_KEY_FILE_FALLBACK");
        QCOMPARE(config.keyFileFallback, expected);
        QCOMPARE(reported.size(), errors);
    }

    // A file that holds no object of settings keeps every default and says what is wrong with
    // it: the parse error of unreadable JSON, else what it holds instead.
    void malformedFileKeepsDefaults_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("problem");
        QTest::newRow("unreadable") << QByteArray("{not json")
                                    << u"is not readable JSON (unterminated object at character 2)"_s;
        QTest::newRow("an array") << QByteArray("[{\"apiBase\": \"https://127.0.0.1:4431/\"}]")
                                  << u"holds a JSON array where an object of settings is expected"_s;
        QTest::newRow("a number") << QByteArray(" 8888\n")
                                  << u"holds a number where an object of settings is expected"_s;
        QTest::newRow("empty") << QByteArray("\n") << u"is empty"_s;
    }
    void malformedFileKeepsDefaults()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        QFile settings(path);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(file);
        settings.close();

        QStringList errors;
        const Config config = Config::load(path, &errors);
        QCOMPARE(config.localServicePort, 8888);
        QCOMPARE(config.apiBase, Config().apiBase);
        // The whole list is compared, so a second message would fail the test too. Both places are
        // filled by one arg call, so a percent sign and digit inside the path would not be filled
        // again.
        QCOMPARE(errors, QStringList{u"settings: %1 %2"_s.arg(path, problem)});
    }
};

KELM_TEST(TestConfig)
#include "tst_config.moc"
