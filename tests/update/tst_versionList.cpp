// The version list: which desktop entry is offered, and the settings it carries.

#include "core/config.h"
#include "core/connection.h"
#include "models/appVersion.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"
#include "updateFixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;

namespace {

// Settings travel in the same three keys as a desktop entry, with the setting's value in
// "version". "force" has to be there although a setting has no use for it: an entry without it
// makes the list malformed, as a row further down shows.
QJsonObject settingEntry(const QString &platform, const QString &value)
{
    return {{u"platform"_s, platform}, {u"version"_s, value}, {u"force"_s, false}};
}

}  // namespace

// Tests of the checks share one fixture pointer, which init() fills and cleanup() empties around
// each data row, so recorded requests start afresh. The phone and drive settings are read through
// static functions of AppVersion and do not belong to the fixture, so a test must not assume they
// start out empty.
class TestVersionList : public QObject {
    Q_OBJECT

    std::unique_ptr<updatetest::UpdateFixture> m_fixture;

    // The answer is put in place before the request goes out, and waitFor() runs the coroutine to
    // its end, so callers can compare the result and the settings at once.
    std::optional<AppVersion> check(const QList<QJsonObject> &entries)
    {
        m_fixture->office.on("GET", u"version"_s, updatetest::versionList(entries));
        return QCoro::waitFor(AppVersion::checkForUpdate());
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<updatetest::UpdateFixture>();
        QVERIFY(m_fixture->ready());
    }

    // The old fixture has to go before init() builds the next one. Assigning over a live pointer
    // would construct the new fixture first and then destroy the old one, whose destructor unsets
    // the environment variables and replaces the launcher that the new one had just set.
    void cleanup() { m_fixture.reset(); }

