/*
 * Downloads a version's archive, checks it and hands over to the launcher. downloadUpdate drives
 * the first half: refusal rejects bad input before anything is sent, fetch streams the reply into
 * a ".part" file, verify compares that file with the published size and digest, and a rename then
 * gives it the archive's name. startBatch is the second half and does not look for the archive, so
 * it belongs after a downloadUpdate that answered true. The download's steps report trouble as an
 * optional text, where none means success. The object may be destroyed while a coroutine waits, so
 * members are not touched after a wait without a check.
 */
#include "core/update.h"

#include "core/config.h"
#include "core/connection.h"
#include "core/myHttpOverrides.h"
#include "core/replyDeadline.h"
#include "core/serviceProcess.h"
#include "core/updateLauncher.h"

#include <QCoroNetworkReply>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Ends a download that is no longer awaited without calling anyone back.
struct DropDownloadReply {
    void operator()(QNetworkReply *reply) const
    {
        // Disconnected first, because abort emits finished and the handlers would then run on
        // locals that are already gone.
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }
};

// A download's client goes from the event loop: the download may end inside a signal of its
// reply (a refused chunk aborts it), which the client would otherwise delete under it.
struct DeleteClientLater {
    void operator()(HttpClient *client) const { client->deleteLater(); }
};

bool isSha256Text(const QString &text)
{
    static const QRegularExpression pattern(u"^[0-9a-fA-F]{64}$"_s);
    return pattern.match(text).hasMatch();
}

// The SHA-256 of the file's bytes; none when it cannot be read.
std::optional<QByteArray> sha256OfArchive(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        return std::nullopt;
    }
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(64 * 1024);
        // Before the end of the file an empty chunk means that the read failed; returning here
        // also keeps the loop from running forever.
        if (chunk.isEmpty()
            || EVP_DigestUpdate(context.get(), chunk.constData(), chunk.size()) != 1) {
            return std::nullopt;
        }
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        return std::nullopt;
    }
    return QByteArray(reinterpret_cast<const char *>(digest), static_cast<qsizetype>(length));
}

// A redirect may only stay on the repository's own host, over HTTPS.
bool sameRepositoryHost(const QUrl &source, const QUrl &target)
{
    // A missing port counts as 443, so a target with ":443" written out matches a source without
    // it.
    return target.scheme() == u"https"_s
        && target.host().compare(source.host(), Qt::CaseInsensitive) == 0
        && target.port(443) == source.port(443);
}

}  // namespace

Update::Update(QString version, ArchiveCheck check, QObject *parent)
    : QObject(parent), m_version(std::move(version)), m_check(std::move(check))
{
}

bool Update::isVersionText(const QString &text)
{
    static const QRegularExpression pattern(u"^[0-9]+(\\.[0-9]+)*$"_s);
    return pattern.match(text).hasMatch();
}

QString Update::appName() const
{
    return u"app-"_s + m_version;
}

QUrl Update::url() const
{
    // The repository setting has to end with "/", as nothing is put between it and "kelm/".
    // Version 1.2.3 gives "kelm/app-1.2.3.zip" below it.
    return QUrl(Config::current().updateRepository + u"kelm/"_s + appName() + u".zip"_s);
}

QString Update::archivePath() const
{
    return QDir(UpdateLauncher::current().installFolder).filePath(u"update.zip"_s);
}

int Update::progressOf(qint64 received, qint64 total)
{
    if (total == 0) {
        return 0;
    }
    // An unknown total (-1) gives a negative share; it never grows past the limits of int.
    const double share =
        std::floor(static_cast<double>(received) / static_cast<double>(total) * 100);
    // The share is rounded down, so 199 of 200 gives 99 and not 100. With a total of -1, 500 bytes
    // give -50000, which is held at -1.
    return static_cast<int>(std::clamp(share, -1.0, 100.0));
}

