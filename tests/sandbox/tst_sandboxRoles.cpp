// What a device of each role meets at start-up when it runs against the sandbox: the settings
// file, registration, its branch members and their sign-in, its branch, the versions, the
// device hub, and the owner signed in beforehand. Over real HTTPS and SignalR on 127.0.0.1.

#include "sandboxFixture.h"

#include "core/qrDecode.h"
#include "core/signalr/hubConnection.h"
#include "core/utils.h"
#include "models/branch.h"
#include "models/branchMember.h"
#include "models/device.h"
#include "models/member.h"
#include "ownerSeed.h"
#include "providers/deviceHub.h"
#include "providers/memberRelogin.h"
#include "routes.h"
#include "staff.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::SandboxFixture;

namespace {

const QString deviceCode = u"demo-machine-7"_s;

QList<BranchMember> membersOfThisDevice()
{
    const MyResult result = QCoro::waitFor(Device::requestMembers(deviceCode));
    if (!result.status) {
        qWarning().noquote() << result.messageWS();
        return {};
    }
    Parsed<QList<BranchMember>> members = dataToBranchMembers(result);
    if (!members) {
        qWarning().noquote() << members.error().message();
        return {};
    }
    return *members;
}

Device thisDevice(const QString &name)
{
    Device device;
    device.name = name;
    device.code = deviceCode;
    device.version = u"1.4.8"_s;
    device.platform = DevicePlatform::windows;
    return device;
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

    // Each role's device gets its branch member first, whose login key signs in as an account
    // of that role; the dine-in kiosk is also the manager's station; an unpaired device gets
    // none.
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

        const QList<BranchMember> members = membersOfThisDevice();
        QCOMPARE(members.size(), role == DemoRole::kiosk ? 2 : 1);
        if (role == DemoRole::kiosk) {
            QCOMPARE(members.last().memberType, BranchMemberType::manager);
            QCOMPARE(members.last().branchId, members.first().branchId);
            QVERIFY(members.last().id != members.first().id);
        }
        const BranchMember &member = members.first();
        QCOMPARE(int(member.memberType), memberType);
        QVERIFY(member.isAdded());
        // Only the waiter and the pickup kiosk ask for a PIN; the waiter's differs.
        const bool waiter = role == DemoRole::waiter;
        QCOMPARE(member.pin, waiter ? sandbox::Staff::waiterPin : sandbox::Staff::rolePin);
        QCOMPARE(member.hasPin, waiter || role == DemoRole::kioskPickup);
        // The kiosk's settings: the kiosk's own, and the manager's station prints on its printer.
        const bool kiosk = member.memberType == BranchMemberType::kiosk || role == DemoRole::manager;
        QCOMPARE(member.kiosk.paymentMethods.size(), kiosk ? 3 : 0);
        QCOMPARE(member.kiosk.branchMemberId, kiosk ? member.id : QString());
        QCOMPARE(member.kiosk.printerName, kiosk ? u"Pos80"_s : QString());
        QCOMPARE(member.section.branchMemberId,
                 member.memberType == BranchMemberType::chef ? member.id : QString());

        // The branch the device serves, as the start-up sequence loads it.
        Parsed<Branch> branch = dataToBranch(QCoro::waitFor(Branch::request(member.branchId)));
        QVERIFY2(branch, branch ? "" : qPrintable(branch.error().message()));
        QCOMPARE(branch->isPickup, pickupBranch);
        QCOMPARE(branch->id, member.branchId);

        // The role signs the device in as its own account, and nothing takes the role off.
        int removed = 0;
        const MyResult signedIn = QCoro::waitFor(member.setMember([&removed](BranchMember) -> QCoro::Task<void> {
            ++removed;
            co_return;
        }));
        QVERIFY2(signedIn.status, qPrintable(signedIn.messageWS()));
        QCOMPARE(removed, 0);
        QVERIFY(!Utils::tokenIsEmpty());
        Parsed<Member> account = dataToMember(QCoro::waitFor(Member::request(true)));
        QVERIFY2(account, account ? "" : qPrintable(account.error().message()));
        QCOMPARE(account->id, member.memberId);
        QCOMPARE(int(account->role), memberRole);
        QCOMPARE(account->hasMaster, role == DemoRole::owner);
    }

    // A kitchen device whose token the back office lets expire signs in again with its role's
    // key, gets its answer, and stays a kitchen device.
    void chefStaysAChefWhenItsTokenExpires()
    {
        SandboxFixture fixture(DemoRole::chef);
        QVERIFY(fixture.started());
        sandboxtest::ModeScope chef(AppMode::chef);
        DeviceHub hub;
        DeviceHub::setCurrent(&hub);
        setReloginHook(reloginMember);
        const auto restore = qScopeGuard([] {
            setReloginHook({});
            DeviceHub::setCurrent(nullptr);
        });
        QVERIFY(QCoro::waitFor(hub.reqMembers()).status);
        const MyResult signedIn = QCoro::waitFor(hub.currentDeviceMember().setMember({}));
        QVERIFY2(signedIn.status, qPrintable(signedIn.messageWS()));
        const QString expired = Utils::token();

        fixture.sandbox().expireTokenOnce();
        const MyResult orders = QCoro::waitFor(Utils::request(utils::myUrl(u"chef/orders"_s, u"orderStatus=0"_s)));

        QVERIFY2(orders.status, qPrintable(orders.messageWS()));
        kelmtest::FakeBackOffice &office = fixture.sandbox().backOffice();
        QCOMPARE(office.requests("GET", u"chef/orders"_s).size(), 2);
        const QList<kelmtest::RecordedRequest> signIns = office.requests("POST", u"token"_s);
        QCOMPARE(signIns.size(), 2);
        QCOMPARE(signIns.at(1).body, signIns.at(0).body);
        QVERIFY(!Utils::tokenIsEmpty() && Utils::token() != expired);
        QCOMPARE(Utils::appMode(), AppMode::chef);
        QCOMPARE(QCoro::waitFor(Member::get()).value_or(Member()).id, hub.currentDeviceMember().memberId);
    }

