// What a device of each role meets at start-up when it runs against the sandbox: the settings
// file, registration, its branch members and their sign-in, its branch, the versions, the
// device hub, and the owner signed in beforehand. Over real HTTPS and SignalR on 127.0.0.1.

#include "sandboxFixture.h"

#include "core/signalr/hubConnection.h"
#include "core/utils.h"
#include "models/member.h"
#include "ownerSeed.h"
#include "staff.h"
#include "support/testRegistry.h"

#include <QJsonArray>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::SandboxFixture;

namespace {

const QString deviceCode = u"demo-machine-7"_s;

QString reversed(const QString &text)
{
    QString result;
    for (auto c = text.crbegin(); c != text.crend(); ++c) {
        result.append(*c);
    }
    return result;
}

// The account and password a branch member's login key carries, read the way the program
// reads it: base64, split at "|1|", the first two parts reversed.
std::pair<QString, QString> loginOf(const QJsonObject &member)
{
    const QStringList parts =
        QString::fromUtf8(QByteArray::fromBase64(member.value(u"key"_s).toString().toLatin1())).split(u"|1|"_s);
    if (parts.size() < 4) {
        return {};
    }
    return {reversed(parts.at(0)), reversed(parts.at(1))};
}

MyResult requestMembers()
{
    return QCoro::waitFor(Utils::request(utils::myUrl(u"device/members"_s), HttpRequestType::post,
                                         QJsonObject{{u"code"_s, deviceCode}}, true));
}

}  // namespace

