#include "core/keyStore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <qt6keychain/keychain.h>

#include <coroutine>
#include <memory>
#include <stdexcept>

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// Awaits a job; it starts only once the coroutine is suspended, so no answer is missed.
class Finished {
public:
    explicit Finished(QKeychain::Job *job) : job(job) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        QObject::connect(
            job, &QKeychain::Job::finished, job, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
        job->start();
    }
    void await_resume() const noexcept {}

private:
    QKeychain::Job *job;
};

struct Later {
    void operator()(QObject *object) const { object->deleteLater(); }
};

template <typename JobType>
std::unique_ptr<JobType, Later> makeJob(const QString &service, const QString &name)
{
    std::unique_ptr<JobType, Later> job(new JobType(service));
    job->setAutoDelete(false);
    job->setKey(name);
    return job;
}

enum class Answer { Done, Absent, NoKeystore, Failed };

Answer answerOf(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return Answer::Done;
    case QKeychain::EntryNotFound:
        return Answer::Absent;
    // No keystore service on this machine (no session bus, no Secret Service, or one that
    // cannot keep entries).
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        return Answer::NoKeystore;
    default:
        return Answer::Failed;
    }
}

void announceFallback(const QString &file, const QString &reason)
{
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
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeFallback(const QString &path, const QJsonObject &secrets)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        fail(QStringLiteral("cannot create the folder of %1").arg(path));
    }
    // QSaveFile gives a new file the default mode but keeps an existing file's mode: make the
    // file private before anything is written into it.
    if (!QFile::exists(path)) {
        QFile seed(path);
        if (!seed.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly)) {
            fail(QStringLiteral("cannot create %1: %2").arg(path, seed.errorString()));
        }
    }
    if (!QFile::setPermissions(path, ownerOnly)) {
        fail(QStringLiteral("cannot make %1 private").arg(path));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    }
    file.write(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
    if (!file.commit()) {
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    }
}

}  // namespace

KeyStore::KeyStore(QString service, QString fallbackFile)
    : service(std::move(service)), fallbackFile(std::move(fallbackFile))
{
}

QCoro::Task<std::optional<QString>> KeyStore::read(QString name) const
{
    const auto job = makeJob<QKeychain::ReadPasswordJob>(service, name);
    co_await Finished(job.get());
    const Answer answer = answerOf(*job);
    if (answer == Answer::Done) {
        co_return job->textData();
    }
    if (answer == Answer::Failed) {
        fail(job->errorString());
    }
    // Also when the keystore works but lacks the entry: it may have refused to keep it before.
    const QJsonValue kept = readFallback(fallbackFile).value(name);
    if (kept.isString()) {
        announceFallback(fallbackFile, job->errorString());
        co_return kept.toString();
    }
    co_return std::nullopt;
}

QCoro::Task<void> KeyStore::write(QString name, QString secret) const
{
    const auto job = makeJob<QKeychain::WritePasswordJob>(service, name);
    job->setTextData(secret);
    co_await Finished(job.get());
    switch (answerOf(*job)) {
    case Answer::Done:
        co_return;
    case Answer::Absent:
    case Answer::Failed:
        fail(job->errorString());
    case Answer::NoKeystore:
        break;
    }
    announceFallback(fallbackFile, job->errorString());
    QJsonObject secrets = readFallback(fallbackFile);
    secrets.insert(name, secret);
    writeFallback(fallbackFile, secrets);
}

QCoro::Task<void> KeyStore::remove(QString name) const
{
    const auto job = makeJob<QKeychain::DeletePasswordJob>(service, name);
    co_await Finished(job.get());
    if (answerOf(*job) == Answer::Failed) {
        fail(job->errorString());
    }
    QJsonObject secrets = readFallback(fallbackFile);
    if (secrets.contains(name)) {
        secrets.remove(name);
        writeFallback(fallbackFile, secrets);
    }
}
