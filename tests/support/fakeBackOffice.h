#pragma once
// The fake back office: a real HTTPS server on 127.0.0.1 with an ephemeral port that answers from
// a per-test route table and records every request it receives. Unknown routes answer 404.
//
//     FakeBackOffice office;
//     QVERIFY(office.start());
//     office.on("GET", "member/sale/get", FakeResponse::envelope(QJsonObject{{"id", 7}}));
//     office.on("GET", "member", sequence({FakeResponse::raw(401), FakeResponse::envelope()}));
//     ... point the program's API base at office.baseUrl() and its extra CA at
//     office.certificate().pemFile() ...
//     QCOMPARE(office.requests().last().query, "a=1&b=x+y%2Fz");
//
// A test that needs something to happen while an answer is on its way holds it, and releases
// it when it chooses (nothing waits inside a handler):
//
//     office.hold("GET", "member/sale/get");
//     ... start the request; QTRY_COMPARE_WITH_TIMEOUT(office.heldCount(), 1, kelmtest::peerTimeout); do what must come first ...
//     QVERIFY(office.release());

#include "testCertificate.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace kelmtest {

struct RecordedRequest {
    QByteArray method;  // "GET", "POST", "PUT", "DELETE", ...
    QString path;       // without the leading "/", as the program writes it: "member/sale/get"
    // The query as the client encoded it, without the "?"; never decoded here. Qt's URL
    // parsing on either end only normalises what cannot change its meaning (hex digit case,
    // escaped letters and digits). "member?" and "member" both arrive with an empty query.
    QByteArray query;
    // As they arrived; HTTP drops leading and trailing blanks of a value ("Bearer " -> "Bearer").
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // When it arrived, on the office's clock (from the office's making).
    std::chrono::milliseconds arrived{0};

    // The value of a header, its name compared without case; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // The body read as JSON (null when it is not JSON).
    QJsonValue json() const;
    // The query's value for `key`, decoded ("+" is a blank); empty when absent.
    QString queryValue(const QString &key) const;
};

struct FakeResponse {
    int statusCode = 200;
    QList<QPair<QByteArray, QByteArray>> headers;  // besides Content-Type and Content-Length
    QByteArray contentType = "application/json";
    QByteArray body;
    // False keeps the request waiting for an answer that never comes (time-out tests).
    bool answered = true;
    // Instead of an HTTP answer: these bytes, then the connection closes.
    std::optional<QByteArray> notHttp;

    // The back office's answer envelope {"status", "message", "data"}; a null message is
    // written as JSON null.
    static FakeResponse envelope(const QJsonValue &data = QJsonValue::Null, bool status = true,
                                 const QString &message = QString(), int statusCode = 200);
    // An envelope with "status" false, the message and no data.
    static FakeResponse error(const QString &message, int statusCode = 200);
    // Any JSON value as the whole body (e.g. the sign-in answer).
    static FakeResponse json(const QJsonValue &value, int statusCode = 200);
    // Exactly these bytes.
    static FakeResponse raw(int statusCode, const QByteArray &body = QByteArray(),
                            const QByteArray &contentType = "application/json");
    // No answer at all; the connection stays open.
    static FakeResponse noAnswer();
    // Bytes that are not HTTP, then the connection closes.
    static FakeResponse garbage();
    // The connection closes without an answer.
    static FakeResponse hangUp();
};

using FakeHandler = std::function<FakeResponse(const RecordedRequest &)>;
// Looks at every request before its route: a response answers instead of the route (e.g. a
// sign-in that has expired), none lets the route answer.
using FakeGate = std::function<std::optional<FakeResponse>(const RecordedRequest &)>;

// Answers each response in turn, then keeps answering the last one.
FakeHandler sequence(QList<FakeResponse> responses);

class FakeBackOffice : public QObject {
    Q_OBJECT
public:
    explicit FakeBackOffice(QObject *parent = nullptr);
    ~FakeBackOffice() override;

