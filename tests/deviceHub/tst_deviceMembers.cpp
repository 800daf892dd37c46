// The device's roles: loading them from the back office with the encrypted copy as fallback,
// the role each app mode works as, the pairing screen with its mode switch, and dropping a role.

#include "core/preferences.h"
#include "core/utils.h"
#include "deviceHubTestBed.h"
#include "models/member.h"
#include "models/secureStorage.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/testRegistry.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using devicehubtest::memberJson;
using devicehubtest::TestBed;
using kelmtest::FakeResponse;

// Drives the hub's member handling against a fake back office and compares three things after each
// action: the roles in memory, the copy stored under "branchMembers", and the number of `changed`
// signals. Every test starts from a fresh bed and hub, brought up in `init`. `loadRoles` gives the
// starting roles through a real request, so a test that needs another answer for the same path
// registers it afterwards. Spies are likewise created after the preparation, so that only the
// action under test is counted.
Q_DECLARE_METATYPE(FakeResponse)

namespace {

using Roles = QList<std::pair<QString, BranchMemberType>>;

// Keeps the order of `roles`, which matters because ids and stored text are compared in order. The
// result serves both as the office's answer and, through `compact`, as the text expected in
// storage.
QJsonArray rolesJson(const Roles &roles)
{
    QJsonArray array;
    for (const auto &[id, type] : roles) {
        array.append(memberJson(id, type));
    }
    return array;
}

// The stored copy is compared as text, so the expected value has to use the same whitespace-free
// form; an indented one would differ although the JSON is equal.
QString compact(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QStringList idsOf(const QList<BranchMember> &members)
{
    QStringList ids;
    for (const BranchMember &member : members) {
        ids.append(member.id);
    }
    return ids;
}

// The order is relied on: `refusedRoleStaysGone_data` takes `first()` as the kiosk role that
// remains and `last()` as the chef role that is refused.
const Roles kioskAndChef = {{u"r-1"_s, BranchMemberType::kiosk}, {u"r-2"_s, BranchMemberType::chef}};
// Valid JSON whose only entry has an id and nothing else. It tests rejection of the content, as
// opposed to text that does not parse.
const QJsonArray unreadableRoles = {QJsonObject{{u"id"_s, u"r-x"_s}}};

}  // namespace

class TestDeviceMembers : public QObject {
    Q_OBJECT

    std::unique_ptr<TestBed> bed;
    // Declared after `bed`, so that implicit destruction also ends the hub before the bed it was
    // made from.
    std::unique_ptr<DeviceHub> hub;

    // Loads these roles through a successful member request.
    void loadRoles(const Roles &roles)
    {
        bed->office().on("POST", u"device/members"_s, FakeResponse::envelope(rolesJson(roles)));
        QVERIFY(QCoro::waitFor(hub->reqMembers()).status);
        QCOMPARE(hub->branchMembers().size(), roles.size());
    }

private Q_SLOTS:
    void init()
    {
        bed = std::make_unique<TestBed>();
        QVERIFY(bed->ok());
        hub = bed->makeHub();
        QCoro::waitFor(hub->setDevice());
        // With an empty code, the body check in `requestSendsTheDeviceCode` could pass without
        // proving that a real code was sent.
        QVERIFY(!hub->device().code.isEmpty());
    }

    void cleanup()
    {
        hub.reset();
        bed.reset();
    }

    void requestSendsTheDeviceCode()
    {
        loadRoles(kioskAndChef);
        const QList<kelmtest::RecordedRequest> sent = bed->office().requests("POST", u"device/members"_s);
        QCOMPARE(sent.size(), 1);
        // Compares the whole body, so an extra key fails as well as a wrong code.
        QCOMPARE(sent.first().json(), QJsonValue(QJsonObject{{u"code"_s, hub->device().code}}));
    }

    void membersWithTheirCache_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<std::optional<QString>>("cached");  // before the request
        QTest::addColumn<bool>("status");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<std::optional<QString>>("cachedAfter");

