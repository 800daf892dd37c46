/*
 * Checks the settings store kept as one JSON object in a file, and the repair that removes a file
 * the store could not use. Preferences is a single shared instance, and open() decides which file
 * it works on, so each test that uses it opens its own path in a temporary folder first. Opening a
 * path again makes the store read from disk, which is how the tests tell stored values from those
 * merely held in memory. cleanup() deletes the file between tests, and the last step opens the
 * usual store again.
 */
#include "core/preferences.h"
#include "core/utils.h"
#include "support/testRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The file is flushed and closed when the helper returns, so the store reads the whole content. A
// failed QVERIFY leaves only this helper: the failure is recorded, but the calling test goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace

class TestPreferences : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("shared_preferences.json")); }

private Q_SLOTS:
    void cleanup()
    {
        QFile::remove(path());
    }

    void cleanupTestCase()
    {
        // Later tests of this process find the store where start-up would.
        Preferences::instance().open();
    }

    void repair_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("kept");
        // A file is kept only if its whole text is one JSON object, even an empty one. Valid JSON
        // of another kind, a cut-off object and text after the closing brace all lead to removal.
        QTest::newRow("empty text") << QByteArray() << false;
        QTest::newRow("blanks") << QByteArray("  \n") << false;
        QTest::newRow("empty list") << QByteArray("[]") << false;
        QTest::newRow("null") << QByteArray("null") << false;
        QTest::newRow("a text") << QByteArray("\"isDark\"") << false;
        QTest::newRow("garbage") << QByteArray("{\"language\": \"mn\"") << false;
        QTest::newRow("object and garbage") << QByteArray("{} x") << false;
        QTest::newRow("empty object") << QByteArray("{}") << true;
        QTest::newRow("stored values") << QByteArray("{\"language\":\"en\",\"isDark\":false}")
                                       << true;
    }
    void repair()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, kept);
        writeFile(path(), content);
        if (!kept) {
            // Has to be set before the call that warns. An expected message that does not come
            // fails the test, so this also checks that each removal is reported.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("removing")));
        }
        Utils::recoverCorruptedSharedPreferences(path());
        QCOMPARE(QFile::exists(path()), kept);

        // Whatever the repair left, the store opens on it.
        Preferences &preferences = Preferences::instance();
        // A missing file counts as an empty store, so open() succeeds after a removal too.
        QVERIFY(preferences.open(path()));
        // The cut-off row mentions language as well, but its file was removed, so the value is
        // expected only in the row with stored values.
        QCOMPARE(preferences.getString(preferenceKeys::language).has_value(),
                 content.contains("language") && kept);
    }

    void repairWithoutFile()
    {
        // Repairing a path without a file must neither warn of a removal nor leave a new file
        // behind.
        Utils::recoverCorruptedSharedPreferences(path());
        QVERIFY(!QFile::exists(path()));
    }

    void storeSurvivesReopen()
    {
        Preferences &preferences = Preferences::instance();
        QVERIFY(preferences.open(path()));
        QVERIFY(preferences.setString(preferenceKeys::language, QStringLiteral("en")));
        QVERIFY(preferences.setBool(preferenceKeys::isDark, false));
        QVERIFY(preferences.setInt(preferenceKeys::appMode, 4));
        QVERIFY(preferences.setBool(preferenceKeys::cartAnimation, true));
        QVERIFY(preferences.remove(preferenceKeys::cartAnimation));

        // Switching to another file drops the values in memory, so those read after the next
        // open() must have come from the disk.
        QVERIFY(preferences.open(m_dir.filePath(QStringLiteral("other.json"))));
        QVERIFY(!preferences.contains(preferenceKeys::language));

        QVERIFY(preferences.open(path()));
        QCOMPARE(preferences.getString(preferenceKeys::language), QStringLiteral("en"));
        QCOMPARE(preferences.getBool(preferenceKeys::isDark), false);
        QCOMPARE(preferences.getInt(preferenceKeys::appMode), 4);
        QVERIFY(!preferences.contains(preferenceKeys::cartAnimation));

        // The file on disk is one whole JSON object at every moment.
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Four keys were set and cartAnimation was removed again, which leaves language, isDark
        // and appMode.
        QCOMPARE(QJsonDocument::fromJson(file.readAll()).object().size(), 3);
    }

    void valuesOfAnotherTypeReadAsAbsent()
    {
        // Nothing is converted between types: 1.5 is not whole, 3000000000 is above the largest
        // 32-bit int (2147483647), and 0 reads as an int but not as false.
        writeFile(path(), "{\"language\": 5, \"isDark\": \"true\", \"appMode\": 1.5,"
                          " \"isVertical\": 3000000000, \"isFullScreen\": 0}");
        Preferences &preferences = Preferences::instance();
        QVERIFY(preferences.open(path()));
        // The key is still present; only reading it as the wrong type gives nothing.
        QVERIFY(preferences.contains(preferenceKeys::language));
        QCOMPARE(preferences.getString(preferenceKeys::language), std::nullopt);
        QCOMPARE(preferences.getBool(preferenceKeys::isDark), std::nullopt);
        QCOMPARE(preferences.getInt(preferenceKeys::appMode), std::nullopt);
        QCOMPARE(preferences.getInt(preferenceKeys::isVertical), std::nullopt);
        QCOMPARE(preferences.getBool(preferenceKeys::isFullScreen), std::nullopt);
        QCOMPARE(preferences.getInt(preferenceKeys::isFullScreen), 0);
    }

    void malformedFileStartsEmptyAndIsReplaced()
    {
        // Well-formed JSON, but a list and not an object, so the store cannot take it over.
        writeFile(path(), "[1, 2]");
        Preferences &preferences = Preferences::instance();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("malformed")));
        QVERIFY(!preferences.open(path()));
        QVERIFY(!preferences.contains(preferenceKeys::language));
        // The store stays usable after the failed open(), and the first write replaces the bad
        // file, so the next open() succeeds.
        QVERIFY(preferences.setString(preferenceKeys::language, QStringLiteral("mn")));
        QVERIFY(preferences.open(path()));
        QCOMPARE(preferences.getString(preferenceKeys::language), QStringLiteral("mn"));
    }

    void failedWriteIsReportedAndKeptForTheSession()
    {
        // A file where the store's folder should be: nothing can be written below it.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
        writeFile(blocker, "x");
        Preferences &preferences = Preferences::instance();
        // No file can be there to read, so opening succeeds and the trouble shows only at the
        // first write.
        QVERIFY(preferences.open(blocker + QStringLiteral("/shared_preferences.json")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot write")));
        // The false return tells only that the value did not reach the disk; memory already holds
        // it, as the next line checks.
        QVERIFY(!preferences.setBool(preferenceKeys::isDark, true));
        QCOMPARE(preferences.getBool(preferenceKeys::isDark), true);
    }
};

KELM_TEST(TestPreferences)
#include "tst_preferences.moc"
