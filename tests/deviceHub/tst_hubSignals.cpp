// What each change of the device hub names besides `changed`: the shell and the screens follow
// only the part they show, so every change must name its part and no other.

#include "deviceHubTestBed.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;
using devicehubtest::memberJson;
using devicehubtest::TestBed;
using kelmtest::FakeHub;
using kelmtest::FakeResponse;

namespace {

// Runs one hub action per data row and checks that it emits `changed` once, the one narrow signal
// named in the row once, and the other listed signals not at all. `run` turns a step into the hub
// call and returns when its effect is there, so the counts can be read directly afterwards.
// Whatever a step needs first, such as a started hub or loaded roles, happens before the spies are
// attached. A new step needs an enum value, a case in `run` and a row.
enum class HubStep { changeMode, readMode, loadMembers, dropMember, membersEvent, start, noLink, describe };

// Bare names of signals without parameters; the test adds "()" and looks them up at run time. A
// signal that is not listed here is not watched, so a stray emission of it would go unnoticed.
const QList<QByteArray> narrowHubSignals = {"modeChanged", "membersChanged", "connectionChanged",
                                            "internetChanged", "deviceChanged"};

}  // namespace

Q_DECLARE_METATYPE(HubStep)

class TestHubSignals : public QObject {
    Q_OBJECT

    std::unique_ptr<TestBed> bed;
    std::unique_ptr<DeviceHub> hub;

    void run(HubStep step)
    {
        switch (step) {
        case HubStep::changeMode: QCoro::waitFor(hub->changeAppMode(AppMode::waiter)); break;
        case HubStep::readMode: QCoro::waitFor(hub->getAppMode()); break;
        case HubStep::loadMembers: QCoro::waitFor(hub->reqMembers()); break;
        case HubStep::dropMember: QCoro::waitFor(hub->removeDeviceMember(hub->currentDeviceMember())); break;
        case HubStep::membersEvent:
            bed->fakeHub().sendToGroup(u"deviceHub"_s, bed->deviceCode(), u"OnDeviceChanged"_s,
                                       QJsonArray{FakeHub::eventData(QJsonArray{
                                           memberJson(u"r-9"_s, BranchMemberType::chef)})});
            // The event is pushed and gives nothing to await, so the arrival of r-9 in the list
            // marks the end of this step.
            QTRY_COMPARE_WITH_TIMEOUT(hub->branchMembers().size(), 1, kelmtest::peerTimeout);
            break;
        case HubStep::start: QCoro::waitFor(hub->start()); break;
        case HubStep::noLink: QCoro::waitFor(hub->changeConnectionStatus(ConnectionKind::none)); break;
        case HubStep::describe: QCoro::waitFor(hub->setDevice()); break;
        }
    }

private Q_SLOTS:
    void init()
    {
        bed = std::make_unique<TestBed>();
        QVERIFY(bed->ok());
        // Answers both the `loadMembers` step and the preparation of `dropMember`, which needs r-1
        // to have something to remove.
        bed->office().on("POST", u"device/members"_s,
                         FakeResponse::envelope(QJsonArray{memberJson(u"r-1"_s, BranchMemberType::kiosk)}));
        hub = bed->makeHub();
    }

    void cleanup()
    {
        hub.reset();
        bed.reset();
    }

    void eachChangeNamesItsPart_data()
    {
        QTest::addColumn<HubStep>("step");
        QTest::addColumn<bool>("connectedFirst");
        QTest::addColumn<QByteArray>("named");
        QTest::newRow("mode changed") << HubStep::changeMode << false << QByteArray("modeChanged");
        QTest::newRow("stored mode read") << HubStep::readMode << false << QByteArray("modeChanged");
        QTest::newRow("roles loaded") << HubStep::loadMembers << false << QByteArray("membersChanged");
        QTest::newRow("role dropped") << HubStep::dropMember << false << QByteArray("membersChanged");
        // The only row that needs a started hub, because the event reaches it through the group of
        // its device code.
        QTest::newRow("roles sent by the hub") << HubStep::membersEvent << true << QByteArray("membersChanged");
        QTest::newRow("hub started") << HubStep::start << false << QByteArray("connectionChanged");
        QTest::newRow("link lost") << HubStep::noLink << false << QByteArray("internetChanged");
        QTest::newRow("machine described") << HubStep::describe << false << QByteArray("deviceChanged");
    }

    void eachChangeNamesItsPart()
    {
        QFETCH(HubStep, step);
        QFETCH(bool, connectedFirst);
        QFETCH(QByteArray, named);
        if (connectedFirst) {
            // Comes before the spies: starting emits `connectionChanged` and `changed` itself, as
            // the "hub started" row expects, and would spoil the counts.
            QCoro::waitFor(hub->start());
        }
        if (step == HubStep::dropMember) {
            QCoro::waitFor(hub->reqMembers());
        }
        std::map<QByteArray, std::unique_ptr<QSignalSpy>> spies;
        for (const QByteArray &name : narrowHubSignals) {
            const QByteArray signature = name + "()";
            const int index = hub->metaObject()->indexOfSignal(signature.constData());
            // The lookup gives -1 for an unknown signal. Stopping here reports the misspelt or
            // renamed signal by name instead of spying on an invalid method.
            QVERIFY2(index >= 0, name.constData());
            spies[name] = std::make_unique<QSignalSpy>(hub.get(), hub->metaObject()->method(index));
        }
        QSignalSpy changed(hub.get(), &DeviceHub::changed);

        run(step);
        QCOMPARE(changed.size(), 1);
        for (const auto &[name, spy] : spies) {
            // In the "roles loaded" row, for instance, `membersChanged` must count 1 and the other
            // four 0. The message names the signal whose count is off.
            QVERIFY2(spy->size() == (name == named ? 1 : 0), name.constData());
        }
    }
};

KELM_TEST(TestHubSignals)
#include "tst_hubSignals.moc"
