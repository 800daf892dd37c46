/*
 * Keeps one hub connection going through its states. start() and reconnect() both connect through
 * connectOnce(), which negotiates, opens a HubSocket and wires its signals; onMessage() then sorts
 * what arrives into event handlers, waiting invocations and closes, and connectionLost() ends the
 * connection or begins the reconnect attempts. These coroutines share m_epoch: each remembers the
 * number it began with and gives up after a wait when the number has moved on. The connection may
 * also be deleted during a wait, so a QPointer to it is tested before a member is read.
 */
#include "core/signalr/hubConnection.h"

#include "core/signalr/hubProtocol.h"
#include "core/signalr/hubSocket.h"
#include "core/signalr/negotiation.h"
#include "core/sslConfiguration.h"

#include <QCoroTimer>

namespace signalr {

namespace {

const QString stoppedError = QStringLiteral("The connection was stopped before it was established.");
const QString canceledError =
    QStringLiteral("Invocation canceled due to the underlying connection being closed.");

QJsonObject typed(MessageType type)
{
    return {{QStringLiteral("type"), int(type)}};
}

}  // namespace

QString stateName(HubConnectionState state)
{
    switch (state) {
    case HubConnectionState::Disconnected:
        return QStringLiteral("Disconnected");
    case HubConnectionState::Connecting:
        return QStringLiteral("Connecting");
    case HubConnectionState::Connected:
        return QStringLiteral("Connected");
    case HubConnectionState::Disconnecting:
        return QStringLiteral("Disconnecting");
    case HubConnectionState::Reconnecting:
        return QStringLiteral("Reconnecting");
    }
    return QString();
}

HubConnection::HubConnection(const QUrl &url, QList<std::chrono::milliseconds> reconnectDelays,
                             QObject *parent)
    : QObject(parent)
    , m_hubUrl(url)
    , m_reconnectDelays(std::move(reconnectDelays))
{
    m_keepAlive.setSingleShot(true);
    m_serverTimeout.setSingleShot(true);
    // send() starts this single-shot timer again, so pings repeat while the line is quiet. At
    // 15000 ms, a message sent 10 s into the wait moves the next ping to 25 s.
    connect(&m_keepAlive, &QTimer::timeout, this, [this] { send(typed(MessageType::Ping)); });
    connect(&m_serverTimeout, &QTimer::timeout, this, [this] {
        connectionLost(QStringLiteral("Server timeout elapsed without receiving a message from the server."),
                       true);
    });
}

HubConnection::~HubConnection()
{
    // QPointers to this object are cleared only in ~QObject, so a coroutine resumed from this body
    // still finds it alive; the changed epoch is what makes it give up.
    ++m_epoch;
    // Deleted now and not left to ~QObject, which deletes children after this class's members are
    // gone: the socket's destructor settles a waiting open(), and what that resumes reads m_epoch.
    delete m_socket;
    cancelInvocations();
}

HubConnectionState HubConnection::state() const
{
    return m_currentState;
}

QString HubConnection::stateName() const
{
    return signalr::stateName(m_currentState);
}

std::optional<QString> HubConnection::connectionId() const
{
    return m_id;
}

void HubConnection::setTimings(const HubTimings &newTimings)
{
    m_timings = newTimings;
}

void HubConnection::setReconnectDelays(QList<std::chrono::milliseconds> delays)
{
    m_reconnectDelays = std::move(delays);
}

void HubConnection::on(const QString &method, QObject *context, Handler handler)
{
    m_handlers[method.toLower()].append({context, std::move(handler)});
}

QCoro::Task<std::optional<QString>> HubConnection::start()
{
    if (m_currentState != HubConnectionState::Disconnected) {
        co_return QStringLiteral("Cannot start a hub connection that is not in the 'Disconnected' state.");
    }
    const quint64 mine = ++m_epoch;
    setState(HubConnectionState::Connecting);
    const QPointer<HubConnection> self(this);
    const std::optional<QString> error = co_await connectOnce(mine);
    // Only the attempt that still owns the epoch may touch the state. If start() took 1, stop()
    // made it 2 and a second start() took 3, the first wakes with 1 and must leave the second's
    // Connecting alone.
    if (self && error && m_epoch == mine) {
        setState(HubConnectionState::Disconnected);
    }
    co_return error;
}

QCoro::Task<> HubConnection::stop()
{
    switch (m_currentState) {
    case HubConnectionState::Disconnected:
    case HubConnectionState::Disconnecting:
        co_return;
    case HubConnectionState::Connecting:
        // The pending start reports the stop as its error.
        ++m_epoch;
        // Before negotiation has ended there is no socket, and the start completes when
        // negotiate() does; later, the deleted socket's destructor settles the open() it waits on.
        dropSocket();
        setState(HubConnectionState::Disconnected);
        co_return;
    case HubConnectionState::Reconnecting:
        ++m_epoch;
        dropSocket();
        setState(HubConnectionState::Disconnected);
        Q_EMIT closed(std::nullopt);
        co_return;
    case HubConnectionState::Connected:
        break;
    }
    ++m_epoch;
    // From here connectionLost() does nothing, as it acts only in Connected, and start() is
    // refused until the close is over. A second stop() returns at once without waiting for it.
    setState(HubConnectionState::Disconnecting);
    m_keepAlive.stop();
    m_serverTimeout.stop();
    cancelInvocations();
    const QPointer<HubConnection> self(this);
    if (const QPointer<HubSocket> closing = m_socket) {
        closing->disconnect(this);
        co_await closing->close(m_timings.handshakeTimeout);
        if (!self) {
            co_return;
        }
    }
    dropSocket();
    m_id.reset();
    setState(HubConnectionState::Disconnected);
    Q_EMIT closed(std::nullopt);
}

QCoro::Task<InvocationResult> HubConnection::invoke(const QString &method, const QJsonArray &arguments)
{
    // The socket is tested as well because connectionLost() drops it and cancels the invocations
    // while the state still reads Connected; a caller resumed there that invokes again gets the
    // error instead of waiting for a completion.
    if (m_currentState != HubConnectionState::Connected || !m_socket) {
        co_return InvocationResult{
            QStringLiteral("Cannot send data if the connection is not in the 'Connected' State."), {}};
    }
    const QString invocationId = QString::number(m_nextInvocationId++);
    const auto pending = std::make_shared<Pending<InvocationResult>>();
    // No time limit applies here: the entry stays until its completion, a loss, stop() or the
    // destructor settles it, even if the server goes on pinging without answering.
    m_invocations[invocationId] = pending;
    QJsonObject message = typed(MessageType::Invocation);
    message.insert(QStringLiteral("invocationId"), invocationId);
    message.insert(QStringLiteral("target"), method);
    message.insert(QStringLiteral("arguments"), arguments);
    send(message);
    // Only the shared state is used from here on: the connection may be gone.
    co_return co_await *pending;
}

QCoro::Task<std::optional<QString>> HubConnection::connectOnce(quint64 attemptEpoch)
{
    const QPointer<HubConnection> self(this);
    const Negotiation negotiation =
        co_await negotiate(m_network, m_hubUrl, sslConfiguration(), m_timings.handshakeTimeout);
    if (!self || m_epoch != attemptEpoch) {
        co_return stoppedError;
    }
    if (negotiation.error) {
        co_return negotiation.error;
    }
    auto *opening = new HubSocket(this);
    m_socket = opening;
    const std::optional<QString> error = co_await opening->open(
        webSocketUrl(m_hubUrl, negotiation.connectionToken), sslConfiguration(), m_timings.handshakeTimeout);
    // A stale attempt leaves m_socket alone: its own socket has been dropped already, and the
    // member may by now hold a newer attempt's.
    if (!self || m_epoch != attemptEpoch) {
        co_return stoppedError;
    }
    if (error) {
        dropSocket();
        co_return error;
    }
    connect(opening, &HubSocket::messageReceived, this, &HubConnection::onMessage);
    connect(opening, &HubSocket::lost, this, [this](const QString &error) { connectionLost(error, true); });
    m_id = negotiation.connectionId;
    m_keepAlive.start(m_timings.keepAliveInterval);
    m_serverTimeout.start(m_timings.serverTimeout);
    // Delivery is queued, so messages held since the handshake come after the change to Connected
    // below; a Close arriving earlier would be ignored by connectionLost().
    opening->startReceiving();
    setState(HubConnectionState::Connected);
    co_return std::nullopt;
}

// Tries once after each delay and stays in Reconnecting meanwhile: with 0 and 2000 ms, the first
// attempt follows at once, the second 2 s after the first has failed, and a second failure ends in
// Disconnected and closed().
QCoro::Task<> HubConnection::reconnect(std::optional<QString> error, quint64 attemptEpoch)
{
    const QPointer<HubConnection> self(this);
    const QList<std::chrono::milliseconds> delays = m_reconnectDelays;
    setState(HubConnectionState::Reconnecting);
    Q_EMIT reconnecting(error);
    for (const std::chrono::milliseconds delay : delays) {
        if (!self || m_epoch != attemptEpoch) {
            co_return;
        }
        co_await QCoro::sleepFor(delay);
        if (!self || m_epoch != attemptEpoch) {
            co_return;
        }
        error = co_await connectOnce(attemptEpoch);
        if (!self || m_epoch != attemptEpoch) {
            co_return;
        }
        if (!error) {
            Q_EMIT reconnected(m_id);
            co_return;
        }
        qInfo("Hub connection: reconnect attempt failed: %s", qPrintable(*error));
    }
    setState(HubConnectionState::Disconnected);
    Q_EMIT closed(QStringLiteral("Reconnect retries have been exhausted after %1 failed attempts.")
                      .arg(delays.size()));
}

void HubConnection::onMessage(const QJsonObject &message)
{
    m_serverTimeout.start(m_timings.serverTimeout);
    switch (MessageType(message.value(QLatin1String("type")).toInt())) {
    case MessageType::Invocation:
        onInvocation(message);
        break;
    case MessageType::Completion:
        onCompletion(message);
        break;
    case MessageType::Close: {
        const QJsonValue error = message.value(QLatin1String("error"));
        // Without allowReconnect in the message the close is final, even if reconnect delays are
        // set.
        connectionLost(error.isString() ? std::optional<QString>(
                                              QStringLiteral("Server returned an error on close: %1")
                                                  .arg(error.toString()))
                                        : std::nullopt,
                       message.value(QLatin1String("allowReconnect")).toBool(false));
        break;
    }
    default:
        // Pings only keep the connection alive; streams are not used and newer types are ignored.
        break;
    }
}

void HubConnection::onInvocation(const QJsonObject &message)
{
    const QJsonValue target = message.value(QLatin1String("target"));
    if (!target.isString()) {
        qWarning("Hub connection: dropped an invocation without a target.");
        return;
    }
    const QJsonValue invocationId = message.value(QLatin1String("invocationId"));
    if (invocationId.isString()) {
        // The server waits for a result that this client never gives.
        QJsonObject completion = typed(MessageType::Completion);
        completion.insert(QStringLiteral("invocationId"), invocationId);
        completion.insert(QStringLiteral("error"), QStringLiteral("Client didn't provide a result."));
        send(completion);
    }
    const QJsonValue arguments = message.value(QLatin1String("arguments"));
    const HubArguments list = arguments.isArray() ? HubArguments(arguments.toArray()) : std::nullopt;
    const QString method = target.toString().toLower();
    // A name whose subscriptions have all ended keeps an empty list, so its later events pass
    // without the warning.
    if (!m_handlers.contains(method)) {
        qWarning("Hub connection: no client method with the name '%s' found.", qPrintable(target.toString()));
        return;
    }
    const QPointer<HubConnection> self(this);
    // A copy, because a handler may call on() and change the list being walked; what it adds is
    // first called for the next event.
    const QList<Subscription> subscriptions = m_handlers.value(method);
    for (const Subscription &subscription : subscriptions) {
        if (!subscription.context) {
            continue;
        }
        try {
            subscription.handler(list);
        } catch (const std::exception &error) {
            qWarning("Hub connection: a callback for the method '%s' threw error '%s'.",
                     qPrintable(target.toString()), error.what());
        }
        // The handler may have deleted the connection, and with it m_handlers.
        if (!self) {
            return;
        }
    }
    m_handlers[method].removeIf([](const Subscription &subscription) { return !subscription.context; });
}

void HubConnection::onCompletion(const QJsonObject &message)
{
    const auto found = m_invocations.find(message.value(QLatin1String("invocationId")).toString());
    if (found == m_invocations.end()) {
        qWarning("Hub connection: dropped a completion for an unknown invocation.");
        return;
    }
    const auto pending = found->second;
    // Taken out before settling, since the caller this resumes may invoke again and change the
    // map.
    m_invocations.erase(found);
    const QJsonValue error = message.value(QLatin1String("error"));
    if (!error.isUndefined() && !error.isNull()) {
        pending->settle({error.toVariant().toString(), {}});
    } else {
        pending->settle({std::nullopt, message.value(QLatin1String("result"))});
    }
}

void HubConnection::connectionLost(const std::optional<QString> &error, bool allowReconnect)
{
    if (m_currentState != HubConnectionState::Connected) {
        return;
    }
    const quint64 mine = ++m_epoch;
    dropSocket();
    cancelInvocations();
    m_id.reset();
    if (allowReconnect && !m_reconnectDelays.isEmpty()) {
        // Not awaited: it goes on after this returns, and the epoch in mine is what lets stop()
        // end it.
        reconnect(error, mine);
        return;
    }
    setState(HubConnectionState::Disconnected);
    Q_EMIT closed(error);
}

void HubConnection::send(const QJsonObject &message)
{
    if (m_socket) {
        m_socket->send(message);
        m_keepAlive.start(m_timings.keepAliveInterval);
    }
}

void HubConnection::dropSocket()
{
    m_keepAlive.stop();
    m_serverTimeout.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        // Not deleted at once, since the call often comes from one of this socket's own signals,
        // whose code is still running.
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

void HubConnection::cancelInvocations()
{
    // The map is emptied before the first waiter is settled, so the loop walks a list that nothing
    // resumed by it can change.
    for (const auto &[invocationId, pending] : std::exchange(m_invocations, {})) {
        pending->settle({canceledError, {}});
    }
}

void HubConnection::setState(HubConnectionState state)
{
    if (m_currentState != state) {
        m_currentState = state;
        Q_EMIT stateChanged(state);
    }
}

}  // namespace signalr