    // The owner pairs the spare computer by its typed code; a code no device shows finds none.
    void ownerFindsTheSpareComputerByItsCode()
    {
        SandboxFixture fixture(DemoRole::owner);
        QVERIFY(fixture.started());
        const auto typed = [](const char *code) { return QString::fromLatin1(QByteArray(code).toBase64()); };
        Parsed<Device> spare = dataToDevice(QCoro::waitFor(Device::requestQr(typed("730514"))));
        QVERIFY2(spare, spare ? "" : qPrintable(spare.error().message()));
        QCOMPARE(spare->id, u"device-spare"_s);
        QVERIFY(!QCoro::waitFor(Device::requestQr(typed("730515"))).status);
        QVERIFY(!QCoro::waitFor(Device::requestQr(typed(" 73051"))).status);
    }

    // The pairing QR picture the sandbox leaves for the owner's reader ("choose a picture")
    // finds the computer waiting to be paired: the spare computer, or the run's unpaired device,
    // whose owner goes by a Mongolian name, as the restaurant's people do, also once paired.
    void ownerReadsThePairingPicture_data()
    {
        QTest::addColumn<QList<DemoRole>>("roles");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("owner");
        QTest::newRow("the owner alone") << QList<DemoRole>{DemoRole::owner} << sandbox::spareDeviceCode() << QString();
        QTest::newRow("with an unpaired device") << QList<DemoRole>{DemoRole::owner, DemoRole::unpaired}
                                                 << sandbox::DemoWorld::deviceCode(DemoRole::unpaired) << u"Номин"_s;
    }

    void ownerReadsThePairingPicture()
    {
        QFETCH(QList<DemoRole>, roles);
        QFETCH(QString, code);
        QFETCH(QString, owner);
        SandboxFixture fixture(roles);
        QVERIFY(fixture.started());
        const QStringList read = decodeQrCodes(QImage(QDir(fixture.folder(DemoRole::owner)).filePath(u"pairing-qr.png"_s)));
        QCOMPARE(read.size(), 1);
        Parsed<Device> device = dataToDevice(QCoro::waitFor(Device::requestQr(read.first())));
        QVERIFY2(device, device ? "" : qPrintable(device.error().message()));
        QCOMPARE(device->code, code);
        QCOMPARE(device->userName, owner);
        fixture.sandbox().world().setRole(code, DemoRole::kiosk);
        Parsed<Device> paired = dataToDevice(QCoro::waitFor(Device::requestQr(read.first())));
        QVERIFY(paired);
        QCOMPARE(paired->userName, owner);
    }

    void unpairedDeviceHasNoMembers()
    {
        SandboxFixture fixture(DemoRole::unpaired);
        QVERIFY(fixture.started());
        const MyResult result = QCoro::waitFor(Device::requestMembers(deviceCode));
        QVERIFY(result.status);
        Parsed<QList<BranchMember>> members = dataToBranchMembers(result);
        QVERIFY(members);
        QVERIFY(members->isEmpty());
        // The pairing screen finds the device by its QR text and shows its pairing code.
        Parsed<Device> device = dataToDevice(QCoro::waitFor(Device::requestQr(thisDevice(QString()).qr())));
        QVERIFY2(device, device ? "" : qPrintable(device.error().message()));
        QCOMPARE(device->code, deviceCode);
        QCOMPARE(device->auth.size(), 6);

        // Told to fail the next pairing request, it refuses it once, then gives the code again.
        fixture.sandbox().world().pairingFailures = 1;
        const QString qr = thisDevice(QString()).qr();
        const MyResult refused = QCoro::waitFor(Device::requestQr(qr));
        QVERIFY(!refused.status);
        Parsed<Device> again = dataToDevice(QCoro::waitFor(Device::requestQr(qr)));
        QVERIFY(again);
        QCOMPARE(again->auth, device->auth);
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
        const MyResult registered = QCoro::waitFor(thisDevice(u"Гал тогооны дэлгэц"_s).register_());
        QVERIFY(registered.status);
        Parsed<Device> device = dataToDevice(registered);
        QVERIFY2(device, device ? "" : qPrintable(device.error().message()));
        QCOMPARE(device->name, u"Гал тогооны дэлгэц"_s);
        QCOMPARE(device->branchMembers.size(), 1);
        // The kitchen screen reloads its device by id.
        Parsed<Device> detail = dataToDevice(QCoro::waitFor(Device::requestDetail(device->id)));
        QVERIFY(detail);
        QCOMPARE(detail->code, deviceCode);
        QCOMPARE(detail->branchMembers, device->branchMembers);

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

        Parsed<Member> me = dataToMember(QCoro::waitFor(Member::request(true)));
        QVERIFY(me);
        QVERIFY(me->hasMaster);
        const MyResult masters = QCoro::waitFor(Utils::request(utils::myUrl(u"masters"_s)));
        QVERIFY(masters.status);
        // The demo restaurant first (its third branch not yet known to the inventory service);
        // two small businesses without branches give the business chooser a list.
        QCOMPARE(masters.data.toArray().size(), 3);
        QCOMPARE(masters.data.toArray().first()[u"branches"_s].toArray().size(), 3);
    }
};

KELM_TEST(TestSandboxRoles)
#include "tst_sandboxRoles.moc"
