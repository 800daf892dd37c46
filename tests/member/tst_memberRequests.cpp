// The sign-in and the member's own requests, against the fake back office: what reaches it, and
// what each answer becomes.

#include "core/config.h"
#include "core/connection.h"
#include "core/keyStore.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/member.h"
#include "models/secureStorage.h"
#include "providers/memberRelogin.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "support/onlyRequest.h"
#include "support/testRegistry.h"
#include "support/unusedPort.h"

#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

using MemberCall = std::function<QCoro::Task<MyResult>()>;
// Makes the function type known to QMetaType, so that memberRequests_data() can carry a call as a
// table column and QFETCH can take it out again.
Q_DECLARE_METATYPE(MemberCall)

namespace {

// Names the keystore entry for this test class. SecureStorage::setLocation() and keyStore() must
// be given the same name, or the clean-up would remove a key other than the one the store uses.
const QString requestsKeyService = u"KelmTestMemberRequests"_s;
// These two are markers for the message column of tokenAnswer_data(), not texts a user sees.
// tokenAnswer() turns the first into the installed English text and takes the second to mean "some
// text, wording left open".
const QString signInFailed = u"<sign_in_failed>"_s;
const QString transportMessage = u"<transport>"_s;

}  // namespace

// One office and one configuration serve the whole run. init() brings both back to a known state
// and stores "old-token", so a test can tell a replaced token from one left alone. The calls are
// coroutines; QCoro::waitFor() keeps the event loop running until they finish, which lets the
// office answer on the same thread.
class TestMemberRequests : public QObject {
    Q_OBJECT

    FakeBackOffice office;
    // Holds the encrypted store and its key file, and is deleted along with the test object.
    // cleanupTestCase() still needs its path to build the KeyStore.
    QTemporaryDir dir;
    Config config;

    // Built anew for each use. The key file is the store's own path with ".key" added:
    // ".secure_cache" gives ".secure_cache.key".
    KeyStore keyStore() const
    {
        return KeyStore(requestsKeyService, QDir(dir.path()).filePath(u".secure_cache.key"_s));
    }

    // Replaces the address and nothing else, so the settings peerConfig() made for the office stay
    // in force. A test may point it at another server without putting it back, because init() does
    // so before the next one.
    void useApiBase(const QString &base)
    {
        config.apiBase = base;
        Config::install(config);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Comes first because peerConfig() is handed the office and init() asks it for its
        // address. If this check fails, QTest runs none of the test functions.
        QVERIFY(office.start());
        config = kelmtest::peerConfig({.office = &office});
        Config::install(config);
        // Must come before the first init(), whose setToken() already writes to the store.
        SecureStorage::setLocation(QDir(dir.path()).filePath(u".secure_cache"_s), requestsKeyService);
        // As the application does: the checks that no sign-in runs mean something.
        setReloginHook(reloginMember);
        // The expected messages in tokenAnswer() and silentServerEndsTheSignIn() are these two
        // texts, so a change here has to be made there too. The language code set below is also
        // what the "lang" header is expected to carry.
        Lang::install({{u"en"_s,
                        {{u"sign_in_failed"_s, u"Sign-in failed."_s},
                         {u"server_did_not_answer_in_time"_s, u"The server did not answer in time."_s}}}});
        setCurrentLanguageCode(u"en"_s);
    }

    void init()
    {
        // Several tests count the recorded requests or take the first one, so those of the test
        // before must be gone.
        office.reset();
        useApiBase(office.baseUrl());
        QCoro::waitFor(Member::setToken(u"old-token"_s));
    }

    // The hook and the configuration are global and would outlive this class. The key is removed
    // by hand because a platform keystore lies outside the temporary folder and is not deleted
    // with it.
    void cleanupTestCase()
    {
        setReloginHook({});
        Config::install(kelmtest::loopbackConfig());
        QCoro::waitFor(keyStore().remove(u"aes_encryption_key"_s));
    }

