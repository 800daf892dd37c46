/*
 * Serves HTTPS on the local host and answers from tables a test fills. A request arrives in
 * answer(), which records it, announces it, and then lets the gate, a hold or the route decide, in
 * that order; send() turns the chosen FakeResponse into bytes. Held requests wait in a queue until
 * release() asks their route. Recorded arrivals and give-up notes share one clock, so they can be
 * compared. start() must have succeeded before baseUrl() or url() gives an address that works.
 */
#include "fakeBackOffice.h"

#include "core/connection.h"
#include "core/navigator.h"
#include "support/settle.h"

#include <QCoroTask>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QHttpServerRouterRule>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtDebug>

#include <algorithm>

namespace kelmtest {

namespace {

// The enum's key gives the name, so Get becomes "GET"; a value with no single key becomes
// "UNKNOWN" instead of failing on a null name.
QByteArray methodName(QHttpServerRequest::Method method)
{
    const char *name = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return name ? QByteArray(name).toUpper() : QByteArray("UNKNOWN");
}

// The leading "/" is cut off so that paths compare equal to those given to on():
// "/member/sale/get?a=1" is recorded as path "member/sale/get" and query "a=1". Both stay
// percent-encoded, so a route with special characters must be registered in its encoded form.
RecordedRequest record(const QHttpServerRequest &request, std::chrono::milliseconds arrived)
{
    const QUrl url = request.url();
    RecordedRequest recorded;
    recorded.arrived = arrived;
    recorded.method = methodName(request.method());
    recorded.path = url.path(QUrl::FullyEncoded).mid(1);
    recorded.query = url.query(QUrl::FullyEncoded).toUtf8();
    recorded.headers = request.headers();
    recorded.body = request.body();
    return recorded;
}

void send(const FakeResponse &answer, QHttpServerResponder &&responder)
{
    if (!answer.answered) {
        return;
    }
    // This tests whether bytes were set, not whether there are some: hangUp() sets an empty array,
    // which writes nothing and still closes the connection.
    if (answer.notHttp) {
        QTcpSocket *socket = responder.socket();
        socket->write(*answer.notHttp);
        // disconnectFromHost() sends what is still waiting to be written before it closes, so the
        // bytes above reach the client.
        socket->disconnectFromHost();
        return;
    }
    QHttpServerResponse response(answer.contentType, answer.body,
                                 QHttpServerResponse::StatusCode(answer.statusCode));
    for (const auto &[name, value] : answer.headers) {
        response.addHeader(name, value);
    }
    response.write(std::move(responder));
}

// QHttpServer hands a WebSocket upgrade to newWebSocketConnection only when a route has taken
// the request without answering it; this rule takes every upgrade and leaves the answer to the
// WebSocket handshake. With nobody connected to that signal the upgrade still ends up unanswered
// in the route table, as a 404.
class WebSocketUpgradeRule : public QHttpServerRouterRule {
public:
    using QHttpServerRouterRule::QHttpServerRouterRule;

protected:
    // Neither path nor method is looked at, which is why the "/" the rule is registered with does
    // not limit it.
    bool matches(const QHttpServerRequest &request, QRegularExpressionMatch *) const override
    {
        return request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
    }
};

}  // namespace

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    // When a header occurs more than once, the first value is returned.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    return std::any_of(headers.cbegin(), headers.cend(), [&name](const auto &header) {
        return header.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QJsonValue RecordedRequest::json() const
{
    // A body that does not parse gives a document that is neither object nor array, and so ends as
    // null below.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        return document.object();
    }
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue();
}

QString RecordedRequest::queryValue(const QString &key) const
{
    // The program writes values form-encoded (a blank as "+", a "+" as "%2B").
    QByteArray form = query;
    // This comes before decoding, while a "+" can still only mean a blank: "x+y%2Bz" becomes
    // "x%20y%2Bz" and then "x y+z". Replacing after decoding would also turn the real plus into a
    // blank.
    form.replace('+', "%20");
    return QUrlQuery(QString::fromUtf8(form)).queryItemValue(key, QUrl::FullyDecoded);
}

FakeResponse FakeResponse::envelope(const QJsonValue &data, bool status, const QString &message,
                                    int statusCode)
{
    // Null and empty messages differ here: QString() is written as JSON null, an empty but
    // non-null string as "".
    const QJsonObject object{
        {QStringLiteral("status"), status},
        {QStringLiteral("message"), message.isNull() ? QJsonValue() : QJsonValue(message)},
        {QStringLiteral("data"), data},
    };
    return json(object, statusCode);
}

FakeResponse FakeResponse::error(const QString &message, int statusCode)
{
    return envelope(QJsonValue::Null, false, message, statusCode);
}

