/*
 * Runs each keystore request as one QtKeychain job and reports its outcome as a KeyStoreAnswer
 * through the callback. The back end in use is a single process-wide object, created on first need
 * unless another was installed.
 */
#include "core/keyStoreBackend.h"

#include <qt6keychain/keychain.h>

#ifdef QT_DBUS_LIB
#include <QDBusConnection>
#endif

namespace {

KeyStoreAnswer::Kind keychainAnswerKind(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return KeyStoreAnswer::Kind::done;
    case QKeychain::EntryNotFound:
        return KeyStoreAnswer::Kind::absent;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return KeyStoreAnswer::Kind::refused;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return KeyStoreAnswer::Kind::unavailable;
    default:
        return KeyStoreAnswer::Kind::failed;
    }
}

// The key is set by the caller, as all three jobs need it; only a write carries a secret. The
// caller must start the job, which then deletes itself.
QKeychain::Job *makeKeychainJob(const KeyStoreBackend::Request &request)
{
    switch (request.operation) {
    case KeyStoreBackend::Operation::read:
        return new QKeychain::ReadPasswordJob(request.service);
    case KeyStoreBackend::Operation::write: {
        auto *job = new QKeychain::WritePasswordJob(request.service);
        job->setTextData(request.secret);
        return job;
    }
    case KeyStoreBackend::Operation::remove:
        break;
    }
    return new QKeychain::DeletePasswordJob(request.service);
}

// QtKeychain reports a missing session bus (so no Secret Service can exist) as "other error",
// like any failure of a keyring that is there.
KeyStoreAnswer::Kind keychainFailureKind(KeyStoreAnswer::Kind kind)
{
#ifdef QT_DBUS_LIB
    // Only the vague "failed" is looked at again: a refusal or a missing entry already shows that
    // a keyring answered.
    if (kind == KeyStoreAnswer::Kind::failed && !QDBusConnection::sessionBus().isConnected()) {
        return KeyStoreAnswer::Kind::unavailable;
    }
#endif
    return kind;
}

class QtKeychainBackend : public KeyStoreBackend {
public:
    void start(const Request &request, Done done) override
    {
        QKeychain::Job *job = makeKeychainJob(request);
        job->setAutoDelete(true);
        job->setKey(request.name);
        // Connected before start() so that no result is missed. The callback is moved into the
        // connection, which lives as long as the job.
        QObject::connect(job, &QKeychain::Job::finished, job, [done = std::move(done)](QKeychain::Job *finished) {
            KeyStoreAnswer answer{keychainFailureKind(keychainAnswerKind(finished->error())), {},
                                  finished->errorString()};
            // Only a read job has text to hand over; for the other operations the cast gives null
            // and the secret stays empty.
            if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(finished)) {
                answer.secret = read->textData();
            }
            done(answer);
        });
        job->start();
    }
};

std::unique_ptr<KeyStoreBackend> &installedBackend()
{
    static std::unique_ptr<KeyStoreBackend> backend;
    return backend;
}

}  // namespace

KeyStoreBackend &KeyStoreBackend::current()
{
    auto &backend = installedBackend();
    if (!backend) {
        backend = std::make_unique<QtKeychainBackend>();
    }
    return *backend;
}

void KeyStoreBackend::install(std::unique_ptr<KeyStoreBackend> backend)
{
    // Null empties the slot, and the next current() fills it with QtKeychain. The previous back
    // end is destroyed here, so a reference from current() must not be kept across this call.
    installedBackend() = std::move(backend);
}
