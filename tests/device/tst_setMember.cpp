// A role screen signs the device in as the role's account: kept when the signed-in member is
// already that account, signed in again otherwise, and the role taken off only when the server
// refuses its login.

#include "core/config.h"
#include "core/keyStore.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/branchMember.h"
#include "models/member.h"
#include "models/secureStorage.h"
#include "providers/dataProvider.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "support/testRegistry.h"
#include "support/unusedPort.h"

#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

// These types travel through test data columns as QVariant values, and the macro that registers
// them has to stand outside any namespace.
Q_DECLARE_METATYPE(BranchMember)
Q_DECLARE_METATYPE(kelmtest::FakeResponse)

namespace {

// Names the key's entry both for SecureStorage::setLocation and for the KeyStore that removes it
// afterwards. The two must agree, or the cleanup would look for the key under another name.
const QString keyService = u"KelmTestSetMember"_s;

// The id is the one thing that tells two accounts apart here: "m-chef" gives the code "C-m-chef",
// and all other fields stay the same.
QJsonObject memberJson(const QString &id)
{
    return {{u"id"_s, id},
            {u"code"_s, u"C-"_s + id},
            {u"name"_s, u"Kitchen account"_s},
            {u"mail"_s, u""_s},
            {u"imageUrl"_s, u""_s},
            {u"gender"_s, 0},
            {u"phoneConfirmed"_s, true},
            {u"phone"_s, u"88112233"_s},
            {u"ebarimtCode"_s, u""_s},
            {u"hasMaster"_s, false},
            {u"role"_s, 1},
            {u"topic"_s, u""_s},
            {u"created"_s, u"2026-01-02T03:04:05"_s}};
}

// Builds an equal role on each call, so a test can compare a removed role with a fresh one. The
// memberId is what the signed-in member's id is matched against, and the password holds a space
// and an ampersand so that the form encoding of the sign-in shows.
BranchMember chefRole()
{
    BranchMember role = BranchMember::onlyType(BranchMemberType::chef);
    role.id = u"bm-1"_s;
    role.memberId = u"m-chef"_s;
    role.loginName = u"kitchen1"_s;
    role.loginPassword = u"Pa ss&1"_s;
    return role;
}

}  // namespace

// Each test scripts the answers of the fake office, runs setMember on a role, then checks four
// things: the result, the requests that arrived, the token and member left behind, and the roles
// handed to the removal callback.
class TestSetMember : public QObject {
    Q_OBJECT

    FakeBackOffice office;
    QTemporaryDir dir;
    // Kept between tests as the base settings; useApiBase changes its address and installs it
    // again.
    Config config;
    std::unique_ptr<DataProvider> provider;
    // Filled by the callback from recordRemoval. Empty means that the role was kept.
    QList<BranchMember> removed;

    KeyStore keyStore() const
    {
        return KeyStore(keyService, QDir(dir.path()).filePath(u".secure_cache.key"_s));
    }

    // The co_return makes the lambda a coroutine, as the callback type asks. It never suspends, so
    // the role is recorded within the call. The captured pointer lives in the lambda object and
    // not in the coroutine's frame, so a co_await added here would need that object to outlive the
    // wait.
    BranchMember::RemoveRole recordRemoval()
    {
        return [this](BranchMember role) -> QCoro::Task<void> {
            removed.append(role);
            co_return;
        };
    }

    // The token is stored before the role is asked, because it decides the path: with none the
    // role signs in at once, with one the member behind it is looked up first. A null string
    // stands for no token.
    MyResult setMember(const QString &storedToken)
    {
        QCoro::waitFor(Member::setToken(storedToken));
        return QCoro::waitFor(chefRole().setMember(recordRemoval()));
    }

    void useApiBase(const QString &base)
    {
        config.apiBase = base;
        Config::install(config);
    }

private Q_SLOTS:
    // The office has to run before peerConfig is built from it. The store is moved into the
    // temporary directory before any test writes a token.
    void initTestCase()
    {
        QVERIFY(office.start());
        config = kelmtest::peerConfig({.office = &office});
        SecureStorage::setLocation(QDir(dir.path()).filePath(u".secure_cache"_s), keyService);
        Lang::install({{u"en"_s, {{u"sign_in_failed"_s, u"Sign-in failed."_s}}}});
        setCurrentLanguageCode(u"en"_s);
    }

    // Tests count requests exactly, so the office is reset first. The address is installed again
    // because networkFailureKeepsTheRole can leave it on a port where nothing listens.
    void init()
    {
        office.reset();
        useApiBase(office.baseUrl());
        removed.clear();
        provider = std::make_unique<DataProvider>();
        DataProvider::setCurrent(provider.get());
    }

