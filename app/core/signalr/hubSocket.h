#pragma once
// One WebSocket of a hub connection: opens it, does the JSON protocol's handshake and then
// turns text frames into messages. A socket lives for one connection; a reconnect makes a
// new one.

#include "core/signalr/hubProtocol.h"
#include "core/signalr/pending.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>
#include <QWebSocket>

#include <chrono>
#include <memory>
#include <optional>

namespace signalr {

class HubSocket : public QObject {
    Q_OBJECT
public:
    explicit HubSocket(QObject *parent = nullptr);
    ~HubSocket() override;

    // Connects and completes the handshake within `timeout`; the error when that fails.
    // Messages that arrive are held until `startReceiving`.
    QCoro::Task<std::optional<QString>> open(QUrl url, QSslConfiguration ssl,
                                             std::chrono::milliseconds timeout);

    // Delivers the held messages (from the event loop) and every later one.
    void startReceiving();

    void send(const QJsonObject &message);

    // Closes the socket politely and completes when it is closed, or after `timeout`.
    QCoro::Task<> close(std::chrono::milliseconds timeout);

Q_SIGNALS:
    void messageReceived(const QJsonObject &message);
    // The socket closed or failed without `close` being called, or the server's frames could
    // not be read.
    void lost(const QString &error);

private:
    enum class Phase { Opening, Handshaking, Held, Receiving, Closing, Closed };

    void onConnected();
    void onTextMessage(const QString &frame);
    void onDisconnected();
    void deliverHeld();
    void fail(const QString &error);

    QWebSocket m_socket;
    RecordBuffer m_buffer;
    Phase m_phase = Phase::Opening;
    QList<QJsonObject> m_held;
    std::shared_ptr<Pending<std::optional<QString>>> m_opened;
    std::shared_ptr<Pending<bool>> m_closed;
};

}  // namespace signalr