        // Each source has its own ids, so the result shows where the roles came from: r-1 and r-2
        // from the answer, r-3 from the stored copy, r-0 from what the hub already held.
        const Roles third = {{u"r-3"_s, BranchMemberType::waiter}};
        const std::optional<QString> none;
        QTest::newRow("roles are kept")
            << FakeResponse::envelope(rolesJson(kioskAndChef)) << none << true << QStringList{u"r-1"_s, u"r-2"_s}
            << std::optional(compact(rolesJson(kioskAndChef)));
        // An empty list in a successful answer is a real answer: it clears the roles, and the
        // stored entry is gone rather than left as "[]".
        QTest::newRow("no roles forget the copy")
            << FakeResponse::envelope(QJsonArray()) << std::optional(compact(rolesJson(third))) << true
            << QStringList() << none;
        QTest::newRow("no data forgets the copy")
            << FakeResponse::envelope() << std::optional(compact(rolesJson(third))) << true << QStringList() << none;
        // The status stays false even though roles were found: r-0 in memory is replaced by r-3
        // from the copy, and the copy itself is left as it was.
        QTest::newRow("failure reads the copy")
            << FakeResponse::raw(500) << std::optional(compact(rolesJson(third))) << false << QStringList{u"r-3"_s}
            << std::optional(compact(rolesJson(third)));
        QTest::newRow("refusal reads the copy")
            << FakeResponse::error(u"Device not found"_s) << std::optional(compact(rolesJson(third))) << false
            << QStringList{u"r-3"_s} << std::optional(compact(rolesJson(third)));
        QTest::newRow("failure without a copy keeps the roles")
            << FakeResponse::raw(500) << none << false << QStringList{u"r-0"_s} << none;
        // The text breaks off in the middle of the array, so it cannot be parsed. The hub keeps
        // r-0 and does not clear the entry.
        QTest::newRow("failure with a copy that is not JSON keeps the roles")
            << FakeResponse::raw(500) << std::optional(u"[{"_s) << false << QStringList{u"r-0"_s}
            << std::optional(u"[{"_s);
        QTest::newRow("failure with an unreadable copy keeps the roles")
            << FakeResponse::raw(500) << std::optional(compact(unreadableRoles)) << false << QStringList{u"r-0"_s}
            << std::optional(compact(unreadableRoles));
        // The envelope itself reports success, but its roles cannot be read. The request therefore
        // reports false, takes r-3 from the copy and must not overwrite that copy with the bad
        // answer.
        QTest::newRow("an unreadable answer counts as a failure")
            << FakeResponse::envelope(unreadableRoles) << std::optional(compact(rolesJson(third))) << false
            << QStringList{u"r-3"_s} << std::optional(compact(rolesJson(third)));
    }

    void membersWithTheirCache()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(std::optional<QString>, cached);
        loadRoles({{u"r-0"_s, BranchMemberType::manager}});
        if (cached) {
            bed->store(u"branchMembers"_s, *cached);
        } else {
            // The `loadRoles` call above succeeded and so left r-0 in storage. Without this
            // removal, the row for a missing copy would really be reading one.
            QCoro::waitFor(SecureStorage::removeItem(u"branchMembers"_s));
        }
        bed->office().on("POST", u"device/members"_s, answer);
        QSignalSpy changed(hub.get(), &DeviceHub::changed);