    void offeredEntry_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("offered");
        QTest::newRow("same version") << "windows" << "1.4.8" << false;
        QTest::newRow("next patch") << "windows" << "1.4.9" << true;
        QTest::newRow("older") << "windows" << "1.4.7" << false;
        // The second part decides here: 5 is above 4, so the missing third part does not matter.
        QTest::newRow("two parts, later") << "windows" << "1.5" << true;
        QTest::newRow("two parts, older") << "windows" << "1.3" << false;
        QTest::newRow("not a number") << "windows" << "1.4.x" << false;
        // The text begins with a valid later version, so a parser that stops at the first odd
        // character would offer it.
        QTest::newRow("command after it") << "windows" << "1.4.9; rm" << false;
        QTest::newRow("platform in capitals") << "Windows" << "1.4.9" << true;
        QTest::newRow("extra zero part") << "windows" << "1.4.8.0" << false;
        // Compared as text, "1.4.10" would sort before "1.4.8" because '1' comes before '8'. The
        // row holds only when parts are compared as numbers.
        QTest::newRow("two-digit part") << "windows" << "1.4.10" << true;
        // A conversion to an integer that overflows gives 0 in Qt, which would make this version
        // look older than 1.4.8.
        QTest::newRow("longer than any integer") << "windows" << "1.4.99999999999999999999" << true;
        QTest::newRow("no desktop entry") << "linux" << "9.0.0" << false;
    }

    void offeredEntry()
    {
        QFETCH(QString, platform);
        QFETCH(QString, version);
        QFETCH(bool, offered);
        QJsonObject entry = updatetest::desktopEntry(version);
        // insert() replaces the "windows" that desktopEntry() put under the same key.
        entry.insert(u"platform"_s, platform);
        const std::optional<AppVersion> result = check({entry});
        QCOMPARE(result.has_value(), offered);
        if (offered) {
            // The version comes back exactly as the list wrote it, so "1.5" is not filled up to
            // "1.5.0".
            QCOMPARE(result->version, version);
        }
        QCOMPARE(m_fixture->office.requests("GET", u"version"_s).size(), 1);
    }

    void firstEntryOfAPlatformCounts()
    {
        // The spies have to exist before the check, since they count only what is emitted after
        // they are made. The values must also differ from those already held, because an unchanged
        // value emits nothing.
        QSignalSpy phoneChanged(AppVersion::notifier(), &AppVersionNotifier::supportPhoneChanged);
        QSignalSpy driveChanged(AppVersion::notifier(), &AppVersionNotifier::driveFolderIdChanged);
        const std::optional<AppVersion> offered =
            check({settingEntry(u"phone"_s, u"7700-0001"_s), updatetest::desktopEntry(u"1.4.9"_s),
                   settingEntry(u"drive"_s, u"folder-1"_s), updatetest::desktopEntry(u"1.5.0"_s),
                   settingEntry(u"phone"_s, u"9900-0002"_s)});
        QCOMPARE(offered->version, u"1.4.9"_s);
        QCOMPARE(AppVersion::supportPhone(), u"7700-0001"_s);
        QCOMPARE(AppVersion::driveFolderId(), u"folder-1"_s);
        // One signal although the list has two phone entries: the later 9900-0002 must not be
        // applied even for a moment.
        QCOMPARE(phoneChanged.size(), 1);
        QCOMPARE(driveChanged.size(), 1);
        // The same values again tell nobody.
        check({settingEntry(u"phone"_s, u"7700-0001"_s)});
        QCOMPARE(phoneChanged.size(), 1);
    }

    void malformedListAppliesNothing_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("entry without force")
            << updatetest::versionList({{{u"platform"_s, u"phone"_s}, {u"version"_s, u"1"_s}}});
        // The phone entry ahead of the bad one is valid, yet it must not be applied either. The
        // whole list has to be read before its first setting takes effect.
        QTest::newRow("page link not a text")
            << updatetest::versionList({settingEntry(u"phone"_s, u"1"_s),
                                        {{u"platform"_s, u"windows"_s}, {u"version"_s, u"1.4.9"_s},
                                         {u"force"_s, false}, {u"trackViewUrl"_s, 5}}});
        QTest::newRow("failed answer") << FakeResponse::error(u"Алдаа"_s);
        QTest::newRow("not JSON") << FakeResponse::raw(200, "<html>");
    }

    void malformedListAppliesNothing()
    {
        QFETCH(FakeResponse, answer);
        // An earlier test may have left a phone behind, so the comparison is with the value held
        // just before the check, not with an empty one.
        const std::optional<QString> phone = AppVersion::supportPhone();
        m_fixture->office.on("GET", u"version"_s, answer);
        QVERIFY(!QCoro::waitFor(AppVersion::checkForUpdate()));
        QCOMPARE(AppVersion::supportPhone(), phone);
    }

    // "size" and "sha256" concern only the desktop entry's archive: one of another type leaves
    // the rest of the list to apply, and marks the archive as one that cannot be checked.
    void mistypedArchiveKeysKeepTheList_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("mistyped");
        QTest::newRow("size as text") << "size" << QJsonValue(u"3145728"_s) << true;
        QTest::newRow("size with a fraction") << "size" << QJsonValue(3145728.5) << true;
        QTest::newRow("digest as a number") << "sha256" << QJsonValue(5) << true;
        QTest::newRow("digest as a list") << "sha256" << QJsonValue(QJsonArray{u"ab"_s}) << true;
        // Null counts as an absent key: there is no size to check against, but the archive is not
        // marked as mistyped.
        QTest::newRow("size null") << "size" << QJsonValue(QJsonValue::Null) << false;
    }

    void mistypedArchiveKeysKeepTheList()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(bool, mistyped);
        QJsonObject desktop = updatetest::desktopEntry(u"1.4.9"_s);
        desktop.insert(key, value);
        // Settings stand on both sides of the desktop entry, so a reader that gave up at the bad
        // key would lose the drive folder and the pinning switch.
        const std::optional<AppVersion> offered =
            check({settingEntry(u"phone"_s, u"7700-0003"_s), desktop,
                   settingEntry(u"drive"_s, u"folder-3"_s), settingEntry(u"pinning"_s, u"true"_s)});
        QVERIFY(offered);
        QCOMPARE(offered->version, u"1.4.9"_s);
        QCOMPARE(offered->archive.mistyped, mistyped);
        // Neither key has a value in these rows: desktopEntry() writes none, and the one inserted
        // here is unusable or null.
        QCOMPARE(offered->archive.size, std::nullopt);
        QCOMPARE(offered->archive.sha256, std::nullopt);
        QCOMPARE(AppVersion::supportPhone(), u"7700-0003"_s);
        QCOMPARE(AppVersion::driveFolderId(), u"folder-3"_s);
        QVERIFY(Connection::pinningEnabled());
    }

    void pinningSwitch_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("value");  // empty: no pinning entry
        QTest::addColumn<bool>("after");
        QTest::newRow("FALSE keeps it off") << false << "FALSE" << false;
        QTest::newRow("on turns it on") << false << "true" << true;
        QTest::newRow("FALSE turns it off") << true << "FALSE" << false;
        // Text that is neither "true" nor "false" must not switch pinning off.
        QTest::newRow("any other text keeps it on") << true << "yes" << true;
        QTest::newRow("no entry keeps it on") << true << "" << true;
    }

    void pinningSwitch()
    {
        QFETCH(bool, before);
        QFETCH(QString, value);
        QFETCH(bool, after);
        // The phone entry keeps the list from being empty in the row that has no pinning entry.
        QList<QJsonObject> entries{settingEntry(u"phone"_s, u"1"_s)};
        if (!value.isEmpty()) {
            entries.append(settingEntry(u"pinning"_s, value));
        }
        // A pinned connection reaches the office too.
        Config config = Config::current();
        config.trustedHosts = {u"127.0.0.1"_s};
        config.certificatePin = m_fixture->office.certificate().pin();
        Config::install(config);
        Connection::switchPinning(before);
        // Taken after the switch is set, so it is the client of the starting state. Holding the
        // shared pointer keeps that client alive, so a new one cannot get the same address and
        // pass for it in the comparison below.
        const std::shared_ptr<QNetworkAccessManager> held = Connection::plainClient();
        check(entries);
        QCOMPARE(Connection::pinningEnabled(), after);
        // The connection is made anew only when the switch changed.
        QCOMPARE(Connection::plainClient() == held, before == after);
    }
};

KELM_TEST(TestVersionList)

// The whole program asks for the list once the device is registered.
class TestStartUpVersionCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startUpChecksAfterRegistration()
    {
        kelmtest::ScreenFixture screens;
        // The answer must be in place before start(), because the program sends this request by
        // itself.
        screens.office.on("GET", u"version"_s,
                          updatetest::versionList({settingEntry(u"phone"_s, u"7700-5555"_s)}));
        screens.start();
        // The phone appearing is the sign that the list has arrived and been applied, so both
        // requests are on record by then.
        QTRY_COMPARE_WITH_TIMEOUT(AppVersion::supportPhone(), u"7700-5555"_s, 10000);
        QStringList order;
        for (const kelmtest::RecordedRequest &request : screens.office.requests()) {
            if (request.path == u"device"_s || request.path == u"version"_s) {
                order.append(QString::fromLatin1(request.method) + u" "_s + request.path);
            }
        }
        // Other requests are filtered out above. Comparing the whole list checks the order and
        // also that neither request was sent twice.
        QCOMPARE(order, (QStringList{u"POST device"_s, u"GET version"_s}));
    }
};

KELM_TEST(TestStartUpVersionCheck)
#include "tst_versionList.moc"