QCoro::Task<bool> Update::downloadUpdate()
{
    // Notices the object's destruction during the waits below; it is tested after each of them
    // before a member is used.
    const QPointer<Update> self(this);
    setProgress(0);
    const bool granted = co_await checkAndRequestStoragePermission();
    if (!self || !granted) {
        co_return false;
    }
    if (const std::optional<QString> reason = refusal()) {
        qWarning().noquote() << "Update not downloaded:" << *reason;
        co_return false;
    }
    const QString archive = archivePath();
    const QString part = archive + u".part"_s;
    const std::optional<QString> failure = co_await fetch(part);
    if (!self) {
        QFile::remove(part);
        co_return false;
    }
    // verify runs only when fetch reported no failure; otherwise fetch's reason stands.
    const std::optional<QString> wrong = failure ? failure : verify(part);
    if (wrong) {
        QFile::remove(part);
        qWarning().noquote() << "Update archive not used:" << *wrong;
        co_return false;
    }
    // QFile::rename does not overwrite, so an archive from an earlier download has to go first.
    // The final name is given last, so a broken-off download does not appear under it.
    QFile::remove(archive);
    if (!QFile::rename(part, archive)) {
        QFile::remove(part);
        qWarning().noquote() << "Update archive could not be saved as" << archive;
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> Update::startBatch()
{
    // Copies: the object may be gone once the service has stopped.
    const UpdateLauncher launcher = UpdateLauncher::current();
    const QString name = appName();
    const std::optional<QString> stopFailure = co_await ServiceProcess::kill();
    // Not a reason to give up: the failure is logged and the launcher is tried all the same.
    if (stopFailure) {
        qWarning().noquote() << "The local service was not stopped:" << *stopFailure;
    }
    const std::optional<QString> error = launcher.start(name);
    if (!error) {
        co_return true;
    }
    qWarning().noquote() << "Update not started:" << *error;
    // The program keeps running this version: it needs its service back.
    co_await ServiceProcess::start();
    co_return false;
}

QCoro::Task<bool> Update::checkAndRequestStoragePermission()
{
    co_return true;
}

void Update::setProgress(int progress)
{
    if (progress == m_progress) {
        return;
    }
    // Stored before the signal, so a slot that calls progress() sees the new value.
    m_progress = progress;
    Q_EMIT progressChanged(progress);
}

std::optional<QString> Update::refusal() const
{
    if (!isVersionText(m_version)) {
        return u"the version is not a dotted number"_s;
    }
    const QUrl source = url();
    if (!source.isValid() || source.scheme() != u"https"_s || source.host().isEmpty()) {
        return u"the update repository is not an https address"_s;
    }
    if (m_check.mistyped) {
        return u"the archive's published size or digest is of the wrong type"_s;
    }
    // Both or neither: past this check a present digest implies a present size, which the next
    // check and verify rely on when they read the size.
    if (m_check.size.has_value() != m_check.sha256.has_value()) {
        return u"the archive's size and digest are published only in part"_s;
    }
    if (m_check.sha256 && (*m_check.size < 0 || !isSha256Text(*m_check.sha256))) {
        return u"the archive's published size or digest is malformed"_s;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> Update::fetch(const QString &partPath)
{
    const QUrl source = url();
    // A copy, so that nothing after the wait below reads a member. partPath is a reference and has
    // to outlive that wait too; downloadUpdate keeps the string in its own frame.
    const std::optional<qint64> limit = m_check.size;
    QFile part(partPath);
    // Truncate drops what an interrupted earlier download left behind.
    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        co_return u"%1 cannot be written: %2"_s.arg(partPath, part.errorString());
    }
    // A client of its own: the repository is not an API host, so the API's pin never applies
    // to it; the standard validation does. No API header or token goes with the request.
    const std::unique_ptr<HttpClient, DeleteClientLater> client(MyHttpOverrides::createHttpClient());
    QNetworkRequest request(source);
    // Under this policy the reply holds at a redirect until redirectAllowed is emitted, which the
    // handler below does once the target has passed its check.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // Declared after the client, so it is destroyed first, while its client still exists.
    const std::unique_ptr<QNetworkReply, DropDownloadReply> reply(client->get(request));
    const Connection::Timeouts timeouts = Connection::timeouts();
    const auto *deadline = new ReplyDeadline(reply.get(), timeouts.connect, timeouts.receive);
    QString stopped;
    qint64 written = 0;
    // Keeps the first reason, since abort can set off further signals, and ends the reply so that
    // the wait below finishes.
    const auto stop = [&stopped, reply = reply.get()](const QString &why) {
        if (stopped.isEmpty()) {
            stopped = why;
        }
        reply->abort();
    };
    const auto save = [&, reply = reply.get()] {
        const QByteArray chunk = reply->readAll();
        // Checked before writing: with 1000 bytes published and 900 written, a chunk of 200 stops
        // the download and none of it is stored. Without a published size there is no limit.
        if (limit && written + chunk.size() > *limit) {
            stop(u"the archive is larger than published"_s);
        } else if (part.write(chunk) != chunk.size()) {
            stop(u"%1 cannot be written: %2"_s.arg(partPath, part.errorString()));
        } else {
            written += chunk.size();
        }
    };
    connect(reply.get(), &QNetworkReply::redirected, reply.get(),
            [&stop, &source, reply = reply.get()](const QUrl &target) {
                if (sameRepositoryHost(source, target)) {
                    Q_EMIT reply->redirectAllowed();
                } else {
                    stop(u"a redirect to %1 was refused"_s.arg(target.host()));
                }
            });
    connect(reply.get(), &QNetworkReply::readyRead, reply.get(), save);
    // Bound to this object rather than to the reply, so the progress reports end with the object
    // even if the download is still running.
    connect(reply.get(), &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64 total) { setProgress(progressOf(received, total)); });
    co_await reply.get();
    // Bytes may still be buffered when the reply finishes. After a stop they are left alone, as
    // the file is going to be removed.
    if (stopped.isEmpty() && reply->isOpen() && reply->bytesAvailable() > 0) {
        save();
    }
    // Asked before the reply's own error: abort makes the reply fail as cancelled, which would
    // hide the real reason.
    if (!stopped.isEmpty()) {
        co_return stopped;
    }
    if (!deadline->expired().isEmpty()) {
        co_return deadline->expired();
    }
    const Connection::Answer answer = Connection::readAnswer(*reply);
    if (answer.failed) {
        co_return answer.errorDetail;  // for the log
    }
    // Writes are buffered, so a full disk may not show up until here, and verify reads the file
    // through its path.
    if (!part.flush()) {
        co_return u"%1 cannot be written: %2"_s.arg(partPath, part.errorString());
    }
    co_return std::nullopt;
}

std::optional<QString> Update::verify(const QString &partPath) const
{
    if (!m_check.sha256) {
        // The back office publishes no digest yet; its contract is to install anyway.
        qInfo().noquote() << "The update archive was not checked against a digest:"
                          << "none was published for" << m_version;
        return std::nullopt;
    }
    // Cheaper than hashing, so it comes first. The size is present here because refusal turned
    // away a digest without one.
    if (QFileInfo(partPath).size() != *m_check.size) {
        return u"the archive's size differs from the published one"_s;
    }
    const std::optional<QByteArray> digest = sha256OfArchive(partPath);
    if (!digest) {
        return u"the archive cannot be read"_s;
    }
    // Compared as bytes, so upper and lower case hex digits count as the same.
    if (*digest != QByteArray::fromHex(m_check.sha256->toLatin1())) {
        return u"the archive's SHA-256 differs from the published one"_s;
    }
    return std::nullopt;
}