FakeResponse FakeResponse::json(const QJsonValue &value, int statusCode)
{
    // The document takes an object or an array; any other value, a number for example, becomes an
    // empty object and is sent as "{}".
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray())
                                                   : QJsonDocument(value.toObject());
    return raw(statusCode, document.toJson(QJsonDocument::Compact));
}

FakeResponse FakeResponse::raw(int statusCode, const QByteArray &body,
                               const QByteArray &contentType)
{
    FakeResponse response;
    response.statusCode = statusCode;
    response.body = body;
    response.contentType = contentType;
    return response;
}

FakeResponse FakeResponse::noAnswer()
{
    FakeResponse response;
    response.answered = false;
    return response;
}

FakeResponse FakeResponse::garbage()
{
    FakeResponse response;
    response.notHttp = QByteArrayLiteral("garbage\r\n\r\n");
    return response;
}

FakeResponse FakeResponse::hangUp()
{
    FakeResponse response;
    // An empty array is not the same as none: it makes send() take the path without HTTP and close
    // at once.
    response.notHttp = QByteArray();
    return response;
}

// The position is shared through a pointer because the office calls a copy of the stored handler;
// a counter held by value would start again with each request. Three responses are served as index
// 0, 1, 2, 2 and so on. The list must not be empty, since the last response is what it falls back
// to.
FakeHandler sequence(QList<FakeResponse> responses)
{
    Q_ASSERT(!responses.isEmpty());
    auto next = std::make_shared<qsizetype>(0);
    return [responses = std::move(responses), next](const RecordedRequest &) {
        const qsizetype index = std::min(*next, responses.size() - 1);
        ++*next;
        return responses.at(index);
    };
}

FakeBackOffice::FakeBackOffice(QObject *parent) : QObject(parent)
{
    // Arrivals and notes are measured from here. Neither reset() nor forgetRequests() restarts the
    // clock, so times keep growing through a test.
    m_clock.start();
    server.route<WebSocketUpgradeRule>(QStringLiteral("/"), [](QHttpServerResponder &&) {});
    // Every other request comes here, so each test brings its own table.
    server.setMissingHandler([this](const QHttpServerRequest &request,
                                    QHttpServerResponder &&responder) {
        answer(request, std::move(responder));
    });
}

FakeBackOffice::~FakeBackOffice() = default;

bool FakeBackOffice::start()
{
    return start(TestCertificate::generate());
}

bool FakeBackOffice::start(const TestCertificate &certificate)
{
    if (certificate.isNull()) {
        qWarning("FakeBackOffice: no certificate to serve");
        return false;
    }
    serverCertificate = certificate;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate.certificate());
    tls.setPrivateKey(certificate.privateKey());
    // The client is not asked for a certificate of its own.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    server.sslSetup(tls);
    // Port 0 lets the system choose a free one, so offices running side by side do not collide; a
    // result of 0 means that listening failed.
    listeningPort = server.listen(QHostAddress::LocalHost, 0);
    if (listeningPort == 0) {
        qWarning("FakeBackOffice: cannot listen on 127.0.0.1");
    }
    return listeningPort != 0;
}

quint16 FakeBackOffice::port() const
{
    return listeningPort;
}

QString FakeBackOffice::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(listeningPort);
}

QUrl FakeBackOffice::url(const QString &path, const QString &query) const
{
    return QUrl(baseUrl() + path + QLatin1Char('?') + query, QUrl::StrictMode);
}

TestCertificate FakeBackOffice::certificate() const
{
    return serverCertificate;
}

void FakeBackOffice::on(const QByteArray &method, const QString &path, FakeHandler handler)
{
    // The method is stored in upper case, as record() writes it, so "get" and "GET" name the same
    // route. A second call for a route replaces its handler.
    routes[{method.toUpper(), path}] = std::move(handler);
}

void FakeBackOffice::on(const QByteArray &method, const QString &path,
                        const FakeResponse &response)
{
    on(method, path, [response](const RecordedRequest &) { return response; });
}

void FakeBackOffice::setGate(FakeGate gate)
{
    m_gate = std::move(gate);
}

// The gate, the clock and the listening server with its certificate stay; a test that set a gate
// removes it with setGate({}).
void FakeBackOffice::reset()
{
    routes.clear();
    recorded.clear();
    m_givenUp.clear();
    holds.clear();
    held.clear();
}

void FakeBackOffice::hold(const QByteArray &method, const QString &path, int count)
{
    // Counts add up: a hold of 2 and then one of 1 on the same route hold the next three requests.
    holds[{method.toUpper(), path}] += count;
}

qsizetype FakeBackOffice::heldCount() const
{
    return qsizetype(held.size());
}

