/*
 * Builds the surroundings of a device-hub test and takes them down again. The constructor starts
 * the fake office, sets the fake hub on it and derives the settings from both, then gives the
 * preferences, store, provider, app mode and token known values. The destructor puts the settings
 * back and clears the rest. All of this is process-wide, so two beds alive at once would override
 * each other.
 */
#include "deviceHubTestBed.h"

#include "core/keyStore.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "models/secureStorage.h"
#include "support/screenFixture.h"

#include <QDir>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace devicehubtest {

namespace {

const QString keyService = u"KelmTestDeviceHub"_s;

}  // namespace

QJsonObject memberJson(const QString &id, BranchMemberType type)
{
    return kelmtest::withLoginKey({{u"id"_s, id},
            {u"branchId"_s, u"b-1"_s},
            {u"memberId"_s, u"member-"_s + id},
            {u"deviceId"_s, u"d-1"_s},
            {u"name"_s, u"Role "_s + id},
            {u"memberType"_s, enumIndex(type)},
            {u"lang"_s, u"mn"_s},
            {u"pin"_s, u"1234"_s},
            {u"hasPin"_s, false}});
}

TestBed::TestBed()
{
    // Taken before the test settings are installed, since the destructor restores from it.
    saved = Config::current();
    started = m_office.start();
    m_fakeHub = std::make_unique<kelmtest::FakeHub>(m_office);
    Config config = saved;
    config.apiBase = m_office.baseUrl();
    config.hubBase = m_fakeHub->hubBase();
    config.extraCaFile = m_office.certificate().pemFile();
    // Nothing here may leave the machine: the check looks up the machine itself.
    config.internetCheckHost = u"localhost"_s;
    config.internetCheckResolver = u"127.0.0.1"_s;
    Config::install(config);
    Preferences::instance().open(dir.filePath(u"shared_preferences.json"_s));
    SecureStorage::setLocation(dir.filePath(u".secure_cache"_s), keyService);
    DataProvider::setCurrent(&m_provider);
    Utils::setAppMode(AppMode::user);
    Utils::setToken(QString());
}

TestBed::~TestBed()
{
    // The provider is a member of the bed, so the global pointer to it must go first.
    DataProvider::setCurrent(nullptr);
    Utils::setAppMode(AppMode::user);
    Utils::setToken(QString());
    QCoro::waitFor(KeyStore(keyService, dir.filePath(u".secure_cache.key"_s)).remove(u"aes_encryption_key"_s));
    // Leaves the test's preferences file before its directory is deleted with the bed.
    Preferences::instance().open();
    m_fakeHub.reset();
    Config::install(saved);
}

std::unique_ptr<DeviceHub> TestBed::makeHub()
{
    auto hub = std::make_unique<DeviceHub>();
    hub->connection().setReconnectDelays({10ms, 10ms, 10ms, 10ms, 10ms});
    return hub;
}

std::optional<QString> TestBed::stored(const QString &name)
{
    // Runs an event loop until the read ends; an absent item gives nullopt.
    return QCoro::waitFor(SecureStorage::getItem(name));
}

void TestBed::store(const QString &name, const QString &value)
{
    QCoro::waitFor(SecureStorage::setItem(name, value));
}

QString TestBed::deviceCode()
{
    return QCoro::waitFor(Device::getInfo()).code;
}

}  // namespace devicehubtest
