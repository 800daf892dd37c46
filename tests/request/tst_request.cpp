// Utils::request against the fake back office over real HTTPS: what reaches the server, what
// each kind of answer becomes, and the sign-in again after a 401.

#include "requestTestSupport.h"

#include "core/connection.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "providers/deviceHub.h"
#include "providers/memberRelogin.h"
#include "support/loopbackConfig.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"
#include "support/unusedPort.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace {

// A key into the installed texts, not a text itself. initTestCase gives it a value in both
// languages, while the other five keys exist only under "mn".
const QString checkConnection = u"check_your_internet_connection"_s;
// The Mongolian texts of the request path, as the tests install them.
const QString mayHaveBeenSaved = u"Хадгалагдсан байж магадгүй"_s;
// "#key_1" is the place of the status code. The text is installed with the mark still in it, so
// the request path has to fill it in just as statusError does for the expected value.
const QString statusText = u"Сервер #key_1 кодтой алдаа буцаалаа."_s;
const QString closedText = u"Сервер хариу өгөхөөс өмнө холболт тасарлаа."_s;
const QString lateText = u"Сервер хугацаандаа хариу өгсөнгүй."_s;
const QString refusedText = u"Сервер холболтыг хүлээж авсангүй."_s;

// Builds the expected text for an HTTP status that came without a usable message: statusError(500)
// turns "#key_1 кодтой" into "500 кодтой". It works on a copy because QString::replace changes the
// string in place and the template is shared by all rows.
QString statusError(int code)
{
    return QString(statusText).replace(u"#key_1"_s, QString::number(code));
}

// Blocks the calling test until the coroutine has ended, while QCoro::waitFor keeps an event loop
// running so that network events are still handled. The default data is a JSON null, and
// returnError stays off unless a row asks for the 401 itself.
MyResult run(const QString &url, HttpRequestType type = HttpRequestType::get,
             const QJsonValue &data = QJsonValue(), bool returnError = false)
{
    return QCoro::waitFor(Utils::request(url, type, OrderedJson(data), returnError));
}

// Header names every HTTP client adds to carry the request; anything else was put there by us.
bool isTransportHeader(const QByteArray &name)
{
    // The entries are in lower case because the name is lowered before the lookup; an entry with a
    // capital would never match.
    static const QList<QByteArray> names = {"host", "connection", "content-length", "accept-encoding",
                                            "accept-language", "user-agent"};
    return names.contains(name.toLower());
}

// Collects what is left once the transport headers are taken out, lowered and sorted so that the
// order on the wire does not matter. Repeated names are kept, so a header sent twice makes the
// list longer and fails the comparison.
QStringList applicationHeaders(const RecordedRequest &request)
{
    QStringList names;
    for (const auto &[name, value] : request.headers) {
        if (!isTransportHeader(name)) {
            names.append(QString::fromLatin1(name.toLower()));
        }
    }
    names.sort();
    return names;
}

}  // namespace

// Each data row runs against its own fake office: init makes it before the row and cleanup
// destroys it afterwards, so requests counted in one row cannot come from another. The store
// folder, the installed texts and the sign-in hook are set once in initTestCase and shared by the
// rows. Time-outs, the current hub and the app mode are put back by scope guards inside the tests
// that change them.
class TestRequest : public QObject {
    Q_OBJECT

    QTemporaryDir storeFolder;
    // Holds an office only between init and cleanup. The test functions use it without a null
    // check because a failed QVERIFY in init keeps Qt Test from running them.
    std::unique_ptr<FakeBackOffice> office;

