/*
 * Carries each read, write and removal of a secret as a coroutine that asks the current back end
 * and suspends until an answer or the deadline. One shared state per request takes whichever comes
 * first, and the coroutine is resumed from the event loop, so a running Qt event loop is required.
 * The KeyStore methods then turn the kind of answer into a result, a KeyStoreError or a visit to
 * the fallback file. That file is replaced as a whole on each change, so a writer reads all its
 * secrets first.
 */
#include "core/keyStore.h"

#include "core/keyStoreActivity.h"
#include "core/keyStoreBackend.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimer>

#include <coroutine>
#include <memory>
#include <utility>

namespace {

constexpr QFileDevice::Permissions keyFileOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

[[noreturn]] void failKeyFile(const QString &message)
{
    throw KeyStoreError(KeyStoreError::Reason::failed, message);
}

// One request in flight: settled by the back end's answer or by the deadline, whichever
// comes first; a late answer is dropped.
struct KeystoreCallState {
    // Set once, by settle(); holding a value is what marks the request as over.
    std::optional<KeyStoreAnswer> answer;
    // Empty until the coroutine really suspends, so an answer given inside start() has nothing to
    // resume.
    std::coroutine_handle<> waiting;
    // The context object of both timers: deleting it cancels whichever has not fired.
    std::unique_ptr<QObject> timers = std::make_unique<QObject>();
    bool slow = false;

    void settle(const KeyStoreAnswer &result)
    {
        if (answer) {
            return;
        }
        answer = result;
        // Stops both timers; later, as one of them may be firing now.
        timers.release()->deleteLater();
        // Balances the slowRequestStarted() of the quick-answer timer, on a timeout as well as on
        // an answer; without it the program would be shown as waiting for good.
        if (slow) {
            KeyStoreActivity::instance().slowRequestEnded();
        }
        if (const auto resumed = std::exchange(waiting, {})) {
            // Resumed on the next turn of the event loop, outside the back end's own signal.
            QTimer::singleShot(0, [resumed] { resumed.resume(); });
        }
    }
};

class KeystoreCall {
public:
    explicit KeystoreCall(KeyStoreBackend::Request request) : m_request(std::move(request)) {}

    bool await_ready() const noexcept { return false; }

    // Sets the timers before asking, so that a back end answering inside start() finds them to
    // stop. The return value tells the coroutine machinery whether to stay suspended.
    bool await_suspend(std::coroutine_handle<> waiting)
    {
        // The timers belong to the state, so their lambdas hold it weakly; a strong pointer would
        // make the state keep itself alive.
        const std::weak_ptr<KeystoreCallState> weak = m_state;
        QTimer::singleShot(KeyStoreActivity::quickAnswer(), m_state->timers.get(), [weak] {
            // The timers go with deleteLater(): one may still fire after the answer came.
            if (const auto state = weak.lock(); state && !state->answer) {
                state->slow = true;
                KeyStoreActivity::instance().slowRequestStarted();
            }
        });
        QTimer::singleShot(KeyStoreActivity::timeout(), m_state->timers.get(), [weak] {
            if (const auto state = weak.lock()) {
                state->settle({KeyStoreAnswer::Kind::timedOut, {}, {}});
            }
        });
        // The back end's callback shares ownership of the state: an answer arriving after the
        // timeout, when the coroutine may have finished, still has a state to reach and is ignored
        // there.
        KeyStoreBackend::current().start(m_request, [state = m_state](const KeyStoreAnswer &answer) {
            state->settle(answer);
        });
        // False resumes the coroutine at once. The handle was not stored yet, so settle() has
        // posted no second resumption.
        if (m_state->answer) {
            return false;  // answered at once
        }
        m_state->waiting = waiting;
        return true;
    }

