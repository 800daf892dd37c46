#include "components/widgets/networkImageCache.h"

#include "core/myHttpOverrides.h"

#include <QCache>
#include <QCoreApplication>
#include <QCoroSignal>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QStandardPaths>

namespace NetworkImageCache {

// Announces every finished download; lives as long as the process.
class DownloadNotifier : public QObject {
    Q_OBJECT
public:
    static DownloadNotifier &instance()
    {
        static DownloadNotifier notifier;
        return notifier;
    }

Q_SIGNALS:
    void finished(const QString &key);
};

// Waits for one address. QCoro resumes a signal's waiter from a queued call and calls it again
// if the signal fires twice before the loop turns, after the waiter has gone; two downloads
// ending together did that. The relay passes on only its own address, once.
class DownloadWaiter : public QObject {
    Q_OBJECT
public:
    explicit DownloadWaiter(const QString &key)
    {
        connect(&DownloadNotifier::instance(), &DownloadNotifier::finished, this,
                [this, key](const QString &done) {
                    if (done == key && !m_done) {
                        m_done = true;
                        Q_EMIT finished();
                    }
                });
    }

Q_SIGNALS:
    void finished();

private:
    bool m_done = false;
};

namespace {

constexpr qint64 diskCacheBytes = 100LL * 1024 * 1024;
constexpr int memoryCacheBytes = 32 * 1024 * 1024;

QNetworkAccessManager &manager()
{
    static QNetworkAccessManager *instance = [] {
        QNetworkAccessManager *nam = MyHttpOverrides::createHttpClient(qApp);
        auto *cache = new QNetworkDiskCache(nam);
        cache->setCacheDirectory(
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
            QStringLiteral("/images"));
        cache->setMaximumCacheSize(diskCacheBytes);
        nam->setCache(cache);
        return nam;
    }();
    return *instance;
}

QCache<QString, QByteArray> &memory()
{
    static QCache<QString, QByteArray> cache(memoryCacheBytes);
    return cache;
}

// Addresses being downloaded, so a list of fifty tiles with one logo downloads it once.
QSet<QString> &inFlight()
{
    static QSet<QString> keys;
    return keys;
}

bool fetchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

void startDownload(const QUrl &url, const QString &key)
{
    inFlight().insert(key);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(30'000);
    QNetworkReply *reply = manager().get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [key, reply] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status == 200) {
            const QByteArray bytes = reply->readAll();
            memory().insert(key, new QByteArray(bytes), qMax<qsizetype>(1, bytes.size()));
        } else {
            // The query may hold a signature or a token, and the error text repeats the URL.
            qWarning().noquote() << "Image not loaded:"
                                 << reply->url().toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)
                                 << status << reply->error();
        }
        inFlight().remove(key);
        reply->deleteLater();
        Q_EMIT DownloadNotifier::instance().finished(key);
    });
}

}  // namespace

QCoro::Task<QByteArray> fetch(const QUrl &url)
{
    if (!fetchable(url)) {
        co_return QByteArray();
    }
    const QString key = url.toString();
    if (const QByteArray *held = memory().object(key)) {
        co_return *held;
    }
    if (!inFlight().contains(key)) {
        startDownload(url, key);
    }
    // Waiters resume from the event loop, after the reply has gone: they wait on the
    // notifier, which outlives every download.
    if (inFlight().contains(key)) {
        DownloadWaiter waiter(key);
        co_await qCoro(&waiter, &DownloadWaiter::finished);
    }
    const QByteArray *held = memory().object(key);
    co_return held ? *held : QByteArray();
}

void clearMemory()
{
    memory().clear();
}

}  // namespace NetworkImageCache

#include "networkImageCache.moc"
