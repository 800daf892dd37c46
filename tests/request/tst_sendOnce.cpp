// What reaches the back office when its connection breaks or it redirects: a request that
// changes something (every POST, PUT and DELETE, and the GETs marked as changes) arrives once
// however the answer fails, a read at most twice, and no request follows a redirect (the token
// and the password stay with the API host).

#include "requestTestSupport.h"

#include "core/utils.h"
#include "localize/lang.h"
#include "models/appVersion.h"
#include "models/attendance.h"
#include "models/giftcard.h"
#include "models/member.h"
#include "models/memberSale.h"
#include "models/qpay.h"
#include "support/loopbackConfig.h"
#include "support/onlyRequest.h"
#include "support/testRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;

namespace {

QByteArray verbOfRequest(HttpRequestType type)
{
    return enumName(type).toUpper().toLatin1();
}

using Call = std::function<QCoro::Task<MyResult>()>;

// Pairs a path with the call that requests it. The call is kept as a function because a QCoro task
// starts running as soon as it is made, and the office must have its answers by then.
struct Route {
    QString path;
    Call call;
};

}  // namespace

// Lets a Route travel through QTest::addColumn and QFETCH. The macro has to stand at global scope,
// which is why the unnamed namespace is closed before it and opened again after.
Q_DECLARE_METATYPE(Route)

namespace {

// The GETs that change something at the back office, as the payment and staff screens send them.
QList<Route> changingGets()
{
    // Each path must be the one its call really requests: the test registers the failing answer
    // and counts the arrivals under it.
    return {{u"member/sale/giftcard/use"_s, [] { return Giftcard::requestUse(u"A1B2C3"_s, u"s1"_s); }},
            {u"member/sale/cancel"_s, [] { return MemberSale::requestCancel(u"s1"_s); }},
            {u"qpay/invoice/create/membersale"_s, [] { return Qpay::requestCreate(u"s1"_s, 2600); }},
            {u"attendance/salary/calculate"_s, [] { return AttendanceItem::requestSalary(u"b-1"_s, u"att-1"_s); }}};
}

}  // namespace

// Each test gives the office its answer, waits for one call and then counts what arrived. The
// count is the real check, since a repeated change could still end in the same failed result.
class TestSendOnce : public QObject {
    Q_OBJECT

    QTemporaryDir storeFolder;
    // Made anew for each data row, so the recorded requests start empty; the tests that count all
    // requests, whatever the path, depend on that.
    std::unique_ptr<FakeBackOffice> office;

private Q_SLOTS:
    void initTestCase() { requesttest::useOwnStore(storeFolder.path()); }

    void init()
    {
        office = requesttest::startSignedIn();
        // A null office fails init, and Qt Test then leaves out the test body, so the tests use
        // office without checking it.
        QVERIFY(office);
    }

    void cleanup() { office.reset(); }

    void cleanupTestCase()
    {
        // The Config still points at the last office, which cleanup has already destroyed.
        Config::install(kelmtest::loopbackConfig());
        requesttest::forgetStore(storeFolder.path());
    }

    void changesArriveOnce_data()
    {
        QTest::addColumn<HttpRequestType>("type");
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<FakeResponse>("answer");

        const QJsonObject sale{{u"tableNo"_s, u"A1"_s}};
        const QByteArray saleText = "{\"tableNo\":\"A1\"}";
        const QList<std::pair<const char *, FakeResponse>> answers = {{"not HTTP", FakeResponse::garbage()},
                                                                      {"closed unanswered", FakeResponse::hangUp()}};
        // Two ways to fail times four kinds of request make eight rows. Both leave the sender
        // unable to tell whether the change was applied.
        for (const auto &[name, answer] : answers) {
            QTest::addRow("POST, %s", name) << HttpRequestType::post << QJsonValue(sale) << saleText << answer;
            QTest::addRow("PUT, %s", name) << HttpRequestType::put << QJsonValue(QJsonArray{1, u"a"_s})
                                           << QByteArray("[1,\"a\"]") << answer;
            QTest::addRow("DELETE with a body, %s", name) << HttpRequestType::delete_ << QJsonValue(sale)
                                                          << saleText << answer;
            // A null QJsonValue means no body at all: the office must receive zero bytes, not the
            // text "null".
            QTest::addRow("DELETE without a body, %s", name) << HttpRequestType::delete_ << QJsonValue()
                                                             << QByteArray() << answer;
        }
    }