    // Reached only after settle() has run, either inside start() or before the posted resumption,
    // so the answer is there to dereference.
    KeyStoreAnswer await_resume() const { return *m_state->answer; }

private:
    KeyStoreBackend::Request m_request;
    std::shared_ptr<KeystoreCallState> m_state = std::make_shared<KeystoreCallState>();
};

QCoro::Task<KeyStoreAnswer> askKeystore(KeyStoreBackend::Request request)
{
    KeystoreCall call(std::move(request));
    const KeyStoreAnswer answer = co_await call;
    co_return answer;
}

// Callers deal with the kinds they accept before coming here. Whatever has no case of its own ends
// as failed, including an absent answer to a write.
[[noreturn]] void failKeystoreCall(const KeyStoreAnswer &answer)
{
    using Reason = KeyStoreError::Reason;
    switch (answer.kind) {
    case KeyStoreAnswer::Kind::refused:
        throw KeyStoreError(Reason::refused,
                            QStringLiteral("the system keyring refused access: ") + answer.error);
    case KeyStoreAnswer::Kind::timedOut:
        throw KeyStoreError(Reason::timedOut,
                            QStringLiteral("the system keyring did not answer within %1 ms")
                                .arg(KeyStoreActivity::timeout().count()));
    case KeyStoreAnswer::Kind::unavailable:
        throw KeyStoreError(Reason::unavailable,
                            QStringLiteral("no system keyring is available: ") + answer.error);
    default:
        throw KeyStoreError(Reason::failed, QStringLiteral("the system keyring failed: ") + answer.error);
    }
}

void announceFallback(const QString &file, const QString &reason)
{
    // One flag for the whole process: with several stores, only the first file and reason are
    // printed.
    static bool announced = false;
    if (!announced) {
        announced = true;
        qWarning().noquote() << QStringLiteral(
                                    "KeyStore: no platform keystore is available (%1); secrets are kept "
                                    "in %2, readable only by this user.")
                                    .arg(reason, QDir::toNativeSeparators(file));
    }
}

// The fallback file: one JSON object of name to secret. A damaged file holds nothing.
QJsonObject readFallback(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened, such as one not yet created, counts as holding no secrets; the
    // first write starts from that empty object.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeFallback(const QString &path, const QJsonObject &secrets)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        failKeyFile(QStringLiteral("cannot create the folder of %1").arg(path));
    }
    // QSaveFile gives a new file the default mode but keeps an existing file's mode: make the
    // file private before anything is written into it.
    if (!QFile::exists(path)) {
        QFile seed(path);
        // NewOnly makes the open fail if the file has appeared since the check, and the
        // permissions apply from its creation.
        if (!seed.open(QIODevice::WriteOnly | QIODevice::NewOnly, keyFileOwnerOnly)) {
            failKeyFile(QStringLiteral("cannot create %1: %2").arg(path, seed.errorString()));
        }
    }
    // Needed for a file that was already there with a wider mode, which the seeding above does not
    // touch.
    if (!QFile::setPermissions(path, keyFileOwnerOnly)) {
        failKeyFile(QStringLiteral("cannot make %1 private").arg(path));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        failKeyFile(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    }
    file.write(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
    // The result of write() need not be tested: QSaveFile remembers a failed write and commit()
    // then returns false, leaving the previous file in place.
    if (!file.commit()) {
        failKeyFile(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    }
}

}  // namespace

KeyStoreError::KeyStoreError(Reason reason, const QString &message)
    : std::runtime_error(message.toStdString()), m_reason(reason)
{
}

KeyStore::KeyStore(QString service, QString fallbackFile)
    : m_service(std::move(service)), m_fallbackFile(std::move(fallbackFile))
{
}

QCoro::Task<std::optional<QString>> KeyStore::read(QString name) const
{
    // Copied before the first suspension, as in write() and remove(); nothing after the co_await
    // reads a member of this object.
    const QString fallbackFile = m_fallbackFile;
    KeyStoreBackend::Request request{KeyStoreBackend::Operation::read, m_service, name, {}};
    QElapsedTimer asked;
    asked.start();
    const KeyStoreAnswer answer = co_await askKeystore(std::move(request));
    if (answer.kind == KeyStoreAnswer::Kind::done) {
        co_return answer.secret;
    }
    // A Secret Service whose unlock prompt was dismissed answers "no such entry": after a wait
    // only a person explains, that is no proof the entry has gone, and the store must not be
    // dropped for it.
    const auto prompted = KeyStoreActivity::quickAnswer() * 5;
    // With the default 400 ms the limit is 2000 ms: "absent" after 150 ms goes on to the fallback
    // file, while "absent" after 2500 ms throws as refused.
    if (answer.kind == KeyStoreAnswer::Kind::absent && asked.elapsed() >= prompted.count()) {
        throw KeyStoreError(KeyStoreError::Reason::refused,
                            QStringLiteral("the system keyring asked its user and then gave no entry; "
                                           "it may still be locked"));
    }
    const bool fileMayHoldIt = !fallbackFile.isEmpty() && (answer.kind == KeyStoreAnswer::Kind::absent ||
                                                           answer.kind == KeyStoreAnswer::Kind::unavailable);
    // Refused, failed and timed out always throw here, and so does unavailable without a fallback
    // file. Absent passes through, with or without a file.
    if (answer.kind != KeyStoreAnswer::Kind::absent && !fileMayHoldIt) {
        failKeystoreCall(answer);
    }
    // Also when the keystore works but lacks the entry: there was none when it was stored.
    const QJsonValue kept = fileMayHoldIt ? readFallback(fallbackFile).value(name) : QJsonValue();
    // A missing name gives an undefined value and a damaged entry may be of another type; both
    // count as no secret.
    if (kept.isString()) {
        announceFallback(fallbackFile, answer.error);
        co_return kept.toString();
    }
    co_return std::nullopt;
}

QCoro::Task<void> KeyStore::write(QString name, QString secret) const
{
    const QString fallbackFile = m_fallbackFile;
    KeyStoreBackend::Request request{KeyStoreBackend::Operation::write, m_service, name, secret};
    const KeyStoreAnswer answer = co_await askKeystore(std::move(request));
    if (answer.kind == KeyStoreAnswer::Kind::done) {
        co_return;
    }
    // Only a machine without a keystore may lead to the file. A refusal or a timeout throws, so
    // that the secret is not put on disk because a keyring was locked.
    if (answer.kind != KeyStoreAnswer::Kind::unavailable || fallbackFile.isEmpty()) {
        failKeystoreCall(answer);
    }
    announceFallback(fallbackFile, answer.error);
    // The other names are read back first because writeFallback() replaces the whole object; an
    // existing entry under this name is overwritten.
    QJsonObject secrets = readFallback(fallbackFile);
    secrets.insert(name, secret);
    writeFallback(fallbackFile, secrets);
}

QCoro::Task<void> KeyStore::remove(QString name) const
{
    const QString fallbackFile = m_fallbackFile;
    KeyStoreBackend::Request request{KeyStoreBackend::Operation::remove, m_service, name, {}};
    const KeyStoreAnswer answer = co_await askKeystore(std::move(request));
    const bool gone = answer.kind == KeyStoreAnswer::Kind::done || answer.kind == KeyStoreAnswer::Kind::absent;
    if (!gone && (answer.kind != KeyStoreAnswer::Kind::unavailable || fallbackFile.isEmpty())) {
        failKeystoreCall(answer);
    }
    // Also reached when the keystore removed the entry: read() looks in the file once the keystore
    // answers "absent", so a copy left there would bring the secret back.
    if (fallbackFile.isEmpty()) {
        co_return;
    }
    QJsonObject secrets = readFallback(fallbackFile);
    // Without the entry nothing is written, so a removal does not create the file.
    if (secrets.contains(name)) {
        secrets.remove(name);
        writeFallback(fallbackFile, secrets);
    }
}
