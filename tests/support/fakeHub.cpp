/*
 * Plays a SignalR server over the back office's HTTP server. A client posts to a hub's negotiate
 * route for a token, then opens a WebSocket with it, which acceptSockets turns into a connection.
 * Text frames go through onFrame, which cuts them into records, to onRecord, which takes the first
 * record as the handshake and passes later invocations to onInvocation. A connection is in the map
 * once its socket is accepted, but joins the order list only after the handshake, so id lists,
 * pings and group sends cover finished connections only.
 */
#include "fakeHub.h"

#include "fakeBackOffice.h"

#include <QHttpServer>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <QUuid>
#include <QWebSocket>

namespace kelmtest {

namespace {

// Ends a record. WebSocket frames need not match records: one frame may hold several, and one
// record may span frames.
const QChar separator(0x1E);

// The JSON writer escapes control characters inside strings, so the separator can appear only at
// the end of the record.
QString record(const QJsonObject &message)
{
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)) + separator;
}

// Sixteen random bytes, filled as four 32-bit numbers, give 22 characters once the two padding
// signs are left off. The URL alphabet lets the token stand in a query without escaping.
QString randomToken()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// An event carries no invocationId, so the client owes no completion for it. An empty list is
// still written as "arguments":[]; only nullopt leaves the member out.
QJsonObject eventMessage(const QString &target, const std::optional<QJsonArray> &arguments)
{
    QJsonObject message{{QStringLiteral("type"), 1}, {QStringLiteral("target"), target}};
    if (arguments) {
        message.insert(QStringLiteral("arguments"), *arguments);
    }
    return message;
}

}  // namespace

FakeHub::FakeHub(FakeBackOffice &office, const QStringList &hubs, QObject *parent)
    : QObject(parent)
    , office(office)
{
    // The routes stay registered on the office after this hub is gone. The guarded pointer then
    // reads null and the route answers 404 instead of calling into a destroyed object.
    const QPointer<FakeHub> self(this);
    for (const QString &hub : hubs) {
        office.on("POST", hub + QStringLiteral("/negotiate"), [self, hub](const RecordedRequest &request) {
            return self ? self->negotiate(hub, request) : FakeResponse::raw(404);
        });
    }
    connect(&office.httpServer(), &QHttpServer::newWebSocketConnection, this, &FakeHub::acceptSockets);
    pingTimer.setInterval(std::chrono::seconds(15));
    connect(&pingTimer, &QTimer::timeout, this, &FakeHub::pingAll);
    pingTimer.start();
}

FakeHub::~FakeHub()
{
    // The sockets are cut off from this object before the abort. Otherwise their disconnected
    // handler would erase from the map while this loop walks it.
    for (auto &[id, connection] : connections) {
        if (connection.socket) {
            connection.socket->disconnect(this);
            connection.socket->abort();
        }
    }
}

QString FakeHub::hubBase() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(office.port());
}

QString FakeHub::eventData(const QJsonValue &document)
{
    // QJsonDocument writes only objects and lists; a single value goes inside a list first.
    const QByteArray list = QJsonDocument(QJsonArray{document}).toJson(QJsonDocument::Compact);
    return QString::fromLatin1(list.mid(1, list.size() - 2).toBase64());
}

QStringList FakeHub::connectionIds(const QString &hub) const
{
    QStringList ids;
    // An empty hub name selects the connections of all hubs. The at() call relies on the ids in
    // the order list having a map entry, which the disconnected handler keeps true by removing
    // both together.
    for (const QString &id : order) {
        if (hub.isEmpty() || connections.at(id).hub == hub) {
            ids.append(id);
        }
    }
    return ids;
}

QStringList FakeHub::groupMembers(const QString &hub, const QString &group) const
{
    QStringList ids;
    for (const QString &id : connectionIds(hub)) {
        if (connections.at(id).groups.contains(group)) {
            ids.append(id);
        }
    }
    return ids;
}

QList<HubInvocation> FakeHub::invocations() const
{
    return received;
}

int FakeHub::pingsReceived(const QString &connectionId) const
{
    // The count lives in the connection, so it reads 0 again once the connection has closed.
    const auto found = connections.find(connectionId);
    return found == connections.end() ? 0 : found->second.pings;
}

void FakeHub::answerWithSuccess(const QString &target)
{
    answers.insert(target, {Answer::Success, QString()});
}

void FakeHub::answerWithError(const QString &target, const QString &error)
{
    answers.insert(target, {Answer::Error, error});
}

void FakeHub::leaveUnanswered(const QString &target)
{
    answers.insert(target, {Answer::None, QString()});
}