    void cleanup()
    {
        // The global pointer is cleared before the provider it points to is destroyed.
        DataProvider::setCurrent(nullptr);
        provider.reset();
    }

    // The token and the settings are process-wide and outlive this class, and the key is removed
    // by name from the key store, so none of them goes away with the temporary directory alone.
    void cleanupTestCase()
    {
        Utils::setToken(QString());
        Config::install(kelmtest::loopbackConfig());
        QCoro::waitFor(keyStore().remove(u"aes_encryption_key"_s));
    }

    // The stored token loads m-chef, which equals the role's memberId, so no sign-in request may
    // follow and the token stays as it was.
    void signedInAsTheRoleAlready()
    {
        office.on("GET", u"member"_s, FakeResponse::envelope(memberJson(u"m-chef"_s)));

        const MyResult result = setMember(u"chef-token"_s);

        QVERIFY2(result.status, qPrintable(result.messageWS()));
        QVERIFY(office.requests("POST", u"token"_s).isEmpty());
        QCOMPARE(office.requests("GET", u"member"_s).first().header("Authorization"), QByteArray("Bearer chef-token"));
        QCOMPARE(provider->member().id, u"m-chef"_s);
        QCOMPARE(Utils::token(), u"chef-token"_s);
        QVERIFY(removed.isEmpty());
    }

