// The stored app mode: the preference, the encrypted copy behind it, and what a damaged value
// gives.

#include "core/preferences.h"
#include "core/utils.h"
#include "deviceHubTestBed.h"
#include "support/testRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <variant>

using namespace Qt::StringLiterals;
using devicehubtest::TestBed;

// How the preference is set before the read: absent, a number, or a text.
using PreferenceValue = std::variant<std::monostate, int, QString>;
// Lets the variant serve as a test data column. Its default value, the monostate, means that the
// preference is absent.
Q_DECLARE_METATYPE(PreferenceValue)

class TestAppMode : public QObject {
    Q_OBJECT

    std::unique_ptr<TestBed> bed;
    // Destroyed before the bed, whose settings and store it works with.
    std::unique_ptr<DeviceHub> hub;

    static Preferences &preferences() { return Preferences::instance(); }

private Q_SLOTS:
    void init()
    {
        bed = std::make_unique<TestBed>();
        hub = bed->makeHub();
    }

    void cleanup()
    {
        hub.reset();
        bed.reset();
    }

    // The preference is an int and the encrypted copy a text, both holding the mode's number. The
    // last column shows what a read leaves in the preference: a usable copy such as "4" is written
    // there, while "0", "9" or "chef" give user and write nothing.
    void getAppMode_data()
    {
        QTest::addColumn<PreferenceValue>("preference");
        QTest::addColumn<std::optional<QString>>("encrypted");
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<std::optional<int>>("preferenceAfter");

        const PreferenceValue absent;
        const std::optional<int> none;
        QTest::newRow("copy 4 is kiosk and fills the preference")
            << absent << std::optional(u"4"_s) << AppMode::kiosk << std::optional(4);
        QTest::newRow("copy 0 is user, nothing written") << absent << std::optional(u"0"_s) << AppMode::user << none;
        QTest::newRow("copy 9 is user and never reaches the preference")
            << absent << std::optional(u"9"_s) << AppMode::user << none;
        QTest::newRow("copy -1 is user") << absent << std::optional(u"-1"_s) << AppMode::user << none;
        QTest::newRow("copy not a number is user") << absent << std::optional(u"chef"_s) << AppMode::user << none;
        QTest::newRow("nothing stored is user") << absent << std::optional<QString>() << AppMode::user << none;
        QTest::newRow("the preference wins over the copy")
            << PreferenceValue(5) << std::optional(u"4"_s) << AppMode::waiter << std::optional(5);
        // A stored 0 is a real value and not an absence, so the copy's 4 is not consulted.
        QTest::newRow("preference 0 is user") << PreferenceValue(0) << std::optional(u"4"_s) << AppMode::user
                                              << std::optional(0);
        // An unknown number reads as user but is left in place, not corrected to 0.
        QTest::newRow("preference 6 is user")
            << PreferenceValue(6) << std::optional<QString>() << AppMode::user << std::optional(6);
        // A preference of the wrong type still blocks the copy: the text "3" is no int, and the
        // mode is user although the copy holds "3" as well.
        QTest::newRow("preference of another type is user")
            << PreferenceValue(u"3"_s) << std::optional(u"3"_s) << AppMode::user << none;
    }

    void getAppMode()
    {
        QFETCH(PreferenceValue, preference);
        QFETCH(std::optional<QString>, encrypted);
        QFETCH(AppMode, mode);
        // The monostate matches neither branch and leaves the preference unset.
        if (const int *index = std::get_if<int>(&preference)) {
            QVERIFY(preferences().setInt(preferenceKeys::appMode, *index));
        } else if (const QString *text = std::get_if<QString>(&preference)) {
            QVERIFY(preferences().setString(preferenceKeys::appMode, *text));
        }
        if (encrypted) {
            bed->store(u"appMode"_s, *encrypted);
        }
        // No row expects chef, so the check of Utils::appMode below passes only if the read has
        // set it.
        Utils::setAppMode(AppMode::chef);
        QSignalSpy changed(hub.get(), &DeviceHub::changed);

        QCOMPARE(QCoro::waitFor(hub->getAppMode()), mode);
        QCOMPARE(hub->appMode(), mode);
        QCOMPARE(Utils::appMode(), mode);
        // One notification comes from each read, also when the mode falls back to user.
        QCOMPARE(changed.size(), 1);
        QTEST(preferences().getInt(preferenceKeys::appMode), "preferenceAfter");
        // Reading never changes the encrypted copy.
        QCOMPARE(bed->stored(u"appMode"_s), encrypted);
    }

    void changeAppModeStoresBothAndReadsBack()
    {
        QSignalSpy changed(hub.get(), &DeviceHub::changed);
        QCoro::waitFor(hub->changeAppMode(AppMode::waiter));
        QCOMPARE(hub->appMode(), AppMode::waiter);
        QCOMPARE(Utils::appMode(), AppMode::waiter);
        QCOMPARE(changed.size(), 1);
        // Waiter is number 5, stored as an int here and as the text "5" in the encrypted copy.
        QCOMPARE(preferences().getInt(preferenceKeys::appMode), std::optional(5));
        QCOMPARE(bed->stored(u"appMode"_s), std::optional(u"5"_s));

        // Without the preference, a new hub finds the mode in the encrypted copy.
        QVERIFY(preferences().remove(preferenceKeys::appMode));
        // Moves the global mode off waiter, so the new hub's answer has to come from the store.
        Utils::setAppMode(AppMode::user);
        auto next = bed->makeHub();
        QCOMPARE(QCoro::waitFor(next->getAppMode()), AppMode::waiter);
        // The read also puts the removed preference back, so the next one need not go to the copy.
        QCOMPARE(preferences().getInt(preferenceKeys::appMode), std::optional(5));
    }
};

KELM_TEST(TestAppMode)
#include "tst_appMode.moc"
