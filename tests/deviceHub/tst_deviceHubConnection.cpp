// The device hub against the fake hub server: joining with the device code after start and
// after a reconnect, the "already" line, and what the three events change.

#include "core/utils.h"
#include "deviceHubTestBed.h"
#include "models/member.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using devicehubtest::memberJson;
using devicehubtest::TestBed;
using kelmtest::FakeHub;
using signalr::HubConnectionState;

// Events from the fake hub arrive through the event loop. The tests therefore poll for the effect
// of the last event sent and then count notifications, with the signal spy created after the setup
// so that earlier changes stay out of the count.
class TestDeviceHubConnection : public QObject {
    Q_OBJECT

    std::unique_ptr<TestBed> bed;
    std::unique_ptr<DeviceHub> hub;
    // Both the argument of "Join" and the name of the group through which the fake reaches this
    // device.
    QString code;

    FakeHub &fake() { return bed->fakeHub(); }
    // Gives connection ids, so a test can tell a new connection from the one before it.
    QStringList joined() { return fake().groupMembers(u"deviceHub"_s, code); }

    // Being connected is not enough: an event sent to the group before the join would reach
    // nobody, so this also waits until the fake lists the device.
    void startAndJoin()
    {
        QCoro::waitFor(hub->start());
        QCOMPARE(hub->connection().state(), HubConnectionState::Connected);
        QTRY_COMPARE_WITH_TIMEOUT(joined().size(), 1, kelmtest::peerTimeout);
    }

    // Nullopt sends the event without an argument list, which is a different case from an empty
    // list.
    void sendDeviceChanged(const std::optional<QJsonArray> &arguments)
    {
        fake().sendToGroup(u"deviceHub"_s, code, u"OnDeviceChanged"_s, arguments);
    }

    // Waits until both roles have arrived, so a spy created afterwards does not count this event.
    void pairWithTwoRoles()
    {
        sendDeviceChanged(QJsonArray{FakeHub::eventData(QJsonArray{
            memberJson(u"r-1"_s, BranchMemberType::kiosk), memberJson(u"r-2"_s, BranchMemberType::chef)})});
        QTRY_COMPARE_WITH_TIMEOUT(hub->branchMembers().size(), 2, kelmtest::peerTimeout);
    }

private Q_SLOTS:
    void init()
    {
        bed = std::make_unique<TestBed>();
        QVERIFY(bed->ok());
        hub = bed->makeHub();
        code = bed->deviceCode();
        QVERIFY(!code.isEmpty());
    }

    void cleanup()
    {
        // The hub goes first, while the fake server it is connected to still exists.
        hub.reset();
        bed.reset();
    }

