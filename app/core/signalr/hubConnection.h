#pragma once
// A client of one SignalR hub, speaking the JSON hub protocol over WebSockets as the official
// clients do: negotiate, handshake, invocations that wait for the server's completion, server
// events dispatched by name, keep-alive pings, the server time-out and automatic reconnect
// along a list of delays. It knows nothing about what a hub is used for.

#include "core/signalr/pending.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace signalr {

class HubSocket;

enum class HubConnectionState { Disconnected, Connecting, Connected, Disconnecting, Reconnecting };

// "Disconnected", "Connecting", "Connected", "Disconnecting" or "Reconnecting".
QString stateName(HubConnectionState state);

struct HubTimings {
    // A ping goes out when nothing else was sent for this long.
    std::chrono::milliseconds keepAliveInterval{15000};
    // The connection counts as lost when nothing arrived for this long.
    std::chrono::milliseconds serverTimeout{30000};
    // The limit for negotiate, for opening the socket with its handshake, and for a polite close.
    std::chrono::milliseconds handshakeTimeout{15000};
};

struct InvocationResult {
    // The server's error, or why no completion could come.
    std::optional<QString> error;
    QJsonValue result;
};

// A server event's argument list; no value when the message carried none.
using HubArguments = std::optional<QJsonArray>;

class HubConnection : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const HubArguments &arguments)>;

    // `reconnectDelays` holds the wait before each reconnect attempt; empty means no reconnect.
    HubConnection(const QUrl &url, QList<std::chrono::milliseconds> reconnectDelays,
                  QObject *parent = nullptr);
    ~HubConnection() override;

    HubConnectionState state() const;
    QString stateName() const;
    // The id the server gave the current connection; none while not connected.
    std::optional<QString> connectionId() const;

    // Both apply from the next connection or loss on (tests shorten them).
    void setTimings(const HubTimings &timings);
    void setReconnectDelays(QList<std::chrono::milliseconds> delays);

    // Calls `handler` for every server event named `method` (compared without case) for as
    // long as `context` lives.
    void on(const QString &method, QObject *context, Handler handler);

    // Connects from Disconnected; the error when that fails (the state is then Disconnected
    // again and nothing retries).
    QCoro::Task<std::optional<QString>> start();
    // Closes the connection, or ends a start or a reconnect in progress.
    QCoro::Task<> stop();
    // Sends an invocation and completes with the server's completion.
    QCoro::Task<InvocationResult> invoke(const QString &method, const QJsonArray &arguments);

Q_SIGNALS:
    void stateChanged(signalr::HubConnectionState state);
    // The connection ended: stopped, refused by the server, or lost with no attempts left.
    void closed(const std::optional<QString> &error);
    void reconnecting(const std::optional<QString> &error);
    void reconnected(const std::optional<QString> &connectionId);

private:
    struct Subscription {
        QPointer<QObject> context;
        Handler handler;
    };

    QCoro::Task<std::optional<QString>> connectOnce(quint64 attemptEpoch);
    QCoro::Task<> reconnect(std::optional<QString> error, quint64 attemptEpoch);
    void onMessage(const QJsonObject &message);
    void onInvocation(const QJsonObject &message);
    void onCompletion(const QJsonObject &message);
    void connectionLost(const std::optional<QString> &error, bool allowReconnect);
    void send(const QJsonObject &message);
    void dropSocket();
    void cancelInvocations();
    void setState(HubConnectionState state);

    QUrl m_hubUrl;
    QList<std::chrono::milliseconds> m_reconnectDelays;
    HubTimings m_timings;
    HubConnectionState m_currentState = HubConnectionState::Disconnected;
    std::optional<QString> m_id;
    QPointer<HubSocket> m_socket;
    // Bumped by start, stop and each loss: a coroutine that finds it changed gives up.
    quint64 m_epoch = 0;
    quint64 m_nextInvocationId = 0;
    std::map<QString, std::shared_ptr<Pending<InvocationResult>>> m_invocations;
    QHash<QString, QList<Subscription>> m_handlers;  // by lower-case method name
    QTimer m_keepAlive;
    QTimer m_serverTimeout;
    // Last, so it goes first: a negotiate it cancels may still read the members above.
    QNetworkAccessManager m_network;
};

}  // namespace signalr