void FakeHub::sendToConnection(const QString &connectionId, const QString &target,
                               const std::optional<QJsonArray> &arguments)
{
    send(connectionId, eventMessage(target, arguments));
}

void FakeHub::sendToGroup(const QString &hub, const QString &group, const QString &target,
                          const std::optional<QJsonArray> &arguments)
{
    // The ids are a copy, so a connection that goes away during the loop does not disturb it;
    // sendFrame skips ids it no longer finds.
    for (const QString &id : groupMembers(hub, group)) {
        send(id, eventMessage(target, arguments));
    }
}

void FakeHub::sendToAll(const QString &hub, const QString &target, const std::optional<QJsonArray> &arguments)
{
    for (const QString &id : connectionIds(hub)) {
        send(id, eventMessage(target, arguments));
    }
}

void FakeHub::sendFrame(const QString &connectionId, const QString &frame)
{
    // Unknown or closed connections are passed over without an error. The silent flag is not
    // looked at here; send checks it before calling.
    const auto found = connections.find(connectionId);
    if (found != connections.end() && found->second.socket) {
        found->second.socket->sendTextMessage(frame);
    }
}

void FakeHub::sendClose(const QString &connectionId, const std::optional<QString> &error, bool allowReconnect)
{
    QJsonObject message{{QStringLiteral("type"), 7}, {QStringLiteral("allowReconnect"), allowReconnect}};
    if (error) {
        message.insert(QStringLiteral("error"), *error);
    }
    // Goes through sendFrame rather than send, so the close message leaves even while the hub is
    // silent.
    sendFrame(connectionId, record(message));
    const auto found = connections.find(connectionId);
    if (found != connections.end() && found->second.socket) {
        found->second.socket->close();
    }
}

void FakeHub::dropConnection(const QString &connectionId)
{
    const auto found = connections.find(connectionId);
    if (found != connections.end() && found->second.socket) {
        found->second.socket->abort();
    }
}

void FakeHub::refuseNegotiate(int count, int statusCode)
{
    // Replaces what was left of an earlier refusal count; it does not add to it.
    negotiatesToRefuse = count;
    refusalStatus = statusCode;
}

void FakeHub::setHandshakeError(const std::optional<QString> &error)
{
    handshakeError = error;
}

void FakeHub::setSilent(bool isSilent)
{
    silent = isSilent;
}

void FakeHub::setPingInterval(std::chrono::milliseconds interval)
{
    pingTimer.start(interval);
}

FakeResponse FakeHub::negotiate(const QString &hub, const RecordedRequest &request)
{
    // A refused request uses up one of the count and issues no token, so the client has nothing to
    // open a socket with.
    if (negotiatesToRefuse > 0) {
        --negotiatesToRefuse;
        return FakeResponse::raw(refusalStatus, "Service unavailable", "text/plain");
    }
    const QString id = randomToken();
    QJsonObject answer{
        {QStringLiteral("connectionId"), id},
        {QStringLiteral("availableTransports"),
         QJsonArray{QJsonObject{{QStringLiteral("transport"), QStringLiteral("WebSockets")},
                                {QStringLiteral("transferFormats"),
                                 QJsonArray{QStringLiteral("Text"), QStringLiteral("Binary")}}}}}};
    // Version 1 hands out a separate token for the socket; version 0 uses the id itself.
    QString token = id;
    if (QUrlQuery(QString::fromLatin1(request.query)).queryItemValue(QStringLiteral("negotiateVersion"))
        == QLatin1String("1")) {
        token = randomToken();
        answer.insert(QStringLiteral("connectionToken"), token);
        answer.insert(QStringLiteral("negotiateVersion"), 1);
    } else {
        answer.insert(QStringLiteral("negotiateVersion"), 0);
    }
    // The socket will be matched by the token, while the connection is known everywhere else by
    // its id. With version 0 both are the same string.
    tokens.insert(token, {hub, id});
    return FakeResponse::json(answer);
}

void FakeHub::acceptSockets()
{
    QHttpServer &server = office.httpServer();
    // One signal may stand for several waiting sockets, so the queue is emptied.
    while (server.hasPendingWebSocketConnections()) {
        QWebSocket *socket = server.nextPendingWebSocketConnection().release();
        // The server hands over ownership; from here the hub is the parent, and the socket deletes
        // itself after it disconnects.
        socket->setParent(this);
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        const QUrl url = socket->requestUrl();
        const QString token = QUrlQuery(url).queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
        const auto found = tokens.constFind(token);
        // The token must be known and belong to the hub in the path: one issued for deviceHub is
        // turned away at /paymentHub.
        if (found == tokens.constEnd() || QStringLiteral("/") + found->first != url.path()) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("No connection with this id"));
            continue;
        }
        // Copies both strings out before the entry is erased. Erasing makes a token good for one
        // socket only.
        const auto [hub, id] = *found;
        tokens.erase(found);
        Connection &connection = connections[id];
        connection.id = id;
        connection.hub = hub;
        connection.socket = socket;
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, id = id](const QString &frame) { onFrame(id, frame); });
        // A connection that closes before its handshake was accepted is not in the order list, so
        // no disconnected signal follows for it.
        connect(socket, &QWebSocket::disconnected, this, [this, id = id] {
            connections.erase(id);
            if (order.removeAll(id) > 0) {
                Q_EMIT disconnected(id);
            }
        });
    }
}