    void startJoinsWithTheDeviceCode()
    {
        QSignalSpy changed(hub.get(), &DeviceHub::changed);
        // The expected messages are named before the start because a test fails when one of them
        // does not appear. The code is logged masked except for its last four characters: twelve
        // characters would show as eight stars and four characters.
        QTest::ignoreMessage(QtInfoMsg, qPrintable(u"Attempting to join with device code: "_s +
                                                   QString(code.size() - 4, u'*') + code.right(4)));
        QTest::ignoreMessage(QtInfoMsg, "Successfully joined hub.");
        QTest::ignoreMessage(QtInfoMsg, "DeviceHub started successfully.");
        startAndJoin();
        QCOMPARE(changed.size(), 1);
        const QList<kelmtest::HubInvocation> calls = fake().invocations();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().hub, u"deviceHub"_s);
        QCOMPARE(calls.first().target, u"Join"_s);
        QCOMPARE(calls.first().arguments, QJsonArray{code});
    }

    void startWhenConnectedChangesNothing()
    {
        startAndJoin();
        QSignalSpy changed(hub.get(), &DeviceHub::changed);
        QTest::ignoreMessage(QtInfoMsg, "Hub start() called but state is already Connected. Ignoring.");
        QCoro::waitFor(hub->start());
        QCOMPARE(changed.size(), 0);
        // A second "Join" or a second connection would show here even if the state looked
        // unchanged.
        QCOMPARE(fake().invocations().size(), 1);
        QCOMPARE(fake().connectionIds(u"deviceHub"_s).size(), 1);
    }

    void startFailureIsReported()
    {
        // One negotiation is refused with 503, so the later start in this test gets through.
        fake().refuseNegotiate(1, 503);
        QSignalSpy changed(hub.get(), &DeviceHub::changed);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Error starting Hub connection: .+"_s));
        QCoro::waitFor(hub->start());
        QCOMPARE(hub->connection().state(), HubConnectionState::Disconnected);
        QCOMPARE(changed.size(), 1);
        // Nothing retries by itself; the next start connects.
        startAndJoin();
    }

    void joinRefusedKeepsTheConnection()
    {
        fake().answerWithError(u"Join"_s, u"No such device"_s);
        QTest::ignoreMessage(QtWarningMsg, "Error invoking 'Join' method: No such device");
        QCoro::waitFor(hub->start());
        // The refusal concerns the group alone: the connection stays up, but the device is not in
        // the group.
        QCOMPARE(hub->connection().state(), HubConnectionState::Connected);
        QVERIFY(joined().isEmpty());
    }

    void joinsAgainAfterAReconnect()
    {
        startAndJoin();
        const QString first = fake().connectionIds(u"deviceHub"_s).first();
        QSignalSpy changed(hub.get(), &DeviceHub::changed);
        fake().dropConnection(first);
        // The second "Join" is awaited before the group is checked, because the group had one
        // member before the drop too. Its size alone could still describe the old connection.
        QTRY_COMPARE_WITH_TIMEOUT(fake().invocations().size(), 2, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(joined().size(), 1, kelmtest::peerTimeout);
        QVERIFY(joined().first() != first);
        QCOMPARE(fake().invocations().last().arguments, QJsonArray{code});
        // Reconnecting, then reconnected once it joined.
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, kelmtest::peerTimeout);
    }

    void emptyMemberListUnpairs()
    {
        startAndJoin();
        pairWithTwoRoles();
        // Set through Member, not Utils, so that the token is in the encrypted store as well and
        // its removal there can be seen.
        QCoro::waitFor(Member::setToken(u"token-1"_s));
        bed->store(u"branchMembers"_s, u"[]"_s);
        QSignalSpy changed(hub.get(), &DeviceHub::changed);
        sendDeviceChanged(QJsonArray{FakeHub::eventData(QJsonArray())});
        QTRY_VERIFY_WITH_TIMEOUT(hub->branchMembers().isEmpty(), kelmtest::peerTimeout);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(Utils::token(), QString());
        // The sign-in and the cached roles go from the store too.
        QTRY_VERIFY_WITH_TIMEOUT(bed->stored(u"token"_s).value_or(QString()).isEmpty(), kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(bed->stored(u"branchMembers"_s), std::nullopt, kelmtest::peerTimeout);
    }

    // Rows marked as reported carry an argument that cannot be read as a list of roles and must
    // log a warning. "[{" in base64 decodes well but is broken JSON, and a single role object is
    // valid JSON but no list. Without any argument there is nothing to read, so nothing is logged.
    void unreadableEventKeepsMembers_data()
    {
        QTest::addColumn<std::optional<QJsonArray>>("arguments");
        QTest::addColumn<bool>("reported");
        QTest::newRow("not base64") << std::optional(QJsonArray{u"%%%"_s}) << true;
        QTest::newRow("not JSON") << std::optional(QJsonArray{QString::fromLatin1(QByteArray("[{").toBase64())})
                                  << true;
        QTest::newRow("role without pin")
            << std::optional(QJsonArray{FakeHub::eventData(QJsonArray{QJsonObject{{u"id"_s, u"r-9"_s}}})}) << true;
        QTest::newRow("an object, not a list")
            << std::optional(QJsonArray{FakeHub::eventData(memberJson(u"r-9"_s, BranchMemberType::chef))}) << true;
        QTest::newRow("null") << std::optional(QJsonArray{QJsonValue::Null}) << true;
        QTest::newRow("empty argument list") << std::optional(QJsonArray()) << false;
        QTest::newRow("no argument list") << std::optional<QJsonArray>() << false;
    }

    void unreadableEventKeepsMembers()
    {
        QFETCH(std::optional<QJsonArray>, arguments);
        QFETCH(bool, reported);
        startAndJoin();
        pairWithTwoRoles();
        Utils::setToken(u"token-1"_s);
        QSignalSpy changed(hub.get(), &DeviceHub::changed);
        if (reported) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^OnDeviceChanged: .+"_s));
        }
        sendDeviceChanged(arguments);
        // The event after it marks the point where it was handled: only that one notifies.
        fake().sendToGroup(u"deviceHub"_s, code, u"OnHallVoiceChanged"_s, QJsonArray{u"x"_s});
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, kelmtest::peerTimeout);
        // An unreadable list must not pass for an empty one, which would unpair the device: the
        // two roles and the token have to survive.
        QCOMPARE(hub->branchMembers().size(), 2);
        QCOMPARE(Utils::token(), u"token-1"_s);
    }

    void hallVoiceNotifiesOnlyWithArguments_data()
    {
        QTest::addColumn<std::optional<QJsonArray>>("arguments");
        QTest::addColumn<int>("notifications");
        QTest::newRow("with data") << std::optional(QJsonArray{u"x"_s}) << 1;
        QTest::newRow("empty list") << std::optional(QJsonArray()) << 0;
        QTest::newRow("no list") << std::optional<QJsonArray>() << 0;
    }

    // The hall voice event changes no state that could be polled, so a role list is sent after it.
    // Once that role shows up, the earlier event has been handled as well.
    void hallVoiceNotifiesOnlyWithArguments()
    {
        QFETCH(std::optional<QJsonArray>, arguments);
        startAndJoin();
        QSignalSpy changed(hub.get(), &DeviceHub::changed);
        fake().sendToGroup(u"deviceHub"_s, code, u"OnHallVoiceChanged"_s, arguments);
        // The event after it marks the point where it was handled.
        sendDeviceChanged(QJsonArray{FakeHub::eventData(QJsonArray{memberJson(u"r-1"_s, BranchMemberType::chef)})});
        QTRY_COMPARE_WITH_TIMEOUT(hub->branchMembers().size(), 1, kelmtest::peerTimeout);
        QFETCH(int, notifications);
        // The role list adds one notification of its own: two in total with data, one for an empty
        // or absent list.
        QCOMPARE(changed.size(), notifications + 1);
    }
};

KELM_TEST(TestDeviceHubConnection)
#include "tst_deviceHubConnection.moc"
