#pragma once
// The platform keystore as KeyStore sees it: QtKeychain unless another back end is installed
// (tests stand in for a keyring that is locked, refuses, or never answers).

#include <QString>

#include <functional>
#include <memory>

// What the keystore answered to one request.
struct KeyStoreAnswer {
    enum class Kind {
        done,
        absent,       // no such entry
        refused,      // the user or the system denied access (a locked keyring left locked)
        unavailable,  // no keystore service on this machine
        failed,
        timedOut,     // no answer in time (KeyStore decides this, not a back end)
    };
    Kind kind = Kind::failed;
    QString secret;  // what a read found
    QString error;   // the keystore's own words
};

class KeyStoreBackend {
public:
    enum class Operation { read, write, remove };
    struct Request {
        Operation operation = Operation::read;
        QString service;
        QString name;
        QString secret;  // for a write
    };
    // Called at most once; a keystore waiting on its user may never call it.
    using Done = std::function<void(const KeyStoreAnswer &)>;

    virtual ~KeyStoreBackend() = default;
    virtual void start(const Request &request, Done done) = 0;

    // The back end every KeyStore uses; `install` replaces it, null restores QtKeychain.
    static KeyStoreBackend &current();
    static void install(std::unique_ptr<KeyStoreBackend> backend);
};
