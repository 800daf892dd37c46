#pragma once
// What the device-hub tests share: the fake back office with its hub on 127.0.0.1, settings
// that point every address at them (and the internet check at loopback), private preferences
// and a private encrypted store, and branch members as the back office sends them.

#include "core/config.h"
#include "core/enums.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "support/fakeBackOffice.h"
#include "support/fakeHub.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace devicehubtest {

// A role of the given type, with its PIN and no login key.
QJsonObject memberJson(const QString &id, BranchMemberType type);

class TestBed {
public:
    // Starts the peers and installs the settings, preferences and store; `ok` tells whether the
    // peers run.
    TestBed();
    ~TestBed();
    Q_DISABLE_COPY_MOVE(TestBed)

    bool ok() const { return started; }
    kelmtest::FakeBackOffice &office() { return m_office; }
    kelmtest::FakeHub &fakeHub() { return *m_fakeHub; }
    DataProvider &provider() { return m_provider; }
    // A fresh hub on the fake one, with reconnect delays of a few milliseconds.
    std::unique_ptr<DeviceHub> makeHub();

    // The encrypted store of the test.
    std::optional<QString> stored(const QString &name);
    void store(const QString &name, const QString &value);
    // This machine's device code, as "Join" sends it.
    QString deviceCode();

private:
    QTemporaryDir dir;
    kelmtest::FakeBackOffice m_office;
    std::unique_ptr<kelmtest::FakeHub> m_fakeHub;
    DataProvider m_provider;
    Config saved;
    bool started = false;
};

}  // namespace devicehubtest