    void tokenRequestSendsTheForm()
    {
        office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"t"_s}}));
        // The password is made of characters that mean something in a form: a bare "&" would end
        // the field and a bare "+" would be read as a space. The phone number holds a real space.
        QCoro::waitFor(Member::requestToken(u"9911 2233"_s, u"p@ss&w=rd+ü"_s));

        const QList<RecordedRequest> sent = office.requests();
        // Checked before first(), which must not be called on an empty list.
        QCOMPARE(sent.size(), 1);
        const RecordedRequest &request = sent.first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, u"token"_s);
        // The credentials belong in the body; the address carries none of them.
        QCOMPARE(request.query, QByteArray());
        // Form encoding, piece by piece: the space in "9911 2233" becomes "+", "@" becomes %40,
        // "&" %26, "=" %3D, a real "+" %2B, and "ü" its two UTF-8 bytes, %C3%BC.
        QCOMPARE(request.body, QByteArray("grant_type=password&username=9911+2233&password=p%40ss%26w%3Drd%2B%C3%BC"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.header("lang"), QByteArray("en"));
        // Its own headers only: the API's token does not travel with a sign-in.
        QVERIFY(!request.hasHeader("Authorization"));
    }

    // A row holds the office's answer and what must come of it. The status code in the result is
    // not the HTTP one: it is 200 where the server gave a readable verdict, good or bad, and 0
    // where no verdict could be read. The failing rows expect the old token to stay in place.
    void tokenAnswer_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("status");
        QTest::addColumn<int>("statusCode");
        QTest::addColumn<QString>("message");  // null: none
        QTest::addColumn<QString>("token");    // Utils::token and the stored token afterwards

        const QString old = u"old-token"_s;
        QTest::newRow("token") << 200 << QByteArray("{\"access_token\":\"new-token\",\"expires_in\":86399}")
                               << true << 200 << QString() << u"new-token"_s;
        // This row and the four after it are HTTP successes without a usable token: missing,
        // empty, of the wrong type, not JSON, or not an object. They must end alike, as a failed
        // sign-in. The number 7 is not turned into the text "7".
        QTest::newRow("200 without access_token") << 200 << QByteArray("{\"token_type\":\"bearer\"}") << false
                                                  << 0 << signInFailed << old;
        QTest::newRow("200 with an empty access_token") << 200 << QByteArray("{\"access_token\":\"\"}")
                                                        << false << 0 << signInFailed << old;
        QTest::newRow("200 with a number as access_token") << 200 << QByteArray("{\"access_token\":7}")
                                                           << false << 0 << signInFailed << old;
        QTest::newRow("200 not JSON") << 200 << QByteArray("<html>ok</html>") << false << 0 << signInFailed << old;
        QTest::newRow("200 with a list") << 200 << QByteArray("[\"new-token\"]") << false << 0 << signInFailed
                                         << old;
        // HTTP 400 with a JSON error gives status false but status code 200, so a caller has to
        // look at status to know whether the sign-in worked. The server's description is passed on
        // unchanged, here in Cyrillic.
        QTest::newRow("refused with a description")
            << 400 << QByteArray("{\"error\":\"invalid_grant\",\"error_description\":\"Нууц үг буруу байна\"}")
            << false << 200 << u"Нууц үг буруу байна"_s << old;
        // The null QString means that the result has no message at all, which is not the same as
        // an empty one.
        QTest::newRow("refused without a description") << 401 << QByteArray("{\"error\":\"invalid_client\"}")
                                                       << false << 200 << QString() << old;
        // Without JSON there is no verdict to read, so this counts as a failure of the transport,
        // with code 0 and a message that is not the sign-in text.
        QTest::newRow("server error, not JSON") << 502 << QByteArray("Bad gateway") << false << 0
                                                << transportMessage << old;
    }

    // The status and statusCode columns are not fetched here, since QTEST reads the expected value
    // from the row by itself.
    void tokenAnswer()
    {
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QString, token);
        office.on("POST", u"token"_s, FakeResponse::raw(httpStatus, body));

        const MyResult result = QCoro::waitFor(Member::requestToken(u"99112233"_s, u"Secret123"_s));

        QTEST(result.status, "status");
        QTEST(result.statusCode, "statusCode");
        // isNull() and not isEmpty(): the table marks "no message" with a null string.
        if (message.isNull()) {
            QCOMPARE(result.message, std::nullopt);
        } else if (message == transportMessage) {
            // The wording is left open, but there must be some, and the password just sent must
            // not show up in it.
            QVERIFY(result.message && !result.message->isEmpty());
            QVERIFY(!result.message->contains(u"Secret123"_s));
        } else {
            QCOMPARE(result.message, message == signInFailed ? u"Sign-in failed."_s : message);
        }
        // On success the data is the token itself, not the whole answer; otherwise it is a null
        // JSON value.
        QCOMPARE(result.data, result.status ? QJsonValue(token) : QJsonValue());
        // The token lives in two places, in memory and in the encrypted store. Both must have
        // changed, or both must have stayed.
        QCOMPARE(Utils::token(), token);
        QCOMPARE(QCoro::waitFor(SecureStorage::getItem(u"token"_s)), std::optional<QString>(token));
    }

    void unreachableServer()
    {
        const quint16 port = kelmtest::unusedPort();
        // Zero means that no free port was found, and the test would then prove nothing.
        QVERIFY(port != 0);
        useApiBase(u"https://127.0.0.1:%1/"_s.arg(port));

        const MyResult result = QCoro::waitFor(Member::requestToken(u"99112233"_s, u"Secret123"_s));
        QVERIFY(!result.status);
        // No HTTP answer at all gives code 0, as an unreadable answer does in tokenAnswer_data().
        QCOMPARE(result.statusCode, 0);
        QVERIFY(result.message && !result.message->isEmpty());
        QCOMPARE(Utils::token(), u"old-token"_s);
    }

    // A server that takes the sign-in and never answers ends it with the time-out; the
    // token in place stays.
    void silentServerEndsTheSignIn()
    {
        office.on("POST", u"token"_s, FakeResponse::noAnswer());
        // The time-outs are shared by all connections, so the values in force are kept here to be
        // put back.
        const Connection::Timeouts standard = Connection::timeouts();
        Connection::setTimeouts({std::chrono::milliseconds(300), std::chrono::milliseconds(300)});

        const MyResult result = QCoro::waitFor(Member::requestToken(u"99112233"_s, u"Secret123"_s));

        // Put back before the checks, because a failing QVERIFY or QCOMPARE returns from the
        // function at once and would leave 300 ms in force for later tests.
        Connection::setTimeouts(standard);
        QVERIFY(!result.status);
        QCOMPARE(result.statusCode, 0);
        QCOMPARE(result.message, std::optional<QString>(u"The server did not answer in time."_s));
        // Exactly one: a sign-in that timed out is not sent a second time.
        QCOMPARE(office.requests("POST", u"token"_s).size(), 1);
        QCOMPARE(Utils::token(), u"old-token"_s);
    }

    // A second server would gladly hand out a token, but its certificate is not the one the
    // configuration was made for. useApiBase() changes the address alone, so what is trusted stays
    // as it was.
    void untrustedCertificateIsRefused()
    {
        FakeBackOffice impostor;
        QVERIFY(impostor.start());  // a certificate of its own, which nobody trusts
        impostor.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"stolen"_s}}));
        useApiBase(impostor.baseUrl());

        const MyResult result = QCoro::waitFor(Member::requestToken(u"99112233"_s, u"Secret123"_s));
        QVERIFY(!result.status);
        QCOMPARE(result.statusCode, 0);
        // The connection ends during the TLS handshake, before any HTTP is sent, so the phone
        // number and password do not reach the other server.
        QVERIFY(impostor.requests().isEmpty());
        QCOMPARE(Utils::token(), u"old-token"_s);
    }

    // One row per request: the call to make and the method, path, query and body that must reach
    // the office. The calls are lambdas, so they run in memberRequests(), after init() has
    // prepared the office, and not while the table is filled.
    void memberRequests_data()
    {
        QTest::addColumn<MemberCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QString>("body");  // compact JSON; empty: no body

        // Fills in what a row leaves out. An undefined body becomes an empty string, which stands
        // for a request without a body.
        const auto row = [](const char *name, MemberCall call, const char *method, const QString &path,
                            const QByteArray &query = QByteArray(), const OrderedJson &body = OrderedJson()) {
            QTest::newRow(name) << call << QByteArray(method) << path << query
                                << QString::fromUtf8(body.isUndefined() ? QByteArray() : body.toJson());
        };
        row("request", [] { return Member::request(); }, "GET", u"member"_s);
        // The two passwords differ on purpose. Swapped fields would show, and since the request
        // must still go out, comparing them is left to the server.
        row("requestSignup", [] { return Member::requestSignup(u"99112233"_s, u"Secret123"_s, u"Secret124"_s); },
            "POST", u"member/signup"_s, {},
            OrderedJson::object({{u"phone"_s, u"99112233"_s},
                                 {u"password"_s, u"Secret123"_s},
                                 {u"passwordAgain"_s, u"Secret124"_s}}));
        // Values in a query are encoded like those of a form, with "+" for the space.
        row("requestForgot", [] { return Member::requestForgot(u"9911 2233"_s); }, "GET", u"member/forgot"_s,
            "phone=9911+2233");
        row("requestPhoneApprove", [] { return Member::requestPhoneApprove(u"99112233"_s, u"4821"_s); }, "POST",
            u"member/phone/approve"_s, {},
            OrderedJson::object({{u"phone"_s, u"99112233"_s}, {u"approveCode"_s, u"4821"_s}}));
        row("requestPassword",
            [] { return Member::requestPassword(u"99112233"_s, u"4821"_s, u"Secret123"_s, u"Secret123"_s); },
            "POST", u"member/password"_s, {},
            OrderedJson::object({{u"phone"_s, u"99112233"_s},
                                 {u"approveCode"_s, u"4821"_s},
                                 {u"password"_s, u"Secret123"_s},
                                 {u"passwordAgain"_s, u"Secret123"_s}}));
        row("requestUpdatePassword", [] { return Member::requestUpdatePassword(u"Old12345"_s, u"New12345"_s); },
            "POST", u"member/password/update"_s, {},
            OrderedJson::object({{u"oldPassword"_s, u"Old12345"_s}, {u"password"_s, u"New12345"_s}}));
        row("requestUpdateMail", [] { return Member::requestUpdateMail(u"a+b@x.mn"_s); }, "GET",
            u"member/mail/update"_s, "mail=a%2Bb%40x.mn");
        // The letters here take two UTF-8 bytes each, so "Б" is %D0%91, and the space between the
        // names is "+".
        row("requestUpdateName", [] { return Member::requestUpdateName(u"Болд Бат"_s); }, "GET",
            u"member/name/update"_s, "name=%D0%91%D0%BE%D0%BB%D0%B4+%D0%91%D0%B0%D1%82");
        // "+", "/" and "=" belong to the Base64 alphabet and need no escaping in a JSON string, so
        // the picture must arrive unchanged.
        row("requestImageChange", [] { return Member::requestImageChange(u"iVBORw0KGgo+/="_s); }, "POST",
            u"member/image"_s, {}, OrderedJson::object({{u"imageBase64"_s, u"iVBORw0KGgo+/="_s}}));
        // The password travels in the query here, not in a body, so its "@", space and "&" have to
        // be encoded.
        row("requestDelete", [] { return Member::requestDelete(u"p@ss w&rd"_s); }, "DELETE", u"member"_s,
            "password=p%40ss+w%26rd");
        row("requestWalletBalance", [] { return Member::requestWalletBalance(u"master-1"_s); }, "GET",
            u"member/wallet/balance"_s, "masterId=master-1");
        row("requestBranchMemberPinVerify", [] { return Member::requestBranchMemberPinVerify(u"7394"_s); }, "GET",
            u"branch/member/pin/verify"_s, "pin=7394");
        row("ebarimtApproveQr", [] { return Member::ebarimtApproveQr(Ebarimt{u"AB123"_s, u"qr data"_s}); }, "POST",
            u"ebarimt/approveQr"_s, {}, OrderedJson::object({{u"customerNo"_s, u"AB123"_s}, {u"qrData"_s, u"qr data"_s}}));
        row("ebarimtGetProfile", [] { return Member::ebarimtGetProfile(u"AB 123"_s, u"99112233"_s); }, "GET",
            u"ebarimt/getprofile"_s, "customerNo=AB+123&phoneNum=99112233");
    }

    void memberRequests()
    {
        QFETCH(MemberCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QString, body);
        const QJsonObject answer{{u"loginName"_s, u"AB123"_s}};
        // The answer is set for this method and path alone, wrapped in the envelope. The result
        // must hold what was inside it.
        office.on(method, path, FakeResponse::envelope(answer));

        const MyResult result = QCoro::waitFor(call());

        QVERIFY2(result.status, qPrintable(result.messageWS()));
        QCOMPARE(result.data, QJsonValue(answer));
        kelmtest::verifyOnlyRequest(office, method, path, query, body.toUtf8());
        // A failed check inside a helper returns from the helper and not from the test. Without
        // this line the test would run on to first(), perhaps on an empty list.
        QVERIFY(!QTest::currentTestFailed());
        // Unlike the sign-in, these requests carry the stored token, which is the one init() set.
        QCOMPARE(office.requests().first().header("Authorization"), QByteArray("Bearer old-token"));
    }

    void memberWithReturnErrorDoesNotSignInAgain()
    {
        QCoro::waitFor(SecureStorage::setItem(u"phone"_s, u"99112233"_s));
        office.on("GET", u"member"_s, FakeResponse::raw(401));
        // Had a sign-in been tried, it would have succeeded and replaced the token, so both checks
        // at the end would show it.
        office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"new-token"_s}}));

        const MyResult result = QCoro::waitFor(Member::request(true));
        QVERIFY(!result.status);
        // The office answered with HTTP 401, yet the result carries 0.
        QCOMPARE(result.statusCode, 0);
        QVERIFY(office.requests("POST", u"token"_s).isEmpty());
        QCOMPARE(Utils::token(), u"old-token"_s);
    }
};

KELM_TEST(TestMemberRequests)
#include "tst_memberRequests.moc"