    void signedInAsAnotherAccount()
    {
        // Answers by the token sent: owner-token loads m-owner, role-token loads m-chef. A fixed
        // answer could not show that the member is loaded again after the sign-in.
        office.on("GET", u"member"_s, [](const RecordedRequest &request) {
            const bool roleToken = request.header("Authorization") == "Bearer role-token";
            return FakeResponse::envelope(memberJson(roleToken ? u"m-chef"_s : u"m-owner"_s));
        });
        office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"role-token"_s}}));

        const MyResult result = setMember(u"owner-token"_s);

        QVERIFY2(result.status, qPrintable(result.messageWS()));
        const QList<RecordedRequest> signIns = office.requests("POST", u"token"_s);
        QCOMPARE(signIns.size(), 1);
        // In form encoding the space becomes a plus and the ampersand %26. Left bare, the
        // ampersand would end the password at "Pa ss" and start a new field named "1".
        QCOMPARE(signIns.first().body, QByteArray("grant_type=password&username=kitchen1&password=Pa+ss%261"));
        // One lookup with owner-token finds the wrong account, and a second with role-token loads
        // the right one.
        QCOMPARE(office.requests("GET", u"member"_s).size(), 2);
        QCOMPARE(Utils::token(), u"role-token"_s);
        QCOMPARE(provider->member().id, u"m-chef"_s);
        QVERIFY(removed.isEmpty());
    }

    void withoutTokenSignsInAtOnce()
    {
        office.on("GET", u"member"_s, FakeResponse::envelope(memberJson(u"m-chef"_s)));
        office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"role-token"_s}}));

        QVERIFY(setMember(QString()).status);
        // With no token there is no account to look up beforehand, so the single lookup is the one
        // after the sign-in.
        QCOMPARE(office.requests("GET", u"member"_s).size(), 1);
        QCOMPARE(office.requests("POST", u"token"_s).size(), 1);
    }

    // A device that is not paired yet works as a role of no type, and a role's key may name no
    // account: neither is signed in, whatever token is stored.
    void roleWithoutAccountSendsNothing_data()
    {
        QTest::addColumn<BranchMember>("role");
        QTest::addColumn<QString>("storedToken");
        // Keeps its id and memberId and loses just the login, so the missing login alone must stop
        // the sign-in.
        BranchMember keyless = chefRole();
        keyless.loginName.clear();
        keyless.loginPassword.clear();
        const BranchMember unpaired = BranchMember::onlyType(BranchMemberType::none);
        QTest::newRow("unpaired device") << unpaired << QString();
        QTest::newRow("unpaired device with a token") << unpaired << u"owner-token"_s;
        QTest::newRow("role without a login") << keyless << QString();
    }

    void roleWithoutAccountSendsNothing()
    {
        QFETCH(BranchMember, role);
        QFETCH(QString, storedToken);
        // A sign-in would succeed if it were sent, so the empty request list below comes from the
        // role and not from a failing server.
        office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"role-token"_s}}));
        QCoro::waitFor(Member::setToken(storedToken));

        const MyResult result = QCoro::waitFor(role.setMember(recordRemoval()));

        QVERIFY(!result.status);
        // No request was made, so there is no HTTP status to report and the code stays 0.
        QCOMPARE(result.statusCode, 0);
        QVERIFY(office.requests().isEmpty());
        QCOMPARE(Utils::token(), storedToken);
        QVERIFY(removed.isEmpty());
    }

    // Screens of one role open together: their sign-ins share one request and its outcome.
    void concurrentSignInsShareOne_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("accepted") << FakeResponse::json(QJsonObject{{u"access_token"_s, u"role-token"_s}}) << true;
        QTest::newRow("refused") << FakeResponse::json(QJsonObject{{u"error"_s, u"invalid_grant"_s},
                                                                   {u"error_description"_s, u"Нэвтрэх нэр буруу"_s}},
                                                       400)
                                 << false;
    }

    void concurrentSignInsShareOne()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, signedIn);
        office.on("POST", u"token"_s, answer);
        office.on("GET", u"member"_s, FakeResponse::envelope(memberJson(u"m-chef"_s)));
        QCoro::waitFor(Member::setToken(QString()));

        // A QCoro task starts running when it is called, so both sign-ins are under way before
        // either is waited for. Waiting for the first in turn would let it finish alone and leave
        // nothing to share.
        QCoro::Task<MyResult> home = chefRole().setMember(recordRemoval());
        QCoro::Task<MyResult> menu = chefRole().setMember(recordRemoval());
        const MyResult homeResult = QCoro::waitFor(std::move(home));
        const MyResult menuResult = QCoro::waitFor(std::move(menu));

        QCOMPARE(homeResult.status, signedIn);
        QCOMPARE(menuResult.status, signedIn);
        QCOMPARE(menuResult.message, homeResult.message);
        QCOMPARE(office.requests("POST", u"token"_s).size(), 1);
        QCOMPARE(office.requests("GET", u"member"_s).size(), signedIn ? 1 : 0);
        // Both callers pass a callback that writes to the same list, so one entry after a refusal
        // means that the removal ran once for the two of them.
        QCOMPARE(removed.size(), signedIn ? 0 : 1);
        // Once it has ended, the next screen of the role finds the account signed in.
        if (signedIn) {
            QVERIFY(QCoro::waitFor(chefRole().setMember(recordRemoval())).status);
            QCOMPARE(office.requests("POST", u"token"_s).size(), 1);
        }
    }

    // A 400 with an error body is the server's own refusal, the case in which the role goes. Its
    // error_description becomes the message, and no member is loaded because no token was given.
    void refusedKeyRemovesTheRole()
    {
        office.on("POST", u"token"_s,
                  FakeResponse::json(QJsonObject{{u"error"_s, u"invalid_grant"_s},
                                                 {u"error_description"_s, u"Нэвтрэх нэр буруу"_s}},
                                     400));

        const MyResult result = setMember(QString());

        QVERIFY(!result.status);
        QCOMPARE(result.message, u"Нэвтрэх нэр буруу"_s);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first(), chefRole());
        QVERIFY(office.requests("GET", u"member"_s).isEmpty());
        QCOMPARE(provider->member(), Member());
    }

    // The unreachable row names no method: both answers stay good, but the requests go to another
    // port.
    void networkFailureKeepsTheRole_data()
    {
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<QByteArray>("method");  // the step that fails on the fake
        QTest::newRow("server unreachable") << true << QByteArray();
        QTest::newRow("sign-in answers a gateway error") << false << QByteArray("POST");
        QTest::newRow("member cannot be loaded") << false << QByteArray("GET");
    }

    void networkFailureKeepsTheRole()
    {
        QFETCH(bool, unreachable);
        QFETCH(QByteArray, method);
        if (unreachable) {
            const quint16 port = kelmtest::unusedPort();
            QVERIFY(port != 0);
            useApiBase(u"https://127.0.0.1:%1/"_s.arg(port));
        }
        // A gateway's plain text is no verdict on the login. Failing on POST stops the sign-in
        // itself; failing on GET lets the sign-in succeed with role-token and then stops the
        // loading of the member. Both must keep the role.
        const auto failing = FakeResponse::raw(502, "Bad gateway", "text/plain");
        office.on("POST", u"token"_s,
                  method == "POST" ? failing : FakeResponse::json(QJsonObject{{u"access_token"_s, u"role-token"_s}}));
        office.on("GET", u"member"_s, method == "GET" ? failing : FakeResponse::envelope(memberJson(u"m-chef"_s)));

        const MyResult result = setMember(QString());

        QVERIFY(!result.status);
        QVERIFY(result.message && !result.message->isEmpty());
        // The message must not repeat the role's password.
        QVERIFY(!result.message->contains(u"Pa ss&1"_s));
        QVERIFY(removed.isEmpty());
        QCOMPARE(provider->member(), Member());
    }
};

KELM_TEST(TestSetMember)
#include "tst_setMember.moc"
