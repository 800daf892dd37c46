/*
 * Asks a hub's server for a connection over HTTP and reads the token needed for its WebSocket
 * address. negotiate() posts to the address built by negotiateUrl() and hands the body of a 200
 * reply to readNegotiation(). A failed request or answer comes back as a Negotiation with error
 * set, so check that before passing the token to webSocketUrl().
 */
#include "core/signalr/negotiation.h"

#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace signalr {

namespace {

Negotiation negotiationFailure(const QString &error)
{
    return {QString(), QString(), error};
}

// Both conditions must hold in the same entry, so WebSockets offered with binary frames alone does
// not count. An empty list gives false.
bool offersTextWebSockets(const QJsonArray &transports)
{
    for (const QJsonValue transport : transports) {
        const QJsonObject object = transport.toObject();
        if (object.value(QLatin1String("transport")).toString() == QLatin1String("WebSockets")
            && object.value(QLatin1String("transferFormats")).toArray().contains(QStringLiteral("Text"))) {
            return true;
        }
    }
    return false;
}

}  // namespace

QUrl negotiateUrl(const QUrl &hubUrl)
{
    QUrl url = hubUrl;
    QString path = url.path();
    // Avoids a double slash: /chat and /chat/ both become /chat/negotiate.
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    url.setPath(path + QStringLiteral("negotiate"));
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("negotiateVersion"), QStringLiteral("1"));
    url.setQuery(query);
    return url;
}

QUrl webSocketUrl(const QUrl &hubUrl, const QString &connectionToken)
{
    QUrl url = hubUrl;
    // Plain http maps to ws; any other scheme, https included, becomes wss.
    url.setScheme(url.scheme() == QLatin1String("http") ? QStringLiteral("ws") : QStringLiteral("wss"));
    QUrlQuery query(url);
    // Encoded first because QUrlQuery leaves a plus sign as it is, which servers commonly read as
    // a space: a+b= goes out as a%2Bb%3D.
    query.addQueryItem(QStringLiteral("id"), QString::fromLatin1(QUrl::toPercentEncoding(connectionToken)));
    url.setQuery(query);
    return url;
}

Negotiation readNegotiation(const QByteArray &body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (!document.isObject()) {
        return negotiationFailure(QStringLiteral("Invalid negotiate response: %1").arg(parseError.errorString()));
    }
    const QJsonObject object = document.object();
    if (object.contains(QLatin1String("error"))) {
        return negotiationFailure(object.value(QLatin1String("error")).toVariant().toString());
    }
    if (object.contains(QLatin1String("url"))) {
        // Redirects hand out access tokens; this client sends none.
        return negotiationFailure(QStringLiteral("Negotiate redirects are not supported."));
    }
    const QString connectionId = object.value(QLatin1String("connectionId")).toString();
    // The id stands in when the token is absent or not a string; an empty token is kept and
    // refused below.
    const QString token = object.value(QLatin1String("connectionToken")).toString(connectionId);
    if (connectionId.isEmpty() || token.isEmpty()) {
        return negotiationFailure(QStringLiteral("Invalid negotiate response: no connection id."));
    }
    if (!offersTextWebSockets(object.value(QLatin1String("availableTransports")).toArray())) {
        return negotiationFailure(QStringLiteral("The server does not offer WebSockets with text frames."));
    }
    return {connectionId, token, std::nullopt};
}

QCoro::Task<Negotiation> negotiate(QNetworkAccessManager &network, QUrl hubUrl, QSslConfiguration ssl,
                                   std::chrono::milliseconds timeout)
{
    QNetworkRequest request(negotiateUrl(hubUrl));
    request.setSslConfiguration(ssl);
    request.setTransferTimeout(int(timeout.count()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain;charset=UTF-8"));
    // The reply may be destroyed while the coroutine is suspended; the QPointer then reads null
    // instead of dangling.
    QPointer<QNetworkReply> reply = network.post(request, QByteArray());
    co_await reply.get();
    if (!reply) {
        co_return negotiationFailure(QStringLiteral("The negotiate request was cancelled."));
    }
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt reports statuses such as 404 as errors too. Status 0 means no HTTP answer came, so
    // errorString() is used just for that; a 404 goes on to the status check.
    if (reply->error() != QNetworkReply::NoError && status == 0) {
        co_return negotiationFailure(QStringLiteral("Failed to complete negotiation with the server: %1")
                              .arg(reply->errorString()));
    }
    if (status != 200) {
        co_return negotiationFailure(QStringLiteral("Failed to complete negotiation with the server: status code %1")
                              .arg(status));
    }
    co_return readNegotiation(reply->readAll());
}

}  // namespace signalr