    void changesArriveOnce()
    {
        QFETCH(HttpRequestType, type);
        QFETCH(QJsonValue, data);
        QFETCH(QByteArray, body);
        QFETCH(FakeResponse, answer);
        const QByteArray verb = verbOfRequest(type);
        office->on(verb, u"member/sale"_s, answer);

        const MyResult result =
            QCoro::waitFor(Utils::request(utils::myUrl(u"member/sale"_s, u"id=5"_s), type, OrderedJson(data)));

        QVERIFY(!result.status);
        // Zero is the code of a result without a usable HTTP answer, so it sets these rows apart
        // from a refusal by the office.
        QCOMPARE(result.statusCode, 0);
        // It may have been applied: the caller hears so, in the user's language.
        QVERIFY(result.mayHaveLanded);
        QCOMPARE(result.message, std::optional<QString>(Lang::get(u"may_have_been_saved"_s)));
        kelmtest::verifyOnlyRequest(*office, verb, u"member/sale"_s, "id=5", body);
    }

    void changingGetsArriveOnce_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<FakeResponse>("answer");
        for (const Route &route : changingGets()) {
            QTest::addRow("%s, not HTTP", qPrintable(route.path)) << route << FakeResponse::garbage();
            // The office would answer a second try: a change is never sent again.
            QTest::addRow("%s, closed unanswered", qPrintable(route.path)) << route << FakeResponse::hangUp();
        }
    }

    void changingGetsArriveOnce()
    {
        QFETCH(Route, route);
        QFETCH(FakeResponse, answer);
        // The second answer is there to expose a repeat: a GET sent again would get a good
        // envelope, turning status true and the count into 2.
        office->on("GET", route.path, kelmtest::sequence({answer, FakeResponse::envelope()}));
        // A gift card's use is told on its sale as read just before it goes.
        office->on("GET", u"member/sale/get"_s, FakeResponse::envelope());

        const MyResult result = QCoro::waitFor(route.call());

        QVERIFY(!result.status);
        QCOMPARE(result.statusCode, 0);
        QVERIFY(result.mayHaveLanded);
        // Using a gift card reads its sale first, so the total is taken without those reads. The
        // next check then makes sure that the one request left is the change itself.
        QCOMPARE(kelmtest::withoutSaleReads(*office, route.path).size(), 1);
        QCOMPARE(office->requests("GET", route.path).size(), 1);
    }

    // A read is sent once more when its connection closed unanswered (Qt cannot tell a close
    // from bytes that are not HTTP when both come at once): never more than twice.
    void readsArriveAtMostTwice_data()
    {
        QTest::addColumn<QList<FakeResponse>>("answers");
        QTest::addColumn<bool>("status");
        QTest::addColumn<int>("most");
        const FakeResponse versions = FakeResponse::envelope(QJsonArray());
        FakeResponse cutOff = FakeResponse::garbage();
        // The headers promise 40 bytes but only 4 follow before the end. Since an answer had
        // begun, the connection did not close unanswered, and the row allows a single arrival.
        cutOff.notHttp = QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n{\"st");
        QTest::newRow("answered") << QList<FakeResponse>{versions} << true << 1;
        // Status can be true only if the read was sent again, because the first arrival gets no
        // answer; this row therefore needs exactly two arrivals, although "most" is just an upper
        // bound.
        QTest::newRow("a closed connection, then an answer")
            << QList<FakeResponse>{FakeResponse::hangUp(), versions} << true << 2;
        QTest::newRow("always closed unanswered") << QList<FakeResponse>{FakeResponse::hangUp()} << false << 2;
        QTest::newRow("never HTTP") << QList<FakeResponse>{FakeResponse::garbage()} << false << 2;
        QTest::newRow("cut off after the headers") << QList<FakeResponse>{cutOff} << false << 1;
    }

    void readsArriveAtMostTwice()
    {
        QFETCH(QList<FakeResponse>, answers);
        QFETCH(bool, status);
        QFETCH(int, most);
        office->on("GET", u"version"_s, kelmtest::sequence(answers));

        const MyResult result = QCoro::waitFor(AppVersion::request());

        QCOMPARE(result.status, status);
        const qsizetype arrivals = office->requests("GET", u"version"_s).size();
        // A range, because a failed connection may be reported in either way and so be retried or
        // not. Where "most" is 1 the range leaves exactly one arrival.
        QVERIFY2(arrivals >= 1 && arrivals <= most, qPrintable(QString::number(arrivals)));
        // Nothing but the version read may have reached the office, on any path.
        QCOMPARE(office->requests().size(), arrivals);
    }

    // The sign-in is a POST of its own, outside the request path.
    void signInArrivesOnce_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("not HTTP") << FakeResponse::garbage();
        QTest::newRow("closed unanswered") << FakeResponse::hangUp();
    }

    void signInArrivesOnce()
    {
        QFETCH(FakeResponse, answer);
        office->on("POST", u"token"_s, answer);

        const MyResult result = QCoro::waitFor(Member::requestToken(requesttest::phone, requesttest::password));

        QVERIFY(!result.status);
        QCOMPARE(result.statusCode, 0);
        // The token from init must survive a failed sign-in, or the user would lose a session that
        // still works.
        QCOMPARE(Utils::token(), u"token-1"_s);
        // The body is form text, not JSON, and is compared whole, so the order of its three fields
        // matters; the query must be empty.
        kelmtest::verifyOnlyRequest(*office, "POST", u"token"_s, QByteArray(),
                                    "grant_type=password&username=99112233&password=Secret12");
    }

    void followsNoRedirect_data()
    {
        QTest::addColumn<HttpRequestType>("type");
        QTest::addColumn<int>("redirect");
        // HTTP has 307 and 308 repeat the method and the body at the new address, so following
        // them would hand the data itself to the other host, not just the headers.
        QTest::newRow("GET, 302") << HttpRequestType::get << 302;
        QTest::newRow("POST, 307") << HttpRequestType::post << 307;
        QTest::newRow("PUT, 308") << HttpRequestType::put << 308;
    }

    void followsNoRedirect()
    {
        QFETCH(HttpRequestType, type);
        QFETCH(int, redirect);
        FakeBackOffice elsewhere;
        // Shares the office's certificate so that a followed redirect would get through the TLS
        // handshake and be recorded. With another certificate it could fail there, and the empty
        // list at the end would prove nothing.
        QVERIFY(elsewhere.start(office->certificate()));
        elsewhere.on(verbOfRequest(type), u"member/sale"_s, FakeResponse::envelope());
        FakeResponse moved = FakeResponse::raw(redirect);
        moved.headers.append({"Location", elsewhere.url(u"member/sale"_s).toEncoded()});
        office->on(verbOfRequest(type), u"member/sale"_s, moved);

        const OrderedJson data = OrderedJson::object({{u"tableNo"_s, u"A1"_s}});
        const MyResult result = QCoro::waitFor(Utils::request(utils::myUrl(u"member/sale"_s), type, data));

        QVERIFY(!result.status);
        // The office did answer, yet the code stays 0; the redirect's number is found only in
        // messageWS, which the next check reads.
        QCOMPARE(result.statusCode, 0);
        QVERIFY2(result.messageWS().contains(QString::number(redirect)), qPrintable(result.messageWS()));
        QCOMPARE(office->requests().size(), 1);
        QVERIFY(elsewhere.requests().isEmpty());
    }

    void signInFollowsNoRedirect()
    {
        FakeBackOffice elsewhere;
        QVERIFY(elsewhere.start(office->certificate()));
        // A token different from the one init stored: if the redirect were followed, the last
        // check would find this one in its place.
        elsewhere.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"stolen"_s}}));
        FakeResponse moved = FakeResponse::raw(307);
        moved.headers.append({"Location", elsewhere.url(u"token"_s).toEncoded()});
        office->on("POST", u"token"_s, moved);

        const MyResult result = QCoro::waitFor(Member::requestToken(requesttest::phone, requesttest::password));

        QVERIFY(!result.status);
        QCOMPARE(office->requests().size(), 1);
        QVERIFY(elsewhere.requests().isEmpty());
        QCOMPARE(Utils::token(), u"token-1"_s);
    }
};

KELM_TEST(TestSendOnce)
#include "tst_sendOnce.moc"