    QString url(const QString &path, const QString &query = QString()) const
    {
        return utils::myUrl(path, query);
    }

private Q_SLOTS:
    // The hook is what lets a request sign in again after a 401, so signInAgainAfter401 and
    // roleSignsInAgainWithItsKey depend on it being set here. The texts are installed here too,
    // because most rows compare messages with the Mongolian ones.
    void initTestCase()
    {
        requesttest::useOwnStore(storeFolder.path());
        setReloginHook(reloginMember);
        Lang::install({{u"mn"_s,
                        {{checkConnection, u"Интернэт холболтоо шалгана уу"_s},
                         {u"may_have_been_saved"_s, mayHaveBeenSaved},
                         {u"server_error_status"_s, statusText},
                         {u"connection_closed_before_answer"_s, closedText},
                         {u"server_did_not_answer_in_time"_s, lateText},
                         {u"connection_refused"_s, refusedText}}},
                       {u"en"_s, {{checkConnection, u"Please check your internet connection"_s}}}});
    }

    void init()
    {
        office = requesttest::startSignedIn();
        QVERIFY(office);
    }

    // Qt Test calls this after every data row, also after one whose check failed, so a failing row
    // does not leave its office listening for the next.
    void cleanup() { office.reset(); }

    // Undoes the process-wide settings in turn: the hook is emptied, the loopback config takes the
    // place of the one the last test left, and the store folder is given up last.
    void cleanupTestCase()
    {
        setReloginHook({});
        Config::install(kelmtest::loopbackConfig());
        requesttest::forgetStore(storeFolder.path());
    }

    void requestsCarryExactlyTheApiHeaders_data()
    {
        QTest::addColumn<HttpRequestType>("type");
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("authorization");  // as it arrives: HTTP drops trailing blanks
        QTest::addColumn<QByteArray>("body");

        // QJsonObject keeps its keys sorted, not in the order written here. That is why the POST
        // row expects "amount" before "phone".
        const QJsonObject object{{u"phone"_s, u"99112233"_s}, {u"amount"_s, 12500.5}};
        // The object is handed over although the verb is GET; the empty expected body shows that
        // it is dropped rather than sent.
        QTest::newRow("GET sends no body") << HttpRequestType::get << QJsonValue(object) << u"token-1"_s
                                           << u"mn"_s << QByteArray("Bearer token-1") << QByteArray();
        // With an empty token the Authorization header is still expected, holding just the scheme.
        // The test can therefore ask for the same three header names in every row.
        QTest::newRow("signed out") << HttpRequestType::get << QJsonValue() << QString() << u"en"_s
                                    << QByteArray("Bearer") << QByteArray();
        QTest::newRow("POST object") << HttpRequestType::post << QJsonValue(object) << u"token-2"_s << u"ru"_s
                                     << QByteArray("Bearer token-2")
                                     << QByteArray("{\"amount\":12500.5,\"phone\":\"99112233\"}");
        QTest::newRow("PUT list") << HttpRequestType::put << QJsonValue(QJsonArray{1, u"a"_s}) << u"token-1"_s
                                  << u"mn"_s << QByteArray("Bearer token-1") << QByteArray("[1,\"a\"]");
        // A DELETE keeps its body, unlike a GET: the list of ids arrives as JSON text.
        QTest::newRow("DELETE with a body") << HttpRequestType::delete_ << QJsonValue(QJsonArray{u"id-1"_s})
                                            << u"token-1"_s << u"mn"_s << QByteArray("Bearer token-1")
                                            << QByteArray("[\"id-1\"]");
    }

