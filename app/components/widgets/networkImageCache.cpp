#include "components/widgets/networkImageCache.h"

#include "core/myHttpOverrides.h"

#include <QCache>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

#include <memory>

namespace NetworkImageCache {

namespace {

constexpr qint64 diskCacheBytes = 100LL * 1024 * 1024;
constexpr int memoryCacheBytes = 32 * 1024 * 1024;

QNetworkAccessManager &manager()
{
    static QNetworkAccessManager *instance = [] {
        // Gone before the application is: its network thread's TLS sockets need it to close.
        QNetworkAccessManager *nam = MyHttpOverrides::createHttpClient();
        qAddPostRoutine([] { delete instance; });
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

// Addresses being downloaded, so a list of fifty tiles with one logo downloads it once. Each
// waiter awaits the download's own future: one shared "finished" signal resumed a waiter twice
// when two downloads ended before the event loop ran, after its frame was gone.
QHash<QString, QFuture<QByteArray>> &inFlight()
{
    static QHash<QString, QFuture<QByteArray>> downloads;
    return downloads;
}

bool fetchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

void startDownload(const QUrl &url, const QString &key)
{
    auto promise = std::make_shared<QPromise<QByteArray>>();
    promise->start();
    inFlight().insert(key, promise->future());
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(30'000);
    QNetworkReply *reply = manager().get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [key, reply, promise] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QByteArray bytes;
        if (reply->error() == QNetworkReply::NoError && status == 200) {
            bytes = reply->readAll();
            memory().insert(key, new QByteArray(bytes), qMax<qsizetype>(1, bytes.size()));
        } else {
            // The query may hold a signature or a token, and the error text repeats the URL.
            qWarning().noquote() << "Image not loaded:"
                                 << reply->url().toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)
                                 << status << reply->error();
        }
        inFlight().remove(key);
        reply->deleteLater();
        promise->addResult(bytes);
        promise->finish();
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
    // Waiters resume from the event loop, after the reply has gone.
    QFuture<QByteArray> download = inFlight().value(key);
    const QByteArray bytes = co_await download;
    co_return bytes;
}

void clearMemory()
{
    memory().clear();
}

}  // namespace NetworkImageCache
