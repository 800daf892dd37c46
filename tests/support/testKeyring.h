#pragma once
// A system keyring for tests that need one the machine cannot be made to be: locked until its
// user answers, refusing, broken or silent. It keeps entries in memory and answers every
// request as told: at once, after a delay, or never. Installed as the keystore of the program
// for as long as it lives.

#include "core/keyStoreBackend.h"

#include <QHash>

#include <chrono>
#include <memory>
#include <optional>

namespace kelmtest {

// The keystore of a test process outside a TestKeyring: the system's keyring when scripts/test
// has set up its throw-away one (KELM_TEST_KEYRING), else one that stops the test at its first
// request with what to run instead, so a test run by hand neither waits on a missing keyring nor
// touches the user's own.
std::unique_ptr<KeyStoreBackend> restingKeyring();

class TestKeyring {
public:
    TestKeyring();
    ~TestKeyring();
    Q_DISABLE_COPY_MOVE(TestKeyring)

    // How the next requests are answered: `kind` none never answers; `done` reads, writes or
    // removes the entry.
    void answer(std::optional<KeyStoreAnswer::Kind> kind,
                std::chrono::milliseconds delay = std::chrono::milliseconds(0));

    int requests() const;
    // How many requests it has answered so far (a delayed answer counts once it is given).
    int answers() const;
    // "service/name" to secret.
    QHash<QString, QString> &entries();

private:
    class Backend;
    Backend *m_backend;  // owned by the program while installed
};

}  // namespace kelmtest
