#include "core/signalr/hubSocket.h"

#include <QNetworkRequest>
#include <QPointer>

namespace signalr {

HubSocket::HubSocket(QObject *parent)
    : QObject(parent)
{
    connect(&socket, &QWebSocket::connected, this, &HubSocket::onConnected);
    connect(&socket, &QWebSocket::textMessageReceived, this, &HubSocket::onTextMessage);
    connect(&socket, &QWebSocket::disconnected, this, &HubSocket::onDisconnected);
    connect(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this] { fail(socket.errorString()); });
}

HubSocket::~HubSocket()
{
    // The socket is destroyed after this body and may still signal; nobody may hear it.
    QObject::disconnect(&socket, nullptr, this, nullptr);
    if (opened) {
        opened->settle(QStringLiteral("The connection was stopped."));
    }
    if (closed) {
        closed->settle(true);
    }
}

QCoro::Task<std::optional<QString>> HubSocket::open(QUrl url, QSslConfiguration ssl,
                                                   std::chrono::milliseconds timeout)
{
    auto pending = std::make_shared<Pending<std::optional<QString>>>();
    opened = pending;
    settleAfter(pending, timeout,
                std::optional<QString>(QStringLiteral("The server did not complete the handshake in time.")));
    socket.setSslConfiguration(ssl);
    socket.open(QNetworkRequest(url));
    co_return co_await *pending;
}

void HubSocket::startReceiving()
{
    QMetaObject::invokeMethod(this, &HubSocket::deliverHeld, Qt::QueuedConnection);
}

void HubSocket::send(const QJsonObject &message)
{
    if (phase == Phase::Held || phase == Phase::Receiving) {
        socket.sendTextMessage(toRecord(message));
    }
}

QCoro::Task<> HubSocket::close(std::chrono::milliseconds timeout)
{
    if (phase == Phase::Closed || phase == Phase::Closing) {
        co_return;
    }
    if (phase == Phase::Opening || phase == Phase::Handshaking) {
        fail(QStringLiteral("The connection was stopped."));
        co_return;
    }
    phase = Phase::Closing;
    auto pending = std::make_shared<Pending<bool>>();
    closed = pending;
    settleAfter(pending, timeout, false);
    socket.close();
    co_await *pending;
}

void HubSocket::onConnected()
{
    if (phase == Phase::Opening) {
        phase = Phase::Handshaking;
        socket.sendTextMessage(handshakeRequest());
    }
}

void HubSocket::onTextMessage(const QString &frame)
{
    bool overflow = false;
    const QStringList records = buffer.append(frame, &overflow);
    if (overflow) {
        fail(QStringLiteral("The server sent a message longer than %1 characters.")
                 .arg(RecordBuffer::maxPartialRecord));
        return;
    }
    const QPointer<HubSocket> self(this);
    for (const QString &record : records) {
        if (phase == Phase::Handshaking) {
            if (const auto error = handshakeError(record)) {
                fail(*error);
                return;
            }
            phase = Phase::Held;
            opened->settle(std::nullopt);
            continue;
        }
        const auto message = parseMessage(record);
        if (!message) {
            // Records carry login keys and tokens: only the length may reach the console.
            qWarning("Hub connection: dropped a message that is not a hub message (%lld characters).",
                     static_cast<long long>(record.size()));
        } else if (phase == Phase::Held) {
            held.append(*message);
        } else if (phase == Phase::Receiving) {
            Q_EMIT messageReceived(*message);
            if (!self) {
                return;
            }
        }
    }
}

void HubSocket::deliverHeld()
{
    if (phase != Phase::Held) {
        return;
    }
    phase = Phase::Receiving;
    const QPointer<HubSocket> self(this);
    while (self && phase == Phase::Receiving && !held.isEmpty()) {
        Q_EMIT messageReceived(held.takeFirst());
    }
}

void HubSocket::onDisconnected()
{
    if (socket.error() != QAbstractSocket::UnknownSocketError) {
        fail(socket.errorString());
        return;
    }
    const QString reason = socket.closeReason().isEmpty() ? QStringLiteral("no reason given")
                                                          : socket.closeReason();
    fail(QStringLiteral("WebSocket closed with status code: %1 (%2).").arg(socket.closeCode()).arg(reason));
}

void HubSocket::fail(const QString &error)
{
    const Phase was = std::exchange(phase, Phase::Closed);
    if (was == Phase::Closed) {
        return;
    }
    held.clear();
    socket.abort();
    if (was == Phase::Opening || was == Phase::Handshaking) {
        opened->settle(error);
    } else if (was == Phase::Closing) {
        closed->settle(true);
    } else {
        Q_EMIT lost(error);
    }
}

}  // namespace signalr
