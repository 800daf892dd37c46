// The inventory service's road: URLs, the token pair and its renewal on 401, what goes on the
// wire (the sign-in once, whatever its answer), and that nothing of it reaches the main office.

#include "core/config.h"
#include "inventory/inventoryApi.h"
#include "inventory/inventoryLogin.h"
#include "inventory/models/iMaster.h"
#include "inventoryWorld.h"
#include "localize/lang.h"
#include "models/member.h"
#include "support/arrivals.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;

// The tests drive the inventory calls against a fake service and look at both ends: the MyResult
// handed to the caller and the requests the fake recorded. Before a test, init() reseeds the
// service and empties the main office's record, so request counts start from zero. A test that
// needs a token calls signIn() first, then sets fixed answers with on() where the fake's own will
// not do, and only then makes the call. After it, cleanup() demands that the main office's record
// is still empty.
Q_DECLARE_METATYPE(kelmtest::FakeResponse)

class TestInventoryConnection : public QObject {
    Q_OBJECT

    kelmtest::ScreenFixture world;
    // Declared after world, which start() is given, so it is also destroyed before world.
    kelmtest::InventoryWorld inventory;

    // Looked up on each call and not kept as a reference, because reseed() may put another service
    // behind inventory.service.
    kelmtest::FakeBackOffice &service() { return inventory.service->server(); }

private Q_SLOTS:
    void initTestCase()
    {
        // When a check fails here, Qt Test runs none of the test functions, so they may take both
        // fixtures as ready.
        QVERIFY(world.ready());
        QVERIFY(inventory.start(world));
    }

    void init()
    {
        inventory.reseed();
        QVERIFY(inventory.service);
        // Emptied as the last step of the set-up, since cleanup() compares this record with zero.
        world.office.reset();
    }

    // Runs after each data row too. A test that calls the main office on purpose, as
    // signInIsSentOnce() does, has to forget those requests itself before it ends.
    void cleanup()
    {
        // No inventory request ever goes to the main office.
        QCOMPARE(world.office.requests().size(), 0);
    }

