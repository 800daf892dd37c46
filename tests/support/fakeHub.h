#pragma once
// The fake hub server: SignalR's negotiate and WebSocket transport with the JSON hub protocol, on
// the fake back office's host, for tests and the sandbox. One per back office; it serves every
// hub path it is given. A test drives it:
//
//     FakeBackOffice office;  QVERIFY(office.start());
//     FakeHub hub(office);
//     ... Config hubBase = hub.hubBase(), extraCaFile = office.certificate().pemFile() ...
//     QTRY_COMPARE_WITH_TIMEOUT(hub.groupMembers("deviceHub", "code-1").size(), 1, kelmtest::peerTimeout);
//     hub.sendToGroup("deviceHub", "code-1", "OnDeviceChanged", {FakeHub::eventData(members)});
//     hub.answerWithError("Join", "No such device");
//     hub.dropConnection(hub.connectionIds().first());
//
// "Join" and "JoinPayment" put the caller in the group named by their first argument (unless the
// invocation is answered with an error); "LeavePayment" takes it out.

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <map>
#include <optional>
#include "support/peerTimeout.h"

class QWebSocket;

namespace kelmtest {

class FakeBackOffice;
struct RecordedRequest;
struct FakeResponse;

struct HubInvocation {
    QString connectionId;
    QString hub;
    QString target;
    QJsonArray arguments;
    QString invocationId;  // empty for a call that waits for no completion
};

class FakeHub : public QObject {
    Q_OBJECT
public:
    explicit FakeHub(FakeBackOffice &office,
                     const QStringList &hubs = {QStringLiteral("deviceHub"), QStringLiteral("paymentHub"),
                                                QStringLiteral("chefHub")},
                     QObject *parent = nullptr);
    ~FakeHub() override;

    // "https://127.0.0.1:<port>": the hub base setting; a hub's address is this + "/deviceHub".
    QString hubBase() const;

    // The standard base64 of the compact UTF-8 JSON of `document`: an event's first argument.
    static QString eventData(const QJsonValue &document);

    // Connections that completed the handshake and are open, in the order they came.
    QStringList connectionIds(const QString &hub = QString()) const;
    QStringList groupMembers(const QString &hub, const QString &group) const;
    // Every invocation received, in order.
    QList<HubInvocation> invocations() const;
    int pingsReceived(const QString &connectionId) const;

    // How later invocations of `target` are answered: a completion without error (the
    // default), with this error, or not at all.
    void answerWithSuccess(const QString &target);
    void answerWithError(const QString &target, const QString &error);
    void leaveUnanswered(const QString &target);

    // Server events; absent arguments leave the "arguments" member out.
    void sendToConnection(const QString &connectionId, const QString &target,
                          const std::optional<QJsonArray> &arguments);
    void sendToGroup(const QString &hub, const QString &group, const QString &target,
                     const std::optional<QJsonArray> &arguments);
    void sendToAll(const QString &hub, const QString &target, const std::optional<QJsonArray> &arguments);
    // Exactly this text as one WebSocket frame (records must carry their own 0x1E).
    void sendFrame(const QString &connectionId, const QString &frame);
    // The protocol's close message, then the socket is closed.
    void sendClose(const QString &connectionId, const std::optional<QString> &error, bool allowReconnect);

    // Cuts the socket without a close message, as a lost network does.
    void dropConnection(const QString &connectionId);
    // The next `count` negotiate requests answer HTTP `statusCode`.
    void refuseNegotiate(int count = 1, int statusCode = 503);
    // The handshake answers this error instead of accepting (none: accept again).
    void setHandshakeError(const std::optional<QString> &error);
    // A silent server sends nothing at all: no pings, no completions, no events.
    void setSilent(bool silent);
    // The server's keep-alive pings; 15 s as the real server.
    void setPingInterval(std::chrono::milliseconds interval);

Q_SIGNALS:
    void connected(const QString &connectionId);
    void disconnected(const QString &connectionId);
    void invoked(const kelmtest::HubInvocation &invocation);

private:
    struct Answer {
        enum Kind { Success, Error, None } kind = Success;
        QString error;
    };
    struct Connection {
        QString id;
        QString hub;
        QPointer<QWebSocket> socket;
        QString partial;
        bool handshaken = false;
        int pings = 0;
        QSet<QString> groups;
    };

    FakeResponse negotiate(const QString &hub, const RecordedRequest &request);
    void acceptSockets();
    void onFrame(const QString &connectionId, const QString &frame);
    void onRecord(Connection &connection, const QString &record);
    void onInvocation(Connection &connection, const QJsonObject &message);
    void send(const QString &connectionId, const QJsonObject &message);
    void pingAll();

    FakeBackOffice &office;
    // Issued by negotiate, not yet used by a WebSocket: token -> (hub, connection id).
    QHash<QString, std::pair<QString, QString>> tokens;
    std::map<QString, Connection> connections;
    QStringList order;
    QList<HubInvocation> received;
    QHash<QString, Answer> answers;
    int negotiatesToRefuse = 0;
    int refusalStatus = 503;
    std::optional<QString> handshakeError;
    bool silent = false;
    QTimer pingTimer;
};

}  // namespace kelmtest