    // Listens on 127.0.0.1 with an ephemeral port, over TLS with the given certificate or a
    // newly generated one. False (with a warning) when it cannot.
    bool start();
    bool start(const TestCertificate &certificate);

    quint16 port() const;
    // "https://127.0.0.1:<port>/", ending in "/" as the API base does.
    QString baseUrl() const;
    // A full URL for a path and raw query, as the program's URL builder forms them.
    QUrl url(const QString &path, const QString &query = QString()) const;
    TestCertificate certificate() const;

    void on(const QByteArray &method, const QString &path, FakeHandler handler);
    void on(const QByteArray &method, const QString &path, const FakeResponse &response);
    // The handler a route answers with now (empty when none), for a test that wraps it.
    FakeHandler route(const QByteArray &method, const QString &path) const;
    // Forgets routes, recorded requests, holds, held requests (left unanswered) and notes.
    void reset();
    // Forgets the recorded requests and notes only; the routes (the hub's among them) stay.
    void forgetRequests();
    // The next `count` requests of a route are recorded and then held unanswered until
    // release(); a gate still answers first.
    void hold(const QByteArray &method, const QString &path, int count = 1);
    // Requests held and not yet released.
    qsizetype heldCount() const;
    // Answers the oldest held request with what its route answers now. False when nothing is
    // held, or when its client has already gone: its route still runs, as a back office applies
    // what it received whether or not the answer reaches anyone, but nothing is sent.
    bool release();
    // An empty gate lets every request through to its route.
    void setGate(FakeGate gate);

    // When the program gave up waiting for a request, on the office's clock, and whether the
    // request had arrived by then.
    struct GivenUp {
        std::chrono::milliseconds at{0};
        bool arrived = false;
    };
    // Notes that the program gave up waiting for the route's request number `number` (from 1,
    // in the order sent), as a test saw it say that it may have been saved: what arrived is told
    // with it (support/arrivals.h), so that one that came only afterwards reads as late.
    void noteGivenUp(const QByteArray &method, const QString &path, qsizetype number);
    std::optional<GivenUp> givenUp(const QByteArray &method, const QString &path, qsizetype number) const;

    // Sends one request through the program's own connection and waits for its answer, after
    // settling: what the program started before it reaches the office first. A test checks that
    // nothing was sent after this, not after a fixed wait. The request itself is not recorded.
    bool settle();

    QList<RecordedRequest> requests() const;
    // The requests recorded for one route, in order.
    QList<RecordedRequest> requests(const QByteArray &method, const QString &path) const;

    // The server itself, for peers that share the host: every WebSocket upgrade (any path) is
    // handed to whoever is connected to QHttpServer::newWebSocketConnection; with nobody
    // connected it is answered 404 like an unknown route.
    QHttpServer &httpServer();

Q_SIGNALS:
    // After the request has been recorded and before it is answered.
    void requestReceived(const kelmtest::RecordedRequest &request);

private:
    struct HeldRequest {
        RecordedRequest request;
        QHttpServerResponder responder;
        QPointer<QTcpSocket> socket;  // the server deletes it when the client goes
    };

    void answer(const QHttpServerRequest &request, QHttpServerResponder &&responder);
    FakeResponse routeAnswer(const RecordedRequest &received);

    QHttpServer server;
    TestCertificate serverCertificate;
    quint16 listeningPort = 0;
    std::map<std::pair<QByteArray, QString>, FakeHandler> routes;
    QList<RecordedRequest> recorded;
    QElapsedTimer m_clock;
    std::map<std::tuple<QByteArray, QString, qsizetype>, GivenUp> m_givenUp;
    FakeGate m_gate;
    std::map<std::pair<QByteArray, QString>, int> holds;
    // After the server: the held answers go before the sockets they write to.
    std::deque<HeldRequest> held;
};

}  // namespace kelmtest
