#pragma once
// A system keyring for tests that need one the machine cannot be made to be: locked until its
// user answers, refusing, broken or silent. It keeps entries in memory and answers every
// request as told: at once, after a delay, or never. Installed as the keystore of the program
// for as long as it lives.

#include "core/keyStoreBackend.h"

#include <QHash>

#include <chrono>
#include <optional>

namespace kelmtest {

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
    // "service/name" to secret.
    QHash<QString, QString> &entries();

private:
    class Backend;
    Backend *m_backend;  // owned by the program while installed
};

}  // namespace kelmtest
