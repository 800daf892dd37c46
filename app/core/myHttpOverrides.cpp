#include "core/myHttpOverrides.h"

#include "core/config.h"
#include "core/sslConfiguration.h"

#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>

#include <memory>
#include <utility>

namespace {

QSslConfiguration trustingNoRoot()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({});
    return configuration;
}

// The certificate the server presented for itself, not one of its chain.
QSslCertificate presentedCertificate(const QNetworkReply *reply, const QList<QSslError> &errors)
{
    const QSslCertificate peer = reply->sslConfiguration().peerCertificate();
    if (!peer.isNull() || errors.isEmpty()) {
        return peer;
    }
    return errors.first().certificate();
}

int runningReplyCount = 0;

// Counted until it finishes, or goes without finishing.
void countRunningReply(QNetworkReply *reply)
{
    ++runningReplyCount;
    auto counted = std::make_shared<bool>(true);
    const auto done = [counted] {
        if (std::exchange(*counted, false)) {
            --runningReplyCount;
        }
    };
    QObject::connect(reply, &QNetworkReply::finished, done);
    QObject::connect(reply, &QObject::destroyed, done);
}

}  // namespace

int HttpClient::runningReplies()
{
    return runningReplyCount;
}

HttpClient::HttpClient(QObject *parent) : QNetworkAccessManager(parent) {}

void HttpClient::setCertificateCheck(CertificateCheck check)
{
    m_check = std::move(check);
}

QNetworkReply *HttpClient::createRequest(Operation operation, const QNetworkRequest &request,
                                         QIODevice *outgoingData)
{
    // A kept-alive connection reconnects under the trust it was opened with: when the trusted
    // CA file changes, none of them is reused (the same host and port may be another server).
    const QString caFile = Config::current().extraCaFile;
    if (caFile != m_caFile) {
        // Set first: a request sent while the running ones end does not start this again.
        m_caFile = caFile;
        endRunningReplies();
        clearConnectionCache();
    }
    QNetworkRequest sent(request);
    sent.setSslConfiguration(m_check ? trustingNoRoot() : sslConfiguration());
    sent.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    sent.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    QNetworkReply *reply = QNetworkAccessManager::createRequest(operation, sent, outgoingData);
    countRunningReply(reply);
    if (m_check) {
        connect(reply, &QNetworkReply::sslErrors, reply,
                [this, reply](const QList<QSslError> &errors) { checkCertificate(reply, errors); });
    }
    return reply;
}

// Dropping the cache stops the client's network thread: a reply still running on it would never
// finish, so it ends now, as cancelled. An aborted reply finishes at once, and whoever waited on
// it may drop other replies or send new ones before abort() returns: those are checked again,
// and the new ones, which run on the same thread, end as well.
void HttpClient::endRunningReplies()
{
    for (;;) {
        QList<QPointer<QNetworkReply>> running;
        for (QNetworkReply *reply : findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly)) {
            if (reply->isRunning()) {
                running.append(reply);
            }
        }
        if (running.isEmpty()) {
            return;
        }
        for (const QPointer<QNetworkReply> &reply : running) {
            if (reply && reply->isRunning()) {
                reply->abort();
            }
        }
    }
}

void HttpClient::checkCertificate(QNetworkReply *reply, const QList<QSslError> &errors) const
{
    if (!m_check(reply->url().host(), presentedCertificate(reply, errors))) {
        return;  // not ignored: the handshake fails
    }
    // Exactly these errors, each bound to its certificate: a later socket of the same
    // connection that presents another certificate is refused until it is checked itself.
    reply->ignoreSslErrors(errors);
}

HttpClient *MyHttpOverrides::createHttpClient(QObject *parent)
{
    return new HttpClient(parent);
}

void MyHttpOverrides::install()
{
    QSslConfiguration::setDefaultConfiguration(sslConfiguration());
}
