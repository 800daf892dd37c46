/*
 * Carries one WebSocket from opening to its end. The phase moves from Opening through Handshaking
 * and Held to Receiving; close() and fail() take it to Closing or Closed, and it never goes back.
 * Messages that come before startReceiving() takes effect wait in m_held. Errors and disconnects
 * both end in fail(), which reports to whoever is concerned in that phase: the caller of open(),
 * the caller of close() or the listeners of lost().
 */
#include "core/signalr/hubSocket.h"

#include <QNetworkRequest>
#include <QPointer>

namespace signalr {

HubSocket::HubSocket(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QWebSocket::connected, this, &HubSocket::onConnected);
    connect(&m_socket, &QWebSocket::textMessageReceived, this, &HubSocket::onTextMessage);
    connect(&m_socket, &QWebSocket::disconnected, this, &HubSocket::onDisconnected);
    connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this] { fail(m_socket.errorString()); });
}

HubSocket::~HubSocket()
{
    // The socket is destroyed after this body and may still signal; nobody may hear it.
    QObject::disconnect(&m_socket, nullptr, this, nullptr);
    if (m_opened) {
        m_opened->settle(QStringLiteral("The connection was stopped."));
    }
    if (m_closed) {
        m_closed->settle(true);
    }
}

QCoro::Task<std::optional<QString>> HubSocket::open(QUrl url, QSslConfiguration ssl,
                                                   std::chrono::milliseconds timeout)
{
    auto pending = std::make_shared<Pending<std::optional<QString>>>();
    m_opened = pending;
    // One limit covers both the connecting and the handshake. When it runs out only the waiting
    // caller is told; the socket itself is left for that caller to drop.
    settleAfter(pending, timeout,
                std::optional<QString>(QStringLiteral("The server did not complete the handshake in time.")));
    m_socket.setSslConfiguration(ssl);
    m_socket.open(QNetworkRequest(url));
    co_return co_await *pending;
}

void HubSocket::startReceiving()
{
    // Queued, so that the caller can finish its own setup before the first held message arrives.
    QMetaObject::invokeMethod(this, &HubSocket::deliverHeld, Qt::QueuedConnection);
}

void HubSocket::send(const QJsonObject &message)
{
    if (m_phase == Phase::Held || m_phase == Phase::Receiving) {
        m_socket.sendTextMessage(toRecord(message));
    }
}

QCoro::Task<> HubSocket::close(std::chrono::milliseconds timeout)
{
    if (m_phase == Phase::Closed || m_phase == Phase::Closing) {
        co_return;
    }
    if (m_phase == Phase::Opening || m_phase == Phase::Handshaking) {
        // There is nothing to close politely yet: this aborts and settles the waiting open() with
        // the error.
        fail(QStringLiteral("The connection was stopped."));
        co_return;
    }
    m_phase = Phase::Closing;
    auto pending = std::make_shared<Pending<bool>>();
    m_closed = pending;
    settleAfter(pending, timeout, false);
    m_socket.close();
    co_await *pending;
}

void HubSocket::onConnected()
{
    if (m_phase == Phase::Opening) {
        m_phase = Phase::Handshaking;
        m_socket.sendTextMessage(handshakeRequest());
    }
}

void HubSocket::onTextMessage(const QString &frame)
{
    bool overflow = false;
    const QStringList records = m_buffer.append(frame, &overflow);
    if (overflow) {
        fail(QStringLiteral("The server sent a message longer than %1 characters.")
                 .arg(RecordBuffer::maxPartialRecord));
        return;
    }
    const QPointer<HubSocket> self(this);
    for (const QString &record : records) {
        if (m_phase == Phase::Handshaking) {
            if (const auto error = handshakeError(record)) {
                fail(*error);
                return;
            }
            m_phase = Phase::Held;
            m_opened->settle(std::nullopt);
            // Records behind the answer in the same frame are already messages and go to m_held.
            continue;
        }
        const auto message = parseMessage(record);
        if (!message) {
            // Records carry login keys and tokens: only the length may reach the console.
            qWarning("Hub connection: dropped a message that is not a hub message (%lld characters).",
                     static_cast<long long>(record.size()));
        } else if (m_phase == Phase::Held) {
            m_held.append(*message);
        } else if (m_phase == Phase::Receiving) {
            Q_EMIT messageReceived(*message);
            // A slot may have deleted this socket.
            if (!self) {
                return;
            }
        }
    }
}

void HubSocket::deliverHeld()
{
    if (m_phase != Phase::Held) {
        return;
    }
    m_phase = Phase::Receiving;
    const QPointer<HubSocket> self(this);
    // Tested again for each message, as a slot may delete the socket or end the connection between
    // two of them.
    while (self && m_phase == Phase::Receiving && !m_held.isEmpty()) {
        Q_EMIT messageReceived(m_held.takeFirst());
    }
}

void HubSocket::onDisconnected()
{
    // UnknownSocketError is what a socket reports that has had no error; then the close code and
    // reason tell more.
    if (m_socket.error() != QAbstractSocket::UnknownSocketError) {
        fail(m_socket.errorString());
        return;
    }
    const QString reason = m_socket.closeReason().isEmpty() ? QStringLiteral("no reason given")
                                                            : m_socket.closeReason();
    fail(QStringLiteral("WebSocket closed with status code: %1 (%2).").arg(m_socket.closeCode()).arg(reason));
}

void HubSocket::fail(const QString &error)
{
    // Closed is set before abort(), which may signal a disconnect and call back into here; that
    // second call then returns at once and the end is reported once.
    const Phase was = std::exchange(m_phase, Phase::Closed);
    if (was == Phase::Closed) {
        return;
    }
    m_held.clear();
    m_socket.abort();
    if (was == Phase::Opening || was == Phase::Handshaking) {
        m_opened->settle(error);
    } else if (was == Phase::Closing) {
        m_closed->settle(true);
    } else {
        Q_EMIT lost(error);
    }
}

}  // namespace signalr