        const MyResult result = QCoro::waitFor(hub->reqMembers());
        QTEST(result.status, "status");
        QTEST(idsOf(hub->branchMembers()), "ids");
        QTEST(bed->stored(u"branchMembers"_s), "cachedAfter");
        // One signal is expected in every row, including those where the roles stay the same.
        QCOMPARE(changed.size(), 1);
    }

    void refusalIsReturned()
    {
        bed->office().on("POST", u"device/members"_s, FakeResponse::error(u"Device not found"_s));
        const MyResult result = QCoro::waitFor(hub->reqMembers());
        QVERIFY(!result.status);
        QCOMPARE(result.message, std::optional(u"Device not found"_s));
    }

    void qrScreenAndCurrentMember_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<Roles>("roles");
        QTest::addColumn<bool>("showQr");
        QTest::addColumn<QString>("current");  // empty: a new role of type none
        QTest::addColumn<AppMode>("modeAfter");

        QTest::newRow("user without roles") << AppMode::user << Roles() << false << QString() << AppMode::user;
        QTest::newRow("kiosk without roles") << AppMode::kiosk << Roles() << true << QString() << AppMode::kiosk;
        // The role is chosen by type, not by position: r-1 is a chef and is passed over for r-2.
        QTest::newRow("kiosk with its role")
            << AppMode::kiosk << Roles{{u"r-1"_s, BranchMemberType::chef}, {u"r-2"_s, BranchMemberType::kiosk}}
            << false << u"r-2"_s << AppMode::kiosk;
        QTest::newRow("first of two fitting roles")
            << AppMode::chef
            << Roles{{u"r-1"_s, BranchMemberType::waiter},
                     {u"r-2"_s, BranchMemberType::chef},
                     {u"r-3"_s, BranchMemberType::chef}}
            << false << u"r-2"_s << AppMode::chef;
        // No role fits kiosk, so the first role is taken and the mode follows its type: r-1 is a
        // chef, so kiosk becomes chef and no pairing screen is shown.
        QTest::newRow("kiosk with only a chef switches to chef")
            << AppMode::kiosk << Roles{{u"r-1"_s, BranchMemberType::chef}} << false << u"r-1"_s << AppMode::chef;
        QTest::newRow("a role of type none is the user's")
            << AppMode::user << Roles{{u"r-1"_s, BranchMemberType::waiter}, {u"r-2"_s, BranchMemberType::none}}
            << false << u"r-2"_s << AppMode::user;
        // The same fallback with type none, which maps to user mode; the waiter in second place
        // has no say.
        QTest::newRow("manager with a none role first switches to user")
            << AppMode::manager << Roles{{u"r-1"_s, BranchMemberType::none}, {u"r-2"_s, BranchMemberType::waiter}}
            << false << u"r-1"_s << AppMode::user;
    }

    void qrScreenAndCurrentMember()
    {
        QFETCH(AppMode, mode);
        QFETCH(Roles, roles);
        QFETCH(AppMode, modeAfter);
        loadRoles(roles);
        QCoro::waitFor(hub->changeAppMode(mode));
        QSignalSpy changed(hub.get(), &DeviceHub::changed);

        // In the switching rows the first role is already current here, while the app mode is
        // still the old one.
        const BranchMember current = hub->currentDeviceMember();
        QTEST(current.id, "current");
        if (current.id.isEmpty()) {
            QCOMPARE(current.memberType, BranchMemberType::none);
            // The blank role is only handed out; it must not have been added to the hub's list.
            QVERIFY(!hub->branchMembers().contains(current));
        }
        QTEST(hub->showQrScreen(), "showQr");
        // A second read before the switch ran asks for no second switch.
        QTEST(hub->showQrScreen(), "showQr");
        // The switch waits for the event loop.
        QCOMPARE(Utils::appMode(), mode);
        QCOMPARE(changed.size(), 0);

        QCoreApplication::processEvents();
        QCOMPARE(Utils::appMode(), modeAfter);
        QCOMPARE(hub->appMode(), modeAfter);
        // For example, kiosk to chef expects one signal and user to user expects none, however
        // often `showQrScreen` was read.
        const int switches = modeAfter == mode ? 0 : 1;
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), switches, kelmtest::peerTimeout);
        QCOMPARE(Preferences::instance().getInt(preferenceKeys::appMode), std::optional(enumIndex(modeAfter)));
        // With zero expected switches the wait above passes at once, so a late or second signal
        // would only show after settling.
        kelmtest::settle();
        QCOMPARE(changed.size(), switches);
        // With the switch done the pairing screen stays away and the fitting role is current.
        if (switches) {
            QVERIFY(!hub->showQrScreen());
            // Compares with the first role, so a new switching row must list the role it falls
            // back to first.
            QCOMPARE(hub->currentDeviceMember().id, hub->branchMembers().first().id);
        }
    }

    void removeDeviceMemberDropsTheRoleAndTheSignIn()
    {
        loadRoles(kioskAndChef);
        QCoro::waitFor(hub->changeAppMode(AppMode::chef));
        // Gives the removal a sign-in to clear; otherwise the empty token checks below would prove
        // nothing.
        QCoro::waitFor(Member::setToken(u"token-1"_s));
        QSignalSpy changed(hub.get(), &DeviceHub::changed);

        const BranchMember chef = hub->currentDeviceMember();
        QCOMPARE(chef.id, u"r-2"_s);
        QCoro::waitFor(hub->removeDeviceMember(chef));
        QCOMPARE(idsOf(hub->branchMembers()), QStringList{u"r-1"_s});
        QCOMPARE(Utils::token(), QString());
        // A missing entry and an empty one both count as signed out.
        QVERIFY(bed->stored(u"token"_s).value_or(QString()).isEmpty());
        QCOMPARE(changed.size(), 1);
    }

    // A role whose login the server refused is gone for good: when the next member request
    // fails, the stored copy does not bring it back.
    void refusedRoleStaysGone_data()
    {
        QTest::addColumn<Roles>("roles");
        QTest::addColumn<QStringList>("idsAfter");
        QTest::addColumn<std::optional<QString>>("cachedAfter");

        QTest::newRow("one of two") << kioskAndChef << QStringList{u"r-1"_s}
                                    << std::optional(compact(rolesJson({kioskAndChef.first()})));
        // Removing the last role leaves no stored entry at all, hence the empty optional rather
        // than "[]".
        QTest::newRow("the only one") << Roles{kioskAndChef.last()} << QStringList() << std::optional<QString>();
    }

    void refusedRoleStaysGone()
    {
        QFETCH(Roles, roles);
        loadRoles(roles);
        // Makes the chef r-2 the current role, which is the one that signs in below. Both rows
        // therefore need a chef among their roles.
        QCoro::waitFor(hub->changeAppMode(AppMode::chef));
        bed->office().on("POST", u"token"_s,
                         FakeResponse::json(QJsonObject{{u"error_description"_s, u"Нэвтрэх нэр буруу"_s}}, 400));
        DeviceHub *device = hub.get();
        // Connects the refused sign-in to the hub: `setMember` gets this callback, and running it
        // drops the role from memory and from the stored copy.
        const BranchMember::RemoveRole removeRole = [device](BranchMember role) {
            return device->removeDeviceMember(role);
        };

        const MyResult signIn = QCoro::waitFor(hub->currentDeviceMember().setMember(removeRole));
        QVERIFY(!signIn.status);
        // Set only now so that the reload has to fall back on storage. If r-2 were still in the
        // copy, it would reappear in the ids compared below.
        bed->office().on("POST", u"device/members"_s, FakeResponse::raw(500));
        QVERIFY(!QCoro::waitFor(hub->reqMembers()).status);

        QTEST(idsOf(hub->branchMembers()), "idsAfter");
        QTEST(bed->stored(u"branchMembers"_s), "cachedAfter");
    }
};

KELM_TEST(TestDeviceMembers)
#include "tst_deviceMembers.moc"