    // Sends one request per row and compares it with what the office recorded: query, header
    // names, header values and body bytes. The token and the language are set after init has
    // already signed in, so values remembered from that moment would show up as a mismatch.
    void requestsCarryExactlyTheApiHeaders()
    {
        QFETCH(HttpRequestType, type);
        QFETCH(QJsonValue, data);
        QFETCH(QString, token);
        QFETCH(QString, language);
        QFETCH(QByteArray, authorization);
        QFETCH(QByteArray, body);
        const QByteArray verb = enumName(type).toUpper().toLatin1();
        office->on(verb, u"member/sale"_s, FakeResponse::envelope());
        // Read when the request is sent: no new connection is needed for a new token or language.
        Utils::setToken(token);
        setCurrentLanguageCode(language);

        const MyResult result = run(url(u"member/sale"_s, u"id=5"_s), type, data);

        QVERIFY(result.status);
        const QList<RecordedRequest> sent = office->requests(verb, u"member/sale"_s);
        // The count is checked before first() is called. QCOMPARE leaves the function when it
        // fails, so first() never runs on an empty list.
        QCOMPARE(sent.size(), 1);
        const RecordedRequest &request = sent.first();
        QCOMPARE(request.query, QByteArray("id=5"));
        // Compares the whole list, so one header too many fails as surely as a missing one. The
        // expected names have to stay in alphabetical order because applicationHeaders sorts its
        // result.
        QCOMPARE(applicationHeaders(request), (QStringList{u"authorization"_s, u"content-type"_s, u"lang"_s}));
        QCOMPARE(request.header("Authorization"), authorization);
        QCOMPARE(request.header("lang"), language.toLatin1());
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.body, body);
    }

    // In these rows statusCode is 200 only when a 200 answer held a well-formed envelope, even one
    // whose own status is false. The other rows expect 0, whatever HTTP status was sent.
    void answers_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("status");
        QTest::addColumn<int>("statusCode");
        QTest::addColumn<QString>("message");  // contained in the result's message; null: none
        QTest::addColumn<QJsonValue>("data");

        const QJsonObject sale{{u"id"_s, u"s-1"_s}};
        // The message column uses a null QString as a marker for "no message at all". An empty but
        // non-null string would instead take the contains branch, which any present message
        // satisfies.
        QTest::newRow("200 envelope") << FakeResponse::envelope(sale, true, u"Амжилттай"_s) << true << 200
                                      << u"Амжилттай"_s << QJsonValue(sale);
        QTest::newRow("200 envelope without message") << FakeResponse::envelope(sale) << true << 200 << QString()
                                                      << QJsonValue(sale);
        QTest::newRow("200 envelope with status false") << FakeResponse::error(u"Буруу дүн"_s) << false << 200
                                                        << u"Буруу дүн"_s << QJsonValue();
        // Only 200 counts as success here. The envelope is valid and says true, yet the result is
        // a failure, its message has the reason phrase "Created" and not the envelope's "ok", and
        // the data is dropped.
        QTest::newRow("201 with a valid envelope")
            << FakeResponse::envelope(sale, true, u"ok"_s, 201) << false << 0 << u"Created"_s << QJsonValue();
        QTest::newRow("200 list") << FakeResponse::json(QJsonArray{1, 2}) << false << 0 << u"JSON object"_s
                                  << QJsonValue();
        QTest::newRow("200 plain text") << FakeResponse::raw(200, "OK", "text/plain") << false << 0 << u"JSON"_s
                                        << QJsonValue();
        // The status is the text "true", not a JSON boolean. It is not converted: the answer is
        // rejected with a message that names the field.
        QTest::newRow("200 envelope with status as text")
            << FakeResponse::raw(200, "{\"status\":\"true\",\"message\":null}") << false << 0 << u"status"_s
            << QJsonValue();
        // An error answer's envelope gives its message, nothing else of it.
        QTest::newRow("404 with an envelope") << FakeResponse::error(u"Олдсонгүй"_s, 404) << false << 0
                                              << u"Олдсонгүй"_s << QJsonValue();
        // The body "boom" is no envelope, so there is no message to take from it and the status
        // text is used with 500 filled in.
        QTest::newRow("500") << FakeResponse::raw(500, "boom", "text/plain") << false << 0 << statusError(500)
                             << QJsonValue();
    }

    void answers()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, status);
        QFETCH(int, statusCode);
        QFETCH(QString, message);
        QFETCH(QJsonValue, data);
        office->on("GET", u"member/sale/get"_s, answer);

        const MyResult result = run(url(u"member/sale/get"_s));

        QCOMPARE(result.status, status);
        QCOMPARE(result.statusCode, statusCode);
        if (message.isNull()) {
            // Tests the optional itself: a message that is present but empty would fail here.
            QVERIFY(!result.message);
        } else {
            QVERIFY2(result.message && result.message->contains(message), qPrintable(result.messageWS()));
        }
        QCOMPARE(result.data, data);
        // Exactly one request was recorded, so none of these answers, good or bad, makes the
        // request go out again.
        QCOMPARE(office->requests().size(), 1);
    }

    void transportFailures_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("message");  // contained in the result's message
        // ".invalid" never resolves (no public address is reached).
        QTest::newRow("host lookup fails") << u"https://kelm.invalid/"_s << u"Интернэт холболтоо шалгана уу"_s;
        // "%1" is filled with an unused port when the test runs, because the port is not known
        // while the table is built.
        QTest::newRow("connection refused") << u"https://127.0.0.1:%1/"_s << refusedText;
    }

    void transportFailures()
    {
        QFETCH(QString, base);
        QFETCH(QString, message);
        // A port of 0 means none was found, and the test stops there instead of trying an address
        // that proves nothing.
        const quint16 port = kelmtest::unusedPort();
        QVERIFY(port != 0);
        // Starts from a copy of the current config so that only the base address differs from what
        // the other tests use.
        Config config = Config::current();
        config.apiBase = base.contains(u'%') ? base.arg(port) : base;
        // Has to come before url() is called below, so that the address is built on the changed
        // base.
        Config::install(config);

        const MyResult result = run(url(u"member"_s));

        QVERIFY(!result.status);
        QCOMPARE(result.statusCode, 0);
        QVERIFY2(result.message && result.message->contains(message, Qt::CaseInsensitive),
                 qPrintable(result.messageWS()));
    }

    // A password in the query is never part of a message that may be shown or printed.
    void failureMessagesCarryNoQuery_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<bool>("returnError");
        QTest::addColumn<QString>("message");  // contained in the result's message
        QTest::newRow("403") << 403 << false << statusError(403);
        // returnError is on so that the 401 comes back as it is. With it off, a signed-in member
        // would first be signed in again, and the message could come from that attempt.
        QTest::newRow("401 reported") << 401 << true << statusError(401);
    }

    void failureMessagesCarryNoQuery()
    {
        QFETCH(int, httpStatus);
        QFETCH(bool, returnError);
        QFETCH(QString, message);
        // The answer carries no envelope, so the message has to be made on this side, which is
        // where the address of the request could slip in.
        office->on("DELETE", u"member"_s, FakeResponse::raw(httpStatus));

        const MyResult result = run(url(u"member"_s, u"password="_s + utils::queryValue(u"S3cret pw"_s)),
                                    HttpRequestType::delete_, QJsonValue(), returnError);

        QVERIFY(!result.status);
        // Guards the checks below, which dereference the optional; doing that on an empty one is
        // undefined behaviour.
        QVERIFY(result.message && !result.message->isEmpty());
        // Looks for the part of the value before its blank. The query holds the value in escaped
        // form, so a search for the whole plain text could miss it in a message that quotes the
        // address.
        QVERIFY2(!result.message->contains(u"S3cret"_s) && !result.message->contains(u"password"_s),
                 qPrintable(*result.message));
        QVERIFY2(result.message->contains(message), qPrintable(*result.message));
    }

    // What the user reads for an error answer or a lost one: the envelope's message when the
    // answer has one, else the status in words; never the address of the request.
    void errorTextsNameNoAddress_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("envelope with a message") << FakeResponse::error(u"Бүлэг давхардсан байна"_s, 500)
                                                 << u"Бүлэг давхардсан байна"_s;
        // The message is a single blank, not an empty string. It still counts as no message, so
        // the user reads the status text and not a blank line.
        QTest::newRow("envelope with an empty message") << FakeResponse::error(u" "_s, 500) << statusError(500);
        QTest::newRow("plain 500") << FakeResponse::raw(500, QByteArray(), "text/plain") << statusError(500);
        QTest::newRow("502 with a page") << FakeResponse::raw(502, "<html><body>Bad Gateway</body></html>", "text/html")
                                         << statusError(502);
        // There is no status to put into words here, so the text says that the connection was
        // closed before an answer.
        QTest::newRow("cut connection") << FakeResponse::hangUp() << closedText;
    }

    void errorTextsNameNoAddress()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, message);
        office->on("GET", u"product/group"_s, answer);

        const MyResult result = run(url(u"product/group"_s, u"masterId=m-1"_s));

        QVERIFY(!result.status);
        QCOMPARE(result.statusCode, 0);
        // Compares the whole message, not just a part of it as answers() does: an address added
        // before or after the text would fail.
        QCOMPARE(result.message, std::optional<QString>(message));
        // The request is a plain GET, which changes nothing, so even the cut connection must not
        // be reported as possibly saved.
        QVERIFY(!result.mayHaveLanded);
    }

    // A change sent without an answer coming back may have been applied: the caller hears so in
    // the user's language and it is never sent again. A read is no change: it says what
    // happened, and one whose connection closed unanswered goes once more.
    void unansweredChangeMayHaveLanded_data()
    {
        QTest::addColumn<HttpRequestType>("type");
        QTest::addColumn<bool>("change");  // sent as a change (a GET that uses or pays something)
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("landed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("sends");
        QTest::newRow("POST past the time-out") << HttpRequestType::post << false << FakeResponse::noAnswer() << true
                                                << mayHaveBeenSaved << 1;
        QTest::newRow("POST cut off") << HttpRequestType::post << false << FakeResponse::hangUp() << true
                                      << mayHaveBeenSaved << 1;
        // Bytes did come back, but they are not HTTP and say nothing about the change. The row is
        // therefore treated like a missing answer.
        QTest::newRow("PUT answered not HTTP") << HttpRequestType::put << false << FakeResponse::garbage() << true
                                               << mayHaveBeenSaved << 1;
        QTest::newRow("changing GET cut off") << HttpRequestType::get << true << FakeResponse::hangUp() << true
                                              << mayHaveBeenSaved << 1;
        // A 500 is an answer, so the outcome is known to be an error: mayHaveLanded stays false
        // and the message is the status text.
        QTest::newRow("POST answered 500") << HttpRequestType::post << false << FakeResponse::raw(500) << false
                                           << statusError(500) << 1;
        // A read that runs into the time-out is not repeated, unlike the one whose connection was
        // cut in the next row: 1 send here, 2 there.
        QTest::newRow("GET past the time-out") << HttpRequestType::get << false << FakeResponse::noAnswer() << false
                                               << lateText << 1;
        QTest::newRow("GET cut off") << HttpRequestType::get << false << FakeResponse::hangUp() << false << closedText
                                     << 2;
    }

    void unansweredChangeMayHaveLanded()
    {
        QFETCH(HttpRequestType, type);
        QFETCH(bool, change);
        QFETCH(FakeResponse, answer);
        QFETCH(bool, landed);
        QFETCH(QString, message);
        QFETCH(int, sends);
        const QByteArray verb = enumName(type).toUpper().toLatin1();
        office->on(verb, u"employee"_s, answer);
        const Connection::Timeouts standard = Connection::timeouts();
        // Cuts only the second time-out to 300 ms, so that the rows without an answer end quickly;
        // the connect time-out keeps its value. The guard below puts both back even when a check
        // returns early.
        Connection::setTimeouts({standard.connect, std::chrono::milliseconds(300)});
        const auto restore = qScopeGuard([standard] { Connection::setTimeouts(standard); });
        const QJsonObject body{{u"phone"_s, u"99887766"_s}};
        const QString target = url(u"employee"_s);

        // The changing GET goes through requestChange, which is what marks it as a change; its
        // verb alone would make it a read. A plain GET gets a null value in place of the body.
        const MyResult result = change ? QCoro::waitFor(Utils::requestChange(target, type, OrderedJson(body)))
                                       : run(target, type, type == HttpRequestType::get ? QJsonValue() : QJsonValue(body));

        QVERIFY(!result.status);
        QCOMPARE(result.mayHaveLanded, landed);
        QCOMPARE(result.message, std::optional<QString>(message));
        // Comes before the count so that a second send still under way has a chance to arrive.
        // Counting at once could miss a forbidden repetition.
        QVERIFY(office->settle());
        QCOMPARE(office->requests(verb, u"employee"_s).size(), sends);
    }

    // Each row sets the state before the request (token, stored member), the answers it meets, and
    // the state that must be left behind. A new sign-in needs both a token and a stored member,
    // and returnError switched off.
    void signInAgainAfter401_data()
    {
        QTest::addColumn<QString>("token");  // before the request; empty: signed out
        QTest::addColumn<bool>("storedMember");
        QTest::addColumn<int>("repeatStatus");  // what the second send is answered (0: never sent)
        QTest::addColumn<QString>("signIn");    // "ok", "refused", "unreachable" or "" (not asked)
        QTest::addColumn<bool>("returnError");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");  // contained in the result's message
        QTest::addColumn<int>("sends");
        QTest::addColumn<int>("signIns");
        QTest::addColumn<QString>("tokenAfter");
        QTest::addColumn<bool>("memberAfter");

        const QString old = u"old-token"_s;
        const QString fresh = u"new-token"_s;
        // What a 401 answer without an envelope says.
        const QString unauthorized = statusError(401);
        // The member is stored but there is no token, so the 401 is simply reported and the stored
        // member is left as it was.
        QTest::newRow("signed out: no sign-in") << QString() << true << 0 << QString() << false << false
                                                << unauthorized << 1 << 0 << QString() << true;
        // Without a stored member there is nothing to sign in with. The rejected token does not
        // survive: tokenAfter is empty.
        QTest::newRow("no stored member: no sign-in") << old << false << 0 << QString() << false << false
                                                      << unauthorized << 1 << 0 << QString() << false;
        QTest::newRow("sign-in, repeat answered 200") << old << true << 200 << u"ok"_s << false << true
                                                      << u"repeated"_s << 2 << 1 << fresh << true;
        // The second 401 leads to a second sign-in but not to a third send, which is what keeps a
        // server that always refuses from causing an endless loop. The token is the fresh one
        // because both sign-ins were answered with it.
        QTest::newRow("sign-in, repeat answered 401 again") << old << true << 401 << u"ok"_s << false << false
                                                            << unauthorized << 2 << 2 << fresh << true;
        // A refusal ends the session: the token and the stored member are both gone, and the
        // message is the reason the token answer gave.
        QTest::newRow("sign-in refused: signed out")
            << old << true << 0 << u"refused"_s << false << false << u"The user name or password is incorrect."_s
            << 1 << 1 << QString() << false;
        // A sign-in that cannot reach the server says nothing about the account, so the old token
        // and the member stay. signIns is 0 because the office never receives the token request.
        QTest::newRow("sign-in not reached: still signed in") << old << true << 0 << u"unreachable"_s << false
                                                              << false << refusedText << 1 << 0 << old << true;
        QTest::newRow("returnError: the 401 itself") << old << true << 0 << QString() << true << false
                                                     << unauthorized << 1 << 0 << old << true;
    }

    void signInAgainAfter401()
    {
        QFETCH(QString, token);
        QFETCH(bool, storedMember);
        QFETCH(int, repeatStatus);
        QFETCH(QString, signIn);
        QFETCH(bool, returnError);
        QFETCH(bool, status);
        QFETCH(QString, message);
        QFETCH(int, sends);
        QFETCH(int, signIns);
        QFETCH(QString, tokenAfter);
        QFETCH(bool, memberAfter);
        requesttest::signIn(token, storedMember);

        FakeResponse unauthorized = FakeResponse::raw(401);
        if (signIn == u"unreachable"_s) {
            // The sign-in needs a new connection, and nobody listens any more.
            unauthorized.headers.append(qMakePair(QByteArray("Connection"), QByteArray("close")));
        }
        // A plain pointer to the office is enough, since the handler that captures it is
        // registered with that same office and used only while it answers.
        FakeBackOffice *peer = office.get();
        // A repeatStatus of 0 also ends up as a 401 here. It is never served, because those rows
        // expect a single send.
        const FakeResponse repeated = repeatStatus == 200 ? FakeResponse::envelope(QJsonValue(), true, u"repeated"_s)
                                                          : FakeResponse::raw(401);
        auto answers = kelmtest::sequence({unauthorized, repeated});
        office->on("POST", u"member/sale"_s, [peer, answers, signIn](const RecordedRequest &request) {
            if (signIn == u"unreachable"_s) {
                // Closing stops the listening only; a connection already accepted stays open, so
                // the 401 can still be delivered. It is done inside the handler because closing
                // any earlier could leave the request itself without a server.
                for (QTcpServer *server : peer->httpServer().servers()) {
                    server->close();
                }
            }
            return answers(request);
        });
        if (signIn == u"refused"_s) {
            office->on("POST", u"token"_s,
                       FakeResponse::json(QJsonObject{{u"error"_s, u"invalid_grant"_s},
                                                      {u"error_description"_s,
                                                       u"The user name or password is incorrect."_s}},
                                          400));
        } else {
            // Also prepared for the rows that expect no sign-in. There the count of token
            // requests, not a missing answer, shows that none was made.
            office->on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"new-token"_s}}));
        }
        const QJsonObject body{{u"tableNo"_s, u"A1"_s}};

        const MyResult result = run(url(u"member/sale"_s), HttpRequestType::post, body, returnError);

        QCOMPARE(result.status, status);
        QCOMPARE(result.statusCode, status ? 200 : 0);
        QVERIFY2(result.message && result.message->contains(message, Qt::CaseInsensitive),
                 qPrintable(result.messageWS()));
        const QList<RecordedRequest> sent = office->requests("POST", u"member/sale"_s);
        QCOMPARE(sent.size(), sends);
        const QList<RecordedRequest> signedIn = office->requests("POST", u"token"_s);
        QCOMPARE(signedIn.size(), signIns);
        // Checks each sign-in, not just the first; with no sign-in the loop has nothing to do. The
        // credentials are those of the stored member, sent as a form and not as JSON.
        for (const RecordedRequest &request : signedIn) {
            QCOMPARE(request.body, QByteArray("grant_type=password&username=99112233&password=Secret12"));
        }
        // The size was compared with sends above, so the indexes 0 and 1 exist whenever this
        // branch is entered.
        if (sends == 2) {
            // The repetition is the same request with the new token.
            QCOMPARE(sent.at(1).body, sent.at(0).body);
            QCOMPARE(sent.at(1).header("Authorization"), QByteArray("Bearer new-token"));
        }
        QCOMPARE(Utils::token(), tokenAfter);
        QCOMPARE(requesttest::memberStored(), memberAfter);
    }

    // A request sent while a sign-in's token request is under way goes once that has ended:
    // with the token it made, or with the one there was when it made none.
    void requestsWaitForTheSignInUnderWay_data()
    {
        QTest::addColumn<FakeResponse>("signIn");
        QTest::addColumn<QByteArray>("carried");
        QTest::newRow("signed in") << FakeResponse::json(QJsonObject{{u"access_token"_s, u"new-token"_s}})
                                   << QByteArray("Bearer new-token");
        // HTTP drops the blank of "Bearer ".
        QTest::newRow("not HTTP") << FakeResponse::garbage() << QByteArray("Bearer");
    }

    void requestsWaitForTheSignInUnderWay()
    {
        QFETCH(FakeResponse, signIn);
        QFETCH(QByteArray, carried);
        // Starts signed out, so "the token there was" is the empty one. A read that carries
        // "new-token" can have it only from the held sign-in.
        requesttest::signIn(QString());
        office->on("POST", u"token"_s, signIn);
        office->on("GET", u"branch"_s, FakeResponse::envelope());
        // Keeps the token exchange open until release(), so the read is certain to start in the
        // middle of it and not by luck of timing.
        office->hold("POST", u"token"_s);
        QCoro::Task<MyResult> signingIn = Member::requestToken(requesttest::phone, requesttest::password);
        // Waits until the token request has reached the office. Starting the read earlier would
        // not prove that it waits for a sign-in already under way.
        QTRY_COMPARE_WITH_TIMEOUT(office->heldCount(), 1, kelmtest::peerTimeout);

        QCoro::Task<MyResult> reading = Utils::request(url(u"branch"_s, u"id=b-1"_s));
        // Gives a read that wrongly went out the time to arrive; without this the empty list below
        // would prove nothing.
        QVERIFY(office->settle());
        QVERIFY(office->requests("GET", u"branch"_s).isEmpty());

        // Must come before the two waits: both tasks depend on the held answer, and waiting first
        // would block on it.
        QVERIFY(office->release());
        // The outcome is not checked because the "not HTTP" row makes this sign-in fail. What
        // matters is that the read goes out in either case.
        QCoro::waitFor(std::move(signingIn));
        const MyResult read = QCoro::waitFor(std::move(reading));
        QVERIFY2(read.status, qPrintable(read.messageWS()));
        const QList<RecordedRequest> sent = office->requests("GET", u"branch"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("Authorization"), carried);
    }

    // A device role's account has no remembered password: its own login key signs it in again,
    // and the device stays what it was.
    void roleSignsInAgainWithItsKey()
    {
        // The login key is put together from plain text and base64 here. The name and password in
        // the token request further down have to come from it, as the stored member has neither.
        const QString chefKey = QString::fromLatin1(u"fehc-nehctik|1|9ssap-fehC|1|4321|1|0"_s.toUtf8().toBase64());
        const QJsonObject chef{{u"id"_s, u"r-1"_s},         {u"branchId"_s, u"b-1"_s},
                               {u"memberId"_s, u"m-chef"_s}, {u"deviceId"_s, u"d-1"_s},
                               {u"memberType"_s, enumIndex(BranchMemberType::chef)},
                               {u"lang"_s, u"mn"_s},         {u"key"_s, chefKey}};
        office->on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray{chef}));
        DeviceHub hub;
        DeviceHub::setCurrent(&hub);
        // Declared after the hub, so it runs before the hub is destroyed and the current-hub
        // pointer never dangles, also when a check returns early.
        const auto restore = qScopeGuard([] {
            DeviceHub::setCurrent(nullptr);
            Utils::setAppMode(AppMode::user);
        });
        // Loads the role, with its key, into the current hub before the app mode turns to chef, so
        // the key is at hand when the 401 comes.
        QVERIFY(QCoro::waitFor(hub.reqMembers()).status);
        Utils::setAppMode(AppMode::chef);
        // What the role's sign-in stores: the account's member, its phone and no password.
        QCoro::waitFor(Member::remove());
        Member account;
        account.id = u"m-chef"_s;
        account.phone = u"88001122"_s;
        QCoro::waitFor(Member::set(account));
        // The token has to be non-empty: as the signed-out row of signInAgainAfter401 shows, a 401
        // without a token starts no sign-in.
        QCoro::waitFor(Member::setToken(u"expired"_s));
        office->on("GET", u"kitchen/orders"_s,
                   kelmtest::sequence({FakeResponse::raw(401), FakeResponse::envelope(QJsonArray())}));
        office->on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"chef-token"_s}}));

        const MyResult result = run(url(u"kitchen/orders"_s));

        QVERIFY2(result.status, qPrintable(result.messageWS()));
        const QList<RecordedRequest> signIns = office->requests("POST", u"token"_s);
        QCOMPARE(signIns.size(), 1);
        // The user name is the one from the role's key and not the phone of the stored member,
        // which is how the two ways of signing in are told apart.
        QCOMPARE(signIns.first().body, QByteArray("grant_type=password&username=kitchen-chef&password=Chef-pass9"));
        const QList<RecordedRequest> sent = office->requests("GET", u"kitchen/orders"_s);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(1).header("Authorization"), QByteArray("Bearer chef-token"));
        // Signing in again replaces the token only: the app mode is still chef and the member is
        // still stored.
        QCOMPARE(Utils::appMode(), AppMode::chef);
        QVERIFY(requesttest::memberStored());
    }
};

KELM_TEST(TestRequest)
#include "tst_request.moc"