bool FakeBackOffice::release()
{
    if (held.empty()) {
        return false;
    }
    // The request leaves the queue before its route runs, so a handler that looks at heldCount()
    // no longer finds it there.
    HeldRequest next = std::move(held.front());
    held.pop_front();
    // A back office applies what it received, also when nobody waits for the answer any more.
    const FakeResponse answer = routeAnswer(next.request);
    if (!next.socket) {
        return false;
    }
    send(answer, std::move(next.responder));
    return true;
}

// Requests and notes go together, because a note's number refers to a position among the recorded
// requests.
void FakeBackOffice::forgetRequests()
{
    recorded.clear();
    m_givenUp.clear();
}

void FakeBackOffice::noteGivenUp(const QByteArray &method, const QString &path, qsizetype number)
{
    // Whether it had arrived is fixed now and not worked out later, so this must be called when
    // the program gives up. With one request recorded, number 1 counts as arrived and number 2
    // does not.
    const bool arrived = requests(method, path).size() >= number;
    m_givenUp[{method.toUpper(), path, number}] = {.at = std::chrono::milliseconds(m_clock.elapsed()), .arrived = arrived};
}

std::optional<FakeBackOffice::GivenUp> FakeBackOffice::givenUp(const QByteArray &method, const QString &path,
                                                               qsizetype number) const
{
    const auto found = m_givenUp.find({method.toUpper(), path, number});
    return found == m_givenUp.end() ? std::nullopt : std::optional(found->second);
}

QList<RecordedRequest> FakeBackOffice::requests() const
{
    return recorded;
}

QList<RecordedRequest> FakeBackOffice::requests(const QByteArray &method,
                                                const QString &path) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest &request : recorded) {
        // The method matches in any case, the path exactly.
        if (request.method == method.toUpper() && request.path == path) {
            matching.append(request);
        }
    }
    return matching;
}

QHttpServer &FakeBackOffice::httpServer()
{
    return server;
}

namespace {
const QString settledPath = QStringLiteral("kelm-test/settled");
}

// Needs a started office and a root navigator, through which the program's connection is found.
// The result is false when the request does not come back with 200.
bool FakeBackOffice::settle()
{
    kelmtest::settle();
    const std::shared_ptr<Connection> connection = Connection::instance(Navigator::root());
    // waitFor() runs an event loop until the answer is there, so a server living on this thread
    // can still serve the request.
    const Connection::Answer answer = QCoro::waitFor(
        connection->send(HttpRequestType::get, url(settledPath), OrderedJson(), Connection::Effect::read));
    kelmtest::settle();
    return answer.statusCode == 200;
}

void FakeBackOffice::answer(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    const RecordedRequest received = record(request, std::chrono::milliseconds(m_clock.elapsed()));
    // Taken out before recording, the gate, the holds and the routes, so settle() changes no
    // counts and cannot be held or refused by what a test has set up.
    if (received.path == settledPath) {
        send(FakeResponse::envelope(), std::move(responder));
        return;
    }
    // Recorded before the signal, so a slot that calls requests() already finds this one.
    recorded.append(received);
    Q_EMIT requestReceived(received);

    // A copy, so a gate may replace itself.
    if (const FakeGate gate = m_gate) {
        if (const std::optional<FakeResponse> instead = gate(received)) {
            // An answer from the gate ends here, so it uses up no hold and does not run the route.
            send(*instead, std::move(responder));
            return;
        }
    }
    const auto hold = holds.find({received.method, received.path});
    if (hold != holds.end() && hold->second > 0) {
        --hold->second;
        // The socket is read before the responder is moved into the queue. The pointer turns null
        // when the socket is deleted, which is how release() notices that the client has gone.
        QPointer<QTcpSocket> socket = responder.socket();
        held.push_back(HeldRequest{received, std::move(responder), socket});
        return;
    }
    send(routeAnswer(received), std::move(responder));
}

// Returns a copy, so a test can keep it, register a wrapper with on() and call the original from
// inside.
FakeHandler FakeBackOffice::route(const QByteArray &method, const QString &path) const
{
    const auto found = routes.find({method.toUpper(), path});
    return found == routes.end() ? FakeHandler() : found->second;
}

FakeResponse FakeBackOffice::routeAnswer(const RecordedRequest &received)
{
    // The route is looked up when the answer is due, so a held request gets the handler registered
    // at its release, not the one from its arrival.
    const auto route = routes.find({received.method, received.path});
    if (route == routes.end()) {
        // Loud on purpose: a test that forgot a route should say which one.
        qWarning("FakeBackOffice: no route for %s %s", received.method.constData(),
                 qPrintable(received.path));
        return FakeResponse::error(QStringLiteral("No route for %1 %2")
                                       .arg(QString::fromLatin1(received.method), received.path),
                                   404);
    }
    // A copy, so a handler may replace its own route.
    const FakeHandler handler = route->second;
    return handler(received);
}

}  // namespace kelmtest