void FakeHub::onFrame(const QString &connectionId, const QString &frame)
{
    auto found = connections.find(connectionId);
    if (found == connections.end()) {
        return;
    }
    found->second.partial += frame;
    QStringList records = found->second.partial.split(separator);
    // What follows the last separator is an unfinished record and waits for the next frame. With |
    // as the separator, "A|B|C" yields A and B and keeps C; "A|" keeps an empty string.
    found->second.partial = records.takeLast();
    for (const QString &text : records) {
        // A record may close or drop the connection: look it up again each time.
        found = connections.find(connectionId);
        if (found == connections.end()) {
            return;
        }
        onRecord(found->second, text);
    }
}

void FakeHub::onRecord(Connection &connection, const QString &text)
{
    // Text that is not a JSON object parses to an empty one. As a handshake that is refused for
    // its missing protocol; later its type reads 0 and it is ignored.
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    if (!connection.handshaken) {
        const bool json = message.value(QLatin1String("protocol")).toString() == QLatin1String("json")
                          && message.value(QLatin1String("version")).toInt() == 1;
        // The error set by a test applies only to a handshake that would otherwise be accepted.
        const std::optional<QString> error =
            json ? handshakeError
                 : QStringLiteral("The protocol '%1' is not supported.")
                       .arg(message.value(QLatin1String("protocol")).toString());
        if (error) {
            connection.socket->sendTextMessage(record({{QStringLiteral("error"), *error}}));
            connection.socket->close();
            return;
        }
        connection.handshaken = true;
        // An empty object is the protocol's acceptance. The signal comes last because its receiver
        // may drop the connection, after which the reference is dead.
        connection.socket->sendTextMessage(record({}));
        order.append(connection.id);
        Q_EMIT connected(connection.id);
        return;
    }
    switch (message.value(QLatin1String("type")).toInt()) {
    case 1:
        onInvocation(connection, message);
        break;
    case 6:
        ++connection.pings;
        break;
    case 7:
        connection.socket->close();
        break;
    default:
        break;
    }
}

void FakeHub::onInvocation(Connection &connection, const QJsonObject &message)
{
    const HubInvocation invocation{connection.id, connection.hub,
                                   message.value(QLatin1String("target")).toString(),
                                   message.value(QLatin1String("arguments")).toArray(),
                                   message.value(QLatin1String("invocationId")).toString()};
    // A target without a set answer gets a default Answer, which means success.
    const Answer answer = answers.value(invocation.target);
    // Groups change before the signal and the completion go out, so whoever reacts to either finds
    // the new membership. A target left unanswered changes no group.
    if (answer.kind == Answer::Success && !invocation.arguments.isEmpty()) {
        const QString group = invocation.arguments.first().toString();
        if (invocation.target == QLatin1String("Join") || invocation.target == QLatin1String("JoinPayment")) {
            connection.groups.insert(group);
        } else if (invocation.target == QLatin1String("LeavePayment")) {
            connection.groups.remove(group);
        }
    }
    received.append(invocation);
    // The id is copied because a receiver of the signal may drop the connection and leave the
    // reference dangling.
    const QString id = connection.id;
    Q_EMIT invoked(invocation);
    if (invocation.invocationId.isEmpty() || answer.kind == Answer::None) {
        return;
    }
    // A completion of type 3 without an error member means success; no result is sent.
    QJsonObject completion{{QStringLiteral("type"), 3}, {QStringLiteral("invocationId"), invocation.invocationId}};
    if (answer.kind == Answer::Error) {
        completion.insert(QStringLiteral("error"), answer.error);
    }
    send(id, completion);
}

void FakeHub::send(const QString &connectionId, const QJsonObject &message)
{
    if (!silent) {
        sendFrame(connectionId, record(message));
    }
}

void FakeHub::pingAll()
{
    for (const QString &id : order) {
        send(id, {{QStringLiteral("type"), 6}});
    }
}

}  // namespace kelmtest