class TestSandboxRoles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QCoro::waitFor(Member::logout()); }

    // The settings file reads cleanly and points only at the sandbox on 127.0.0.1.
    void settingsPointAtTheSandbox()
    {
        SandboxFixture fixture(DemoRole::kiosk);
        QVERIFY(fixture.started());
        QStringList errors;
        const Config config = Config::load(fixture.settingsPath(), &errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(config.apiBase, fixture.sandbox().backOffice().baseUrl());
        QCOMPARE(config.hubBase, fixture.sandbox().hub().hubBase());
        QCOMPARE(config.trustedHosts, QStringList{u"127.0.0.1"_s});
        QCOMPARE(config.internetCheckHost, u"localhost"_s);
        for (const QString &url : {config.inventoryBase, config.updateRepository, config.webMenuHost}) {
            QVERIFY2(url.startsWith(u"https://127.0.0.1:"_s), qPrintable(url));
        }
        const QList<QSslCertificate> ca = QSslCertificate::fromPath(config.extraCaFile, QSsl::Pem);
        QCOMPARE(ca, QList{fixture.sandbox().backOffice().certificate().certificate()});
        // The internet check's fallback connection opens.
        QTcpSocket socket;
        socket.connectToHost(config.internetCheckResolver, quint16(config.internetCheckResolverPort));
        QVERIFY(socket.waitForConnected(5000));
    }

    // Each role's device gets its one branch member, whose login key signs in as an account
    // of that role; an unpaired device gets none.
    void roleMembers_data()
    {
        QTest::addColumn<DemoRole>("role");
        QTest::addColumn<int>("memberType");
        QTest::addColumn<int>("memberRole");
        QTest::addColumn<bool>("pickupBranch");
        QTest::newRow("kiosk") << DemoRole::kiosk << int(BranchMemberType::kiosk) << int(MemberRole::kiosk) << false;
        QTest::newRow("pickup kiosk") << DemoRole::kioskPickup << int(BranchMemberType::kiosk)
                                      << int(MemberRole::kiosk) << true;
        QTest::newRow("chef") << DemoRole::chef << int(BranchMemberType::chef) << int(MemberRole::chef) << false;
        QTest::newRow("manager") << DemoRole::manager << int(BranchMemberType::manager) << int(MemberRole::manager)
                                 << false;
        QTest::newRow("waiter") << DemoRole::waiter << int(BranchMemberType::waiter) << int(MemberRole::waiter)
                                << false;
        QTest::newRow("owner") << DemoRole::owner << int(BranchMemberType::none) << int(MemberRole::user) << false;
    }

    void roleMembers()
    {
        QFETCH(DemoRole, role);
        QFETCH(int, memberType);
        QFETCH(int, memberRole);
        QFETCH(bool, pickupBranch);
        SandboxFixture fixture(role);
        QVERIFY(fixture.started());

        const MyResult result = requestMembers();
        QVERIFY2(result.status, qPrintable(result.messageWS()));
        const QJsonArray members = result.data.toArray();
        QCOMPARE(members.size(), 1);
        const QJsonObject member = members.first().toObject();
        QCOMPARE(member.value(u"memberType"_s).toInt(-1), memberType);
        const sandbox::Business &business = fixture.sandbox().world().business;
        QCOMPARE(member.value(u"branchId"_s), (pickupBranch ? business.pickup : business.dineIn).value(u"id"_s));
        QCOMPARE(member.contains(u"kiosk"_s), memberType == int(BranchMemberType::kiosk));
        QCOMPARE(member.contains(u"section"_s), memberType == int(BranchMemberType::chef));

        // The branch the device serves, as the start-up sequence loads it.
        const MyResult branch = QCoro::waitFor(Utils::request(
            utils::myUrl(u"branch"_s, u"id="_s + utils::queryValue(member.value(u"branchId"_s).toString()))));
        QVERIFY(branch.status);
        QCOMPARE(branch.data.toObject().value(u"isPickup"_s).toBool(), pickupBranch);

        // The role signs in with its key and finds its own account.
        const auto [phone, password] = loginOf(member);
        const MyResult token = QCoro::waitFor(Member::requestToken(phone, password));
        QVERIFY2(token.status, qPrintable(token.messageWS()));
        const MyResult me = QCoro::waitFor(Member::request(true));
        Parsed<Member> account = me.dataToMember();
        QVERIFY2(account, account ? "" : qPrintable(account.error().message()));
        QCOMPARE(account->id, member.value(u"memberId"_s).toString());
        QCOMPARE(int(account->role), memberRole);
        QCOMPARE(account->hasMaster, role == DemoRole::owner);
    }

    void unpairedDeviceHasNoMembers()
    {
        SandboxFixture fixture(DemoRole::unpaired);
        QVERIFY(fixture.started());
        const MyResult result = requestMembers();
        QVERIFY(result.status);
        QCOMPARE(result.data, QJsonValue(QJsonArray()));
    }

    void signInRefusals_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << u"99001122"_s << u"guess"_s;
        QTest::newRow("unknown phone") << u"90000000"_s << u"Khangai-2024"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void signInRefusals()
    {
        QFETCH(QString, phone);
        QFETCH(QString, password);
        SandboxFixture fixture(DemoRole::kiosk);
        QVERIFY(fixture.started());
        const MyResult result = QCoro::waitFor(Member::requestToken(phone, password));
        QVERIFY(!result.status);
        QCOMPARE(result.statusCode, 200);
        QVERIFY(!result.messageWS().isEmpty());
        QVERIFY(Utils::tokenIsEmpty());
        // Without a token the member is not given out.
        QVERIFY(!QCoro::waitFor(Member::request(true)).status);
    }

    // Registration, the versions and a route the sandbox does not know.
    void startUpRequests()
    {
        SandboxFixture fixture(DemoRole::chef);
        QVERIFY(fixture.started());
        const MyResult registered = QCoro::waitFor(Utils::request(
            utils::myUrl(u"device"_s), HttpRequestType::post,
            QJsonObject{{u"id"_s, QString()}, {u"name"_s, u"Гал тогооны дэлгэц"_s}, {u"userName"_s, QString()},
                        {u"code"_s, deviceCode}, {u"version"_s, u"1.4.8"_s}, {u"platform"_s, 3},
                        {u"hasSpeaker"_s, false}, {u"useSearch"_s, false}, {u"newOrderSpeaker"_s, false}}));
        QVERIFY(registered.status);
        const QJsonObject device = registered.data.toObject();
        QCOMPARE(device.value(u"name"_s).toString(), u"Гал тогооны дэлгэц"_s);
        QCOMPARE(device.value(u"branchMembers"_s).toArray().size(), 1);
        const MyResult detail = QCoro::waitFor(Utils::request(
            utils::myUrl(u"device/detail"_s, u"&id="_s + utils::queryValue(device.value(u"id"_s).toString()))));
        QCOMPARE(detail.data.toObject().value(u"code"_s).toString(), deviceCode);

        const MyResult versions = QCoro::waitFor(Utils::request(utils::myUrl(u"version"_s)));
        QVERIFY(versions.status);
        const QJsonObject windows = versions.data.toArray().first().toObject();
        QCOMPARE(windows.value(u"platform"_s).toString(), u"windows"_s);
        QCOMPARE(windows.value(u"version"_s).toString(), u"1.4.8"_s);
        QCOMPARE(windows.value(u"force"_s).toBool(true), false);
        for (const QJsonValue entry : versions.data.toArray()) {
            QVERIFY(entry[u"platform"_s].toString() != u"pinning"_s);
        }

        const MyResult unknown = QCoro::waitFor(Utils::request(utils::myUrl(u"no/such/route"_s)));
        QVERIFY(!unknown.status);
        QCOMPARE(fixture.sandbox().backOffice().requests("GET", u"no/such/route"_s).size(), 1);
    }

    // The device hub takes the device's "Join".
    void deviceHubAcceptsJoin()
    {
        SandboxFixture fixture(DemoRole::kiosk);
        QVERIFY(fixture.started());
        signalr::HubConnection hub(QUrl(Config::current().hubBase + u"/deviceHub"_s), {});
        QCOMPARE(QCoro::waitFor(hub.start()), std::nullopt);
        const signalr::InvocationResult joined = QCoro::waitFor(hub.invoke(u"Join"_s, {deviceCode}));
        QCOMPARE(joined.error, std::nullopt);
        QCOMPARE(fixture.sandbox().hub().groupMembers(u"deviceHub"_s, deviceCode).size(), 1);
        QCoro::waitFor(hub.stop());
    }

    // The owner's device starts signed in: the store holds the owner and a token that the
    // sandbox accepts, and the owner owns the demo business.
    void ownerStartsSignedIn()
    {
        SandboxFixture fixture(DemoRole::owner);
        QVERIFY(fixture.started());
        QVERIFY(QCoro::waitFor(sandbox::seedOwnerSignIn(fixture.sandbox().world())));

        Utils::setToken(QString());
        QVERIFY(!QCoro::waitFor(Member::getToken()).isEmpty());
        const std::optional<Member> stored = QCoro::waitFor(Member::get());
        QVERIFY(stored.has_value());
        const sandbox::Account &owner = fixture.sandbox().world().staff.owner();
        QCOMPARE(stored->id, owner.member.value(u"id"_s).toString());
        QCOMPARE(QCoro::waitFor(Member::getSavedPhone()), owner.phone);
        QCOMPARE(QCoro::waitFor(Member::getSavedPassword()), owner.password);

        Parsed<Member> me = QCoro::waitFor(Member::request(true)).dataToMember();
        QVERIFY(me);
        QVERIFY(me->hasMaster);
        const MyResult masters = QCoro::waitFor(Utils::request(utils::myUrl(u"masters"_s)));
        QVERIFY(masters.status);
        QCOMPARE(masters.data.toArray().size(), 1);
        QCOMPARE(masters.data.toArray().first()[u"branches"_s].toArray().size(), 2);
    }
};

KELM_TEST(TestSandboxRoles)
#include "tst_sandboxRoles.moc"