    void urls_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("expected");
        QTest::newRow("query") << u"branches"_s << u"masterId=7"_s << u"branches?masterId=7"_s;
        // The "?" is added even when there is nothing to follow it: "groups/all" with a null query
        // gives "groups/all?".
        QTest::newRow("no query") << u"groups/all"_s << QString() << u"groups/all?"_s;
        // The second part is appended as it stands, so a query that begins with "&" gives "?&" and
        // the "&" is not dropped.
        QTest::newRow("leading &") << u"master"_s << u"&code=7"_s << u"master?&code=7"_s;
    }

    void urls()
    {
        QFETCH(QString, path);
        QFETCH(QString, other);
        QFETCH(QString, expected);
        // The base is taken from the current configuration, so the rows hold only the part after
        // it and do not depend on where the fake service listens.
        QCOMPARE(inventoryUrl(path, other), Config::current().inventoryBase + expected);
    }

    // Values go through the query encoder; "null" and empty values stay as written.
    void queriesOnTheWire_data()
    {
        // A row holds a function and not a started task. Data functions run before init(), so a
        // call made while the rows are built would go out ahead of the reseeding and the sign-in.
        QTest::addColumn<std::function<QCoro::Task<MyResult>()>>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        // The blank in "m 1" goes as "+", and the branch that is not given goes as the word
        // "null".
        QTest::newRow("branches") << std::function([] { return IBranch::getBranches(u"m 1"_s, false); })
                                  << QByteArray("GET") << u"branches"_s
                                  << QByteArray("masterId=m+1&branchId=null&withEmployees=false");
        QTest::newRow("employee") << std::function([] { return IEmployee::getEmployee(u"m-1"_s); })
                                  << QByteArray("GET") << u"employee"_s
                                  << QByteArray("masterId=m-1&memberId=&phone=");
        // The leading "&" belongs to the query and stays, while the same sign inside the value is
        // encoded: "a&b=c#d" becomes "a%26b%3Dc%23d".
        QTest::newRow("check") << std::function([] { return IMaster::checkMaster(u"a&b=c#d"_s); })
                               << QByteArray("GET") << u"master/check"_s << QByteArray("&code=a%26b%3Dc%23d");
        // Both values are encoded apart from each other: in "n#e=w %" the "#" becomes %23, "="
        // becomes %3D, the blank "+" and "%" becomes %25.
        QTest::newRow("password") << std::function([] { return IEmployee::updatePassword(u"o&ld"_s, u"n#e=w %"_s); })
                                  << QByteArray("PUT") << u"employee/password"_s
                                  << QByteArray("oldPassword=o%26ld&newPassword=n%23e%3Dw+%25");
        QTest::newRow("employees") << std::function([] { return IEmployee::getEmployees(u"m-1"_s); })
                                   << QByteArray("GET") << u"employees"_s
                                   << QByteArray("masterId=m-1&branchId=null");
        QTest::newRow("from branch") << std::function([] {
            return IEmployee::deleteEmployeeFromBranch(u"m-1"_s, u"b-1"_s, u"e-1"_s);
        }) << QByteArray("DELETE") << u"branch/employee"_s
           << QByteArray("masterId=m-1&branchId=b-1&memberId=e-1");
        // A call without parameters has an empty query; QCOMPARE takes a null and an empty
        // QByteArray as equal, so either form passes.
        QTest::newRow("dependent") << std::function([] { return IMaster::getDependentMasters(); })
                                   << QByteArray("GET") << u"dependent/masters"_s << QByteArray();
    }

    void queriesOnTheWire()
    {
        QFETCH(std::function<QCoro::Task<MyResult>()>, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QVERIFY(inventory.signIn());
        QCoro::waitFor(call());
        const QList<kelmtest::RecordedRequest> received = service().requests();
        // Exactly one holds because signIn() leaves nothing in the record, which
        // signInKeepsThePairInMemory() checks. A repeat or a renewal would show here as a second
        // request.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().method, method);
        QCOMPARE(received.first().path, path);
        QCOMPARE(received.first().query, query);
    }

    // The whole password reaches the service, "&", "#" and "=" included.
    void passwordChangeArrivesWhole()
    {
        QVERIFY(inventory.signIn());
        const MyResult result = QCoro::waitFor(
            IEmployee::updatePassword(QString::fromLatin1(inventory.password), u"N&w#1=x y%"_s));
        QVERIFY2(result.status, qPrintable(result.message.value_or(QString())));
        // The password the service now holds is compared, not just the status: sent unencoded, the
        // value would end at the "&" and be stored as "N".
        QCOMPARE(inventory.service->password(inventory.adminId), u"N&w#1=x y%"_s);
    }

    void headersBeforeAndAfterSignIn()
    {
        QCoro::waitFor(IMaster::checkMaster(u"M-100"_s));
        // Copied out before signIn(), since the record is empty after it. The later request is
        // appended, so index 0 is the call before the sign-in and index 1 the one after it.
        QList<kelmtest::RecordedRequest> received = service().requests("GET", u"master/check"_s);
        QVERIFY(inventory.signIn());
        QCoro::waitFor(IMaster::getDependentMasters());
        received += service().requests("GET", u"dependent/masters"_s);
        QCOMPARE(received.size(), 2);
        // Before a sign-in the token is empty ("Bearer " loses its blank on the way).
        QCOMPARE(received.at(0).header("Authorization"), QByteArray("Bearer"));
        // Compared with the token the service holds at this moment, so an outdated or shortened
        // token fails.
        QCOMPARE(received.at(1).header("Authorization"), "Bearer " + inventory.service->accessToken().toUtf8());
        for (const kelmtest::RecordedRequest &request : received) {
            QVERIFY(!request.hasHeader("lang"));
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
            QVERIFY(request.body.isEmpty());
        }
    }

    void signInKeepsThePairInMemory()
    {
        QVERIFY(inventory.signIn());
        QCOMPARE(InventoryLogin::accessToken(), inventory.service->accessToken());
        QCOMPARE(InventoryLogin::currentRefreshToken(), inventory.service->refreshToken());
        // The other tests count requests from zero after signIn(), and they can do so only while
        // this holds.
        const QList<kelmtest::RecordedRequest> none = service().requests();
        QVERIFY(none.isEmpty());
        const MyResult wrong = QCoro::waitFor(InventoryLogin::authenticate(u"99112233"_s, u"nope"_s));
        QVERIFY(!wrong.status);
        QCOMPARE(wrong.message, QString::fromUtf8(kelmtest::FakeInventoryService::wrongSignIn));
        // A refused sign-in leaves the earlier pair alone: the token is still the one from the
        // good sign-in above.
        QCOMPARE(InventoryLogin::accessToken(), inventory.service->accessToken());
        const kelmtest::RecordedRequest sent = service().requests("POST", u"authenticate"_s).first();
        // The bytes are compared, so the order of the keys counts too. A QJsonObject would sort
        // "password" ahead of "phone"; here "phone" must come first.
        QCOMPARE(sent.body, QByteArray(R"({"phone":"99112233","password":"nope"})"));
    }

    // The sign-in goes once, whatever its answer; one that never came, or was no HTTP, made no
    // record: it is a failed sign-in, worded as the owner's sign-in words the same answer, and
    // never "may have been saved".
    void signInIsSentOnce_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("not HTTP") << FakeResponse::garbage();
        QTest::newRow("closed unanswered") << FakeResponse::hangUp();
        QTest::newRow("past the time-out") << FakeResponse::noAnswer();
    }

    void signInIsSentOnce()
    {
        QFETCH(FakeResponse, answer);
        service().on("POST", u"authenticate"_s, answer);
        // The main office gets the same faulty answer, so that the owner's sign-in can serve as
        // the measure for the wording below.
        world.office.on("POST", u"token"_s, answer);
        // Has to stay in scope over both calls: the row without an answer ends only by running
        // into the receive time-out.
        const kelmtest::ShortReceiveTimeout quick;

        const MyResult result = QCoro::waitFor(InventoryLogin::authenticate(u"99112233"_s, u"Secret12"_s));
        const MyResult owners = QCoro::waitFor(Member::requestToken(u"99112233"_s, u"Secret12"_s));

        QVERIFY(!result.status);
        // No usable HTTP answer came, so there is no status to report and the code is 0.
        QCOMPARE(result.statusCode, 0);
        QVERIFY(!result.mayHaveLanded);
        QVERIFY(result.message && !result.message->isEmpty());
        QCOMPARE(result.message, owners.message);
        QVERIFY(*result.message != Lang::get(u"may_have_been_saved"_s));
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"authenticate"_s, 1));
        // Counts the whole record and not only the sign-ins, so a renewal or any other follow-up
        // request would fail here as well.
        QCOMPARE(service().requests().size(), 1);
        QVERIFY(InventoryLogin::accessToken().isEmpty());
        QCOMPARE(world.office.requests().size(), 1);
        // The owner's sign-in above is the one request the main office is meant to get. Left in
        // the record, it would make cleanup() find 1 where it expects 0.
        world.office.forgetRequests();
    }

    void getSendsNoBody()
    {
        QVERIFY(inventory.signIn());
        service().on("GET", u"groups/all"_s, FakeResponse::envelope());
        // A body is passed on purpose: with a GET it must be dropped on the way, which the
        // recorded request then shows.
        QCoro::waitFor(InventoryApi::request(inventoryUrl(u"groups/all"_s), HttpRequestType::get,
                                     OrderedJson::object({{u"a"_s, 1}})));
        QCOMPARE(service().requests("GET", u"groups/all"_s).size(), 1);
        QVERIFY(service().requests().first().body.isEmpty());
    }

    void answers_data()
    {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<bool>("status");
        QTest::addColumn<int>("code");
        // An empty text in this column means that the exact words do not matter; answers() still
        // asks for a message that is neither empty nor "null".
        QTest::addColumn<QString>("message");
        // A refusal inside a proper 200 answer keeps both the HTTP code and the service's own
        // words.
        QTest::newRow("status false") << FakeResponse::error(u"Алдаа"_s) << false << 200 << u"Алдаа"_s;
        // The envelope says true, yet the 201 makes it a failure: the code is 0 and the message is
        // the HTTP reason phrase "Created".
        QTest::newRow("201") << FakeResponse::envelope(QJsonValue(), true, QString(), 201) << false << 0
                             << u"Created"_s;
        QTest::newRow("not json") << FakeResponse::raw(200, "<html>") << false << 0 << QString();
        QTest::newRow("500") << FakeResponse::raw(500) << false << 0 << QString();
    }

    void answers()
    {
        QFETCH(FakeResponse, response);
        QFETCH(bool, status);
        QFETCH(int, code);
        QFETCH(QString, message);
        QVERIFY(inventory.signIn());
        service().on("GET", u"x"_s, response);
        const MyResult result = QCoro::waitFor(InventoryApi::request(inventoryUrl(u"x"_s)));
        QCOMPARE(result.status, status);
        QCOMPARE(result.statusCode, code);
        // The order of the conditions matters: the message is an optional and may be read only
        // after the first one has found it set.
        QVERIFY(result.message && !result.message->isEmpty() && *result.message != u"null"_s);
        if (!message.isEmpty()) {
            QCOMPARE(*result.message, message);
        }
    }

    void expiredTokenIsRenewedAndRepeatedOnce()
    {
        QVERIFY(inventory.signIn());
        const QString before = InventoryLogin::accessToken();
        // The client still holds its token and does not know that it is spent, so it learns of the
        // expiry from the 401 to the next request.
        inventory.service->expireNow();
        const MyResult result = QCoro::waitFor(IMaster::getDependentMasters());
        QVERIFY(result.status);
        // Two requests for one call: the first is refused with 401, the second repeats it with the
        // renewed token.
        QCOMPARE(service().requests("GET", u"dependent/masters"_s).size(), 2);
        const QList<kelmtest::RecordedRequest> renewals = service().requests("POST", u"refresh-token"_s);
        QCOMPARE(renewals.size(), 1);
        // The token is taken from the request itself, so this line checks the form of the body: a
        // single key "token" and no blanks.
        QCOMPARE(renewals.first().body, R"({"token":")" + renewals.first().json()[u"token"].toString().toUtf8() + R"("})");
        QVERIFY(InventoryLogin::accessToken() != before);
        QCOMPARE(InventoryLogin::accessToken(), inventory.service->accessToken());
    }

    void repeatedUnauthorisedIsReported()
    {
        QVERIFY(inventory.signIn());
        service().setGate({});
        // Refuses whatever token is sent, so the repeat after a successful renewal gets a 401 as
        // well.
        service().on("GET", u"x"_s, FakeResponse::raw(401));
        service().on("POST", u"refresh-token"_s, FakeResponse::envelope(QJsonObject{{"token", "a"}, {"refreshToken", "r"}}));
        const MyResult result = QCoro::waitFor(InventoryApi::request(inventoryUrl(u"x"_s)));
        QVERIFY(!result.status);
        QCOMPARE(result.statusCode, 0);
        QVERIFY(result.message && !result.message->isEmpty());
        // The sign-in did not expire, as the renewal went through, so the message for an ended
        // sign-in would be wrong here.
        QVERIFY(*result.message != u"Та нэврэх хугацаа дууссан байна"_s);
        // The first try and one repeat. The second 401 must not start another renewal, or a
        // service that keeps refusing would be asked without end.
        QCOMPARE(service().requests("GET", u"x"_s).size(), 2);
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"refresh-token"_s, 1));
    }

    // Refused, or its answer lost, the renewal ends the sign-in.
    void refusedRenewalEndsTheSignIn_data()
    {
        QTest::addColumn<FakeResponse>("renewal");
        QTest::newRow("refused") << FakeResponse::raw(401);
        QTest::newRow("closed unanswered") << FakeResponse::hangUp();
    }

    void refusedRenewalEndsTheSignIn()
    {
        QFETCH(FakeResponse, renewal);
        QVERIFY(inventory.signIn());
        inventory.service->expireNow();
        service().on("POST", u"refresh-token"_s, renewal);
        const MyResult result = QCoro::waitFor(IMaster::getDependentMasters());
        QVERIFY(!result.status);
        // The call was turned away with a 401 and not sent again, so there is nothing that might
        // have been saved.
        QVERIFY(!result.mayHaveLanded);
        QCOMPARE(result.statusCode, 0);
        QCOMPARE(result.message, u"Та нэврэх хугацаа дууссан байна"_s);
        // Without a new token there is no repeat, so the list is asked for once and not twice as
        // after a good renewal.
        QCOMPARE(service().requests("GET", u"dependent/masters"_s).size(), 1);
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"refresh-token"_s, 1));
    }

    // The service hands out a new refresh token on each renewal: a second renewal with the
    // spent one would sign the user out.
    void concurrentExpiriesShareOneRenewal()
    {
        QVERIFY(inventory.signIn());
        inventory.service->expireNow();
        // Keeps the renewal unanswered until release(), which gives the second call time to meet
        // its own 401 in between.
        service().hold("POST", u"refresh-token"_s);
        // A QCoro task starts running when it is called, so the request is already under way
        // before anything waits for the task.
        QCoro::Task<MyResult> first = IMaster::getDependentMasters();
        QTRY_COMPARE_WITH_TIMEOUT(service().heldCount(), 1, kelmtest::peerTimeout);
        // Meets its 401 while the renewal is on its way.
        QCoro::Task<MyResult> second = IMaster::checkMaster(QString::fromLatin1(inventory.code));
        // The release may come only after the service has seen the second call. Released earlier,
        // that call could go out with the new token and would never share the renewal.
        QTRY_COMPARE_WITH_TIMEOUT(service().requests("GET", u"master/check"_s).size(), 1, kelmtest::peerTimeout);
        QVERIFY(service().release());
        // A QCoro::Task cannot be copied, so it is moved into waitFor().
        const MyResult listed = QCoro::waitFor(std::move(first));
        QVERIFY2(listed.status, qPrintable(listed.message.value_or(QString())));
        QVERIFY(QCoro::waitFor(std::move(second)).status);
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"refresh-token"_s, 1));
    }

    // Unlike the test above, nothing is held back. Both calls are started before the event loop
    // can deliver an answer, so both leave with the expired token, and still one renewal has to
    // serve them.
    void concurrentExpiriesAtOnce()
    {
        QVERIFY(inventory.signIn());
        inventory.service->expireNow();
        QCoro::Task<MyResult> first = IMaster::getDependentMasters();
        QCoro::Task<MyResult> second = IMaster::checkMaster(QString::fromLatin1(inventory.code));
        QVERIFY(QCoro::waitFor(std::move(first)).status);
        QVERIFY(QCoro::waitFor(std::move(second)).status);
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"refresh-token"_s, 1));
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the moc output has to be included below it.
KELM_TEST(TestInventoryConnection)
#include "tst_inventoryConnection.moc"
