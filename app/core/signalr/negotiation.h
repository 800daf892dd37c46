#pragma once
// The negotiate step that opens every hub connection: POST <hub>/negotiate?negotiateVersion=1,
// then the WebSocket address that carries the connection token.

#include <QCoroTask>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace signalr {

struct Negotiation {
    QString connectionId;
    // What the WebSocket address carries as "id"; the id itself for servers of version 0.
    QString connectionToken;
    std::optional<QString> error;
};

QUrl negotiateUrl(const QUrl &hubUrl);
QUrl webSocketUrl(const QUrl &hubUrl, const QString &connectionToken);

// Reads the server's answer to negotiate; a malformed answer or one that offers no text
// WebSocket transport gives an error.
Negotiation readNegotiation(const QByteArray &body);

QCoro::Task<Negotiation> negotiate(QNetworkAccessManager &network, QUrl hubUrl,
                                   QSslConfiguration ssl, std::chrono::milliseconds timeout);

}  // namespace signalr
