/*
 * Checks that toggling the theme switches the mode, announces it and stores it each time. The
 * store is opened again after each toggle, so the isDark value compared is the one on disk.
 */
#include "core/preferences.h"
#include "providers/themeChanger.h"
#include "support/testRegistry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toggleTwiceStoresTwiceAndEndsWhereItStarted()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shared_preferences.json"));
        Preferences &preferences = Preferences::instance();
        QVERIFY(preferences.open(path));

        ThemeChanger theme;
        // The new folder holds no stored choice, and light is the mode without one.
        QCOMPARE(theme.themeMode(), ThemeMode::light);
        QSignalSpy changed(&theme, &ThemeChanger::changed);
        QSignalSpy modes(&theme, &ThemeChanger::themeModeChanged);

        theme.toggleTheme();
        QCOMPARE(theme.themeMode(), ThemeMode::dark);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(modes.size(), 1);
        QCOMPARE(modes.first().first().value<ThemeMode>(), ThemeMode::dark);
        QVERIFY(preferences.open(path));  // read back from the disk
        QCOMPARE(preferences.getBool(preferenceKeys::isDark), true);

        theme.toggleTheme();
        QCOMPARE(theme.themeMode(), ThemeMode::light);
        QCOMPARE(changed.size(), 2);
        QVERIFY(preferences.open(path));
        QCOMPARE(preferences.getBool(preferenceKeys::isDark), false);

        // The shared store outlives this test, but its temporary folder does not, so it goes back
        // to its usual file.
        preferences.open();
    }
};

KELM_TEST(TestTheme)
#include "tst_theme.moc"
