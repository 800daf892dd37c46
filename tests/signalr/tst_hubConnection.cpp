// The hub client against the fake hub server over real TLS WebSockets on 127.0.0.1: connect,
// invoke and await, events by name, pings, the server time-out, close messages and reconnect.

#include "core/config.h"
#include "core/signalr/eventPayload.h"
#include "core/signalr/hubConnection.h"
#include "core/signalr/hubProtocol.h"
#include "support/fakeBackOffice.h"
#include "support/fakeHub.h"
#include "support/loopbackConfig.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"

#include <QElapsedTimer>
#include <QTest>

using namespace std::chrono_literals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeHub;
using signalr::HubArguments;
using signalr::HubConnection;
using signalr::HubConnectionState;
using signalr::InvocationResult;

// Lets QTest keep this type in a data column, as invocationCompletion does. The macro has to stand
// at global scope, ahead of the first use.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Starts `task` now; the returned value is filled when it completes.
template <typename T>
std::shared_ptr<std::optional<T>> track(QCoro::Task<T> task)
{
    // Shared between the caller and the coroutine, since either may finish first. A reference to a
    // local would dangle if the test returned while the task was still pending.
    auto result = std::make_shared<std::optional<T>>();
    // The task and the result are parameters, not captures. Parameters are kept in the coroutine
    // frame, whereas captures would live in the temporary lambda, which is gone after this
    // statement even though the coroutine may still be suspended.
    [](QCoro::Task<T> task, std::shared_ptr<std::optional<T>> result) -> QCoro::Task<> {
        *result = co_await task;
    }(std::move(task), result);
    return result;
}

// What a connection reported through its signals, in order.
struct Journal {
    // One entry per signal, with the error after the colon; `-` stands for a signal without an
    // error.
    QStringList lines;
    // Gets one entry for each `reconnected` signal, an empty string if the signal carried no id.
    QStringList connectionIds;

    // Call this before the hub starts, or earlier signals are missed. The lambdas keep a pointer
    // to this object, so it must not be moved or copied once attached.
    void attach(HubConnection &hub)
    {
        QObject::connect(&hub, &HubConnection::closed, [this](const std::optional<QString> &error) {
            lines << "closed: " + error.value_or(QStringLiteral("-"));
        });
        QObject::connect(&hub, &HubConnection::reconnecting, [this](const std::optional<QString> &error) {
            lines << "reconnecting: " + error.value_or(QStringLiteral("-"));
        });
        QObject::connect(&hub, &HubConnection::reconnected, [this](const std::optional<QString> &id) {
            lines << QStringLiteral("reconnected");
            connectionIds << id.value_or(QString());
        });
    }
};

}  // namespace

// Every test runs against its own fake office and fake hub, so request counts, refusals and
// connection ids start fresh. The configuration is shared by the whole process and is therefore
// swapped in init() and put back in cleanup(). Tests build a client with makeHub(), set up
// handlers and a Journal, then connect through started(). As Q_OBJECT is used in a .cpp file, the
// moc include at the end is required.
class TestHubConnection : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeBackOffice> office;
    // Built on top of `office`, so it has to go first. Declaring it later gives the same order
    // when the members are destroyed.
    std::unique_ptr<FakeHub> fake;
    Config saved;

    // An empty delay list means no reconnecting: a lost connection then reports `closed` straight
    // away. In `timings` the first value is the client's ping interval and the second the server
    // time-out; the defaults are long enough not to interfere with short tests.
    std::unique_ptr<HubConnection> makeHub(QList<std::chrono::milliseconds> delays = {},
                                           signalr::HubTimings timings = {15s, 30s, 3s})
    {
        auto hub = std::make_unique<HubConnection>(QUrl(fake->hubBase() + "/deviceHub"), delays);
        hub->setTimings(timings);
        return hub;
    }

    // Starts and waits; the test fails when the start does.
    bool started(HubConnection &hub)
    {
        // waitFor runs an event loop until the task ends, which lets the fake server in this
        // process answer meanwhile. An empty optional means success.
        const std::optional<QString> error = QCoro::waitFor(hub.start());
        if (error) {
            qWarning("start failed: %s", qPrintable(*error));
        }
        return !error && hub.state() == HubConnectionState::Connected;
    }

    // Counts the negotiate requests since init(), refused ones included, so a test can tell how
    // many connection attempts were made.
    int negotiates() const { return office->requests("POST", QStringLiteral("deviceHub/negotiate")).size(); }

private Q_SLOTS:
    // Runs once, before the first init() replaces the configuration, so this is the one from
    // outside the tests.
    void initTestCase() { saved = Config::current(); }

    void init()
    {
        // The order matters: the hub needs the office, and the configuration needs both.
        office = std::make_unique<FakeBackOffice>();
        QVERIFY(office->start());
        fake = std::make_unique<FakeHub>(*office);
        Config::install(kelmtest::peerConfig({.office = office.get(), .hub = fake.get()}));
    }

    void cleanup()
    {
        // Reverse order of init(): the hub was given a reference to the office and must not
        // outlive it.
        fake.reset();
        office.reset();
        Config::install(saved);
    }

    void connectJoinReceiveAndSurviveDrop()
    {
        auto hub = makeHub({20ms, 20ms});
        QStringList states;
        // Connected before the start, otherwise `Connecting` would be missed.
        connect(hub.get(), &HubConnection::stateChanged, this,
                [&states](HubConnectionState state) { states << signalr::stateName(state); });
        std::optional<Parsed<MyResult>> payload;
        // Registered once, before connecting. The handler belongs to the client and not to a
        // single connection, so it needs no new registration after a reconnect.
        hub->on(QStringLiteral("OnDeviceChanged"), this,
                [&payload](const HubArguments &arguments) { payload = signalr::eventPayload(arguments); });
        // The server keeps group members by connection id, and a reconnect brings a new id.
        // Without this second Join the client would be connected but would no longer get the
        // group's events.
        connect(hub.get(), &HubConnection::reconnected, this, [&hub] {
            hub->invoke(QStringLiteral("Join"), {QStringLiteral("code-1")});
        });

        QVERIFY(started(*hub));
        QCOMPARE(states, (QStringList{"Connecting", "Connected"}));
        const QString firstId = hub->connectionId().value_or(QString());
        QCOMPARE(fake->connectionIds(), QStringList{firstId});

        const InvocationResult joined = QCoro::waitFor(hub->invoke(QStringLiteral("Join"), {QStringLiteral("code-1")}));
        QCOMPARE(joined.error, std::nullopt);
        QCOMPARE(fake->groupMembers(QStringLiteral("deviceHub"), QStringLiteral("code-1")), QStringList{firstId});
        // No token, no headers of our own on the hub connection.
        QVERIFY(!office->requests().first().hasHeader("Authorization"));

        const QJsonArray members{QJsonObject{{"id", "m1"}, {"type", 3}}};
        // Goes the whole way round: eventData encodes the members, the server sends them to the
        // group, and the handler decodes them with eventPayload.
        fake->sendToGroup(QStringLiteral("deviceHub"), QStringLiteral("code-1"), QStringLiteral("OnDeviceChanged"),
                          QJsonArray{FakeHub::eventData(members)});
        QTRY_VERIFY_WITH_TIMEOUT(payload.has_value(), kelmtest::peerTimeout);
        QVERIFY(payload->ok());
        QCOMPARE((*payload)->dataValue(), QJsonValue(members));

        // Leaves just the states that follow the drop for the next comparison.
        states.clear();
        fake->dropConnection(firstId);
        QTRY_COMPARE_WITH_TIMEOUT(states, (QStringList{"Reconnecting", "Connected"}), kelmtest::peerTimeout);
        const QString secondId = hub->connectionId().value_or(QString());
        QVERIFY(!secondId.isEmpty() && secondId != firstId);
        // Polled, because Join is sent from the `reconnected` handler and so reaches the server
        // after the state is already `Connected`. The list must hold the new id alone, which also
        // shows that the dropped one was removed.
        QTRY_COMPARE_WITH_TIMEOUT(fake->groupMembers(QStringLiteral("deviceHub"), QStringLiteral("code-1")),
                     QStringList{secondId}, kelmtest::peerTimeout);
    }

    void invocationCompletion_data()
    {
        QTest::addColumn<std::optional<QString>>("serverError");
        QTest::newRow("success") << std::optional<QString>();
        QTest::newRow("error") << std::optional<QString>(QStringLiteral("Device is not registered"));
    }

    void invocationCompletion()
    {
        QFETCH(std::optional<QString>, serverError);
        // Has to be set before the invocation arrives. Without it the server answers with success,
        // and the empty optional is then the expected `result.error`.
        if (serverError) {
            fake->answerWithError(QStringLiteral("JoinPayment"), *serverError);
        }
        auto hub = makeHub();
        QVERIFY(started(*hub));
        const InvocationResult result =
            QCoro::waitFor(hub->invoke(QStringLiteral("JoinPayment"), {QStringLiteral("sale-9")}));
        QCOMPARE(result.error, serverError);
        // The server must see the arguments as one flat array, and an id that is not empty, since
        // the id is what ties the completion to this call.
        const auto invocation = fake->invocations().last();
        QCOMPARE(invocation.target, QStringLiteral("JoinPayment"));
        QCOMPARE(invocation.arguments, QJsonArray{QStringLiteral("sale-9")});
        QVERIFY(!invocation.invocationId.isEmpty());
        // An error answer ends the invocation, not the connection.
        QCOMPARE(hub->state(), HubConnectionState::Connected);
    }

    // The hub is never started. The call must complete with an error at once instead of waiting
    // for a connection, and nothing may reach the server.
    void invokeWhileDisconnectedFails()
    {
        auto hub = makeHub();
        const InvocationResult result = QCoro::waitFor(hub->invoke(QStringLiteral("Join"), {}));
        QVERIFY(result.error.has_value());
        QVERIFY(fake->invocations().isEmpty());
    }

    void startFailures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("negotiate refused") << "negotiate" << "503";
        QTest::newRow("handshake refused") << "handshake" << "Protocol not allowed";
        QTest::newRow("untrusted certificate") << "certificate" << "";
        QTest::newRow("already connected") << "twice" << "Disconnected";
    }

    void startFailures()
    {
        QFETCH(QString, failure);
        QFETCH(QString, errorPart);
        // One reconnect delay is given on purpose. With an empty list the later check that a
        // failed start is not retried would prove nothing.
        auto hub = makeHub({10ms});
        Journal journal;
        journal.attach(*hub);
        if (failure == "negotiate") {
            fake->refuseNegotiate();
        } else if (failure == "handshake") {
            fake->setHandshakeError(QStringLiteral("Protocol not allowed"));
        } else if (failure == "certificate") {
            // Removes the extra CA, so the fake server's certificate can no longer be verified.
            // The hub object already exists here, so the change has to take effect when it starts.
            Config config = Config::current();
            config.extraCaFile.clear();
            Config::install(config);
        } else {
            // The first start succeeds; the one below then runs on a connected hub and must be
            // refused with an error that mentions `Disconnected`.
            QVERIFY(started(*hub));
        }
        const std::optional<QString> error = QCoro::waitFor(hub->start());
        QVERIFY(error.has_value());
        QVERIFY2(error->contains(errorPart), qPrintable(*error));
        // The `twice` row is left out because its first connection is still up, so the state, the
        // id and the server's list are rightly not empty.
        if (failure != "twice") {
            // A failed start is not retried and reports no close.
            QCOMPARE(hub->state(), HubConnectionState::Disconnected);
            // Several reconnect delays pass without a retry.
            kelmtest::letTimerTicksPass(10ms, 5);
            QCOMPARE(journal.lines, QStringList());
            QCOMPARE(hub->connectionId(), std::nullopt);
            QVERIFY(fake->connectionIds().isEmpty());
        }
    }

    void eventArguments_data()
    {
        // The three names differ in letter case while the server sends `OnHallVoiceChanged` each
        // time, so handler lookup must ignore case.
        QTest::addColumn<QString>("registered");
        QTest::addColumn<HubArguments>("arguments");
        QTest::newRow("absent") << "OnHallVoiceChanged" << HubArguments();
        // A missing argument list and an empty one are different values, and the handler must
        // receive whichever was sent.
        QTest::newRow("empty") << "onhallvoicechanged" << HubArguments(QJsonArray());
        QTest::newRow("one text") << "ONHALLVOICECHANGED" << HubArguments(QJsonArray{QStringLiteral("x")});
    }

    void eventArguments()
    {
        QFETCH(QString, registered);
        QFETCH(HubArguments, arguments);
        auto hub = makeHub();
        QList<HubArguments> received;
        hub->on(registered, this, [&received](const HubArguments &arguments) { received << arguments; });
        QVERIFY(started(*hub));
        fake->sendToAll(QStringLiteral("deviceHub"), QStringLiteral("OnHallVoiceChanged"), arguments);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, kelmtest::peerTimeout);
        QCOMPARE(received.first(), arguments);
    }

    // The handlers add 1 and 10 so that the total tells which of them ran: 10 means just the
    // living one, 11 would mean the deleted context was called too.
    void handlerOfDeletedContextIsSkipped()
    {
        auto hub = makeHub();
        int calls = 0;
        auto context = std::make_unique<QObject>();
        hub->on(QStringLiteral("OnFoodOrdered"), context.get(), [&calls](const HubArguments &) { ++calls; });
        hub->on(QStringLiteral("OnFoodOrdered"), this, [&calls](const HubArguments &) { calls += 10; });
        QVERIFY(started(*hub));
        // Deleted after registering and before the event, so the hub itself has to notice that the
        // context is gone.
        context.reset();
        fake->sendToAll(QStringLiteral("deviceHub"), QStringLiteral("OnFoodOrdered"), QJsonArray());
        QTRY_COMPARE_WITH_TIMEOUT(calls, 10, kelmtest::peerTimeout);
    }

    void framing_data()
    {
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QStringList>("expected");
        // The character that ends each record. Records are cut at this character and not at frame
        // borders, which is what the rows below exercise.
        const QString rs(signalr::recordSeparator);
        const auto record = [&rs](const char *text) {
            return "{\"type\":1,\"target\":\"OnOrderChanged\",\"arguments\":[\"" + QString::fromLatin1(text)
                   + "\"]}" + rs;
        };
        // A ping (type 6) sits between the events. It must not reach the handler, nor stop the
        // records after it from being read.
        QTest::newRow("several records in one frame")
            << QStringList{record("a") + "{\"type\":6}" + rs + record("b") + record("c")}
            << QStringList{"a", "b", "c"};
        // The first 20 characters are `{"type":1,"target":"`, so the cut falls just before the
        // event name. The first frame has no separator, and the client must keep it until the
        // second one completes the record.
        const QString whole = record("split");
        QTest::newRow("one record over two frames")
            << QStringList{whole.left(20), whole.mid(20)} << QStringList{"split"};
        // Two kinds of bad record: one is not JSON, the other is an invocation without a target.
        // Both are skipped, and `b` still arrives.
        QTest::newRow("a malformed record between good ones")
            << QStringList{record("a") + "{not json" + rs + "{\"type\":1}" + rs + record("b")}
            << QStringList{"a", "b"};
    }

    void framing()
    {
        QFETCH(QStringList, frames);
        QFETCH(QStringList, expected);
        auto hub = makeHub();
        QStringList received;
        hub->on(QStringLiteral("OnOrderChanged"), this,
                [&received](const HubArguments &arguments) {
                    // An absent list is treated as an empty one, and at(0) of an empty array
                    // converts to an empty string, so an unexpected event shows up as a mismatch
                    // and not as a crash.
                    received << arguments.value_or(QJsonArray()).at(0).toString();
                });
        QVERIFY(started(*hub));
        for (const QString &frame : frames) {
            fake->sendFrame(hub->connectionId().value(), frame);
        }
        QTRY_COMPARE_WITH_TIMEOUT(received, expected, kelmtest::peerTimeout);
        // A malformed record must not cost the connection either.
        QCOMPARE(hub->state(), HubConnectionState::Connected);
    }

    void reconnectScheduleRunsOut()
    {
        auto hub = makeHub({2s, 5s, 10s});
        // Replaces the long delays from the constructor before they are used. The waits now add up
        // to 30 + 60 + 90 = 180 ms.
        hub->setReconnectDelays({30ms, 60ms, 90ms});
        Journal journal;
        journal.attach(*hub);
        QVERIFY(started(*hub));
        // One refusal for each delay. After the third the server accepts again, which the last
        // start in this test relies on.
        fake->refuseNegotiate(3);
        QElapsedTimer elapsed;
        // Started before the drop so that the measured time covers all three delays.
        elapsed.start();
        fake->dropConnection(hub->connectionId().value());
        QTRY_COMPARE_WITH_TIMEOUT(hub->state(), HubConnectionState::Disconnected, kelmtest::peerTimeout);
        // 180 ms of delays; coarse timers may fire a little early.
        QVERIFY2(elapsed.elapsed() >= 160, qPrintable(QString::number(elapsed.elapsed())));
        // One request from the start and three from the retries.
        QCOMPARE(negotiates(), 1 + 3);
        // The whole series of attempts gives one `reconnecting` and one `closed`, not a signal for
        // each attempt.
        QCOMPARE(journal.lines.size(), 2);
        QVERIFY(journal.lines.at(0).startsWith("reconnecting: "));
        QVERIFY(journal.lines.at(1).startsWith("closed: Reconnect retries have been exhausted after 3"));
        QCOMPARE(hub->connectionId(), std::nullopt);
        // Nothing tries again afterwards, not even after the longest delay; start does.
        kelmtest::letTimerTicksPass(90ms, 2);
        QCOMPARE(negotiates(), 4);
        QVERIFY(started(*hub));
    }

    // With two refusals and three delays, the last attempt is the one that succeeds. That makes 1
    // + 3 = 4 negotiate requests in all, and a single `reconnected` signal.
    void reconnectGetsNewConnectionId()
    {
        auto hub = makeHub({10ms, 10ms, 10ms});
        Journal journal;
        journal.attach(*hub);
        QVERIFY(started(*hub));
        const QString firstId = hub->connectionId().value();
        fake->refuseNegotiate(2);
        fake->dropConnection(firstId);
        QTRY_COMPARE_WITH_TIMEOUT(journal.lines.size(), 2, kelmtest::peerTimeout);
        QCOMPARE(journal.lines.at(1), QStringLiteral("reconnected"));
        QCOMPARE(negotiates(), 1 + 3);
        QCOMPARE(journal.connectionIds.size(), 1);
        // The id in the signal must be the hub's current one and the only one the server still
        // knows; the dropped id may not linger.
        QCOMPARE(journal.connectionIds.first(), hub->connectionId().value());
        QVERIFY(journal.connectionIds.first() != firstId);
        QCOMPARE(fake->connectionIds(), journal.connectionIds);
    }

    // The cause is the same in both rows. Whether there are delays decides if the first signal is
    // `reconnecting` or `closed`.
    void silentServerTimesOut_data()
    {
        QTest::addColumn<QList<std::chrono::milliseconds>>("delays");
        QTest::addColumn<QString>("first");
        QTest::newRow("with reconnect") << QList<std::chrono::milliseconds>{10ms} << "reconnecting: ";
        QTest::newRow("without reconnect") << QList<std::chrono::milliseconds>{} << "closed: ";
    }

    void silentServerTimesOut()
    {
        QFETCH(QList<std::chrono::milliseconds>, delays);
        QFETCH(QString, first);
        // Only the server time-out is shortened, to 150 ms, so it is what ends the connection.
        auto hub = makeHub(delays, {15s, 150ms, 3s});
        Journal journal;
        journal.attach(*hub);
        QVERIFY(started(*hub));
        // Silenced after the start, so the time-out hits a connection that was already
        // established.
        fake->setSilent(true);
        QTRY_VERIFY_WITH_TIMEOUT(!journal.lines.isEmpty(), kelmtest::peerTimeout);
        // Only the first line is compared, because the row with a delay may go on to log the
        // outcome of its reconnect.
        QCOMPARE(journal.lines.first(),
                 first + "Server timeout elapsed without receiving a message from the server.");
    }

    void pingsKeepBothSidesAlive()
    {
        // Set before connecting. The server pings every 30 ms, far below the client's time-out of
        // 500 ms, so a late ping or two does no harm.
        fake->setPingInterval(30ms);
        auto hub = makeHub({10ms}, {30ms, 500ms, 3s});
        Journal journal;
        journal.attach(*hub);
        QVERIFY(started(*hub));
        const QString id = hub->connectionId().value();
        QElapsedTimer alive;
        alive.start();
        // Alive for three server time-outs, with the client's pings arriving all along.
        QTRY_VERIFY_WITH_TIMEOUT(alive.elapsed() >= 1500 && fake->pingsReceived(id) >= 5, kelmtest::peerTimeout);
        QCOMPARE(journal.lines, QStringList());
        // The same id as at the start rules out a reconnect in between.
        QCOMPARE(hub->connectionId(), id);
    }

    // `allowReconnect` comes from the server's close message. The hub has a reconnect delay in
    // both rows, so the flag alone must decide whether it tries again.
    void closeMessage_data()
    {
        QTest::addColumn<bool>("allowReconnect");
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<HubConnectionState>("state");
        QTest::newRow("final") << false
                               << QStringList{"closed: Server returned an error on close: Server shutting down"}
                               << HubConnectionState::Disconnected;
        QTest::newRow("reconnect allowed")
            << true
            << QStringList{"reconnecting: Server returned an error on close: Server shutting down", "reconnected"}
            << HubConnectionState::Connected;
    }

    void closeMessage()
    {
        QFETCH(bool, allowReconnect);
        QFETCH(QStringList, journal);
        QFETCH(HubConnectionState, state);
        auto hub = makeHub({10ms});
        Journal seen;
        seen.attach(*hub);
        QVERIFY(started(*hub));
        fake->sendClose(hub->connectionId().value(), QStringLiteral("Server shutting down"), allowReconnect);
        // Polls for the complete list, so in the second row the state is checked after the
        // reconnect has finished.
        QTRY_COMPARE_WITH_TIMEOUT(seen.lines, journal, kelmtest::peerTimeout);
        QCOMPARE(hub->state(), state);
    }

    void pendingInvocationEndsWhenConnectionGoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("dropped") << "drop";
        QTest::newRow("stopped") << "stop";
        QTest::newRow("client deleted") << "delete";
    }

    void pendingInvocationEndsWhenConnectionGoes()
    {
        QFETCH(QString, how);
        // The server receives Join and never answers, which keeps the invocation pending until the
        // connection ends.
        fake->leaveUnanswered(QStringLiteral("Join"));
        auto hub = makeHub({10ms});
        QVERIFY(started(*hub));
        // Tracked, not awaited: waitFor would block here, as nothing ends the call until the code
        // below does.
        const auto result = track(hub->invoke(QStringLiteral("Join"), {QStringLiteral("code-1")}));
        // Makes sure the call has reached the server, so that it is a sent invocation that gets
        // cancelled and not one still waiting to go out.
        QTRY_COMPARE_WITH_TIMEOUT(fake->invocations().size(), 1, kelmtest::peerTimeout);
        QVERIFY(!result->has_value());
        if (how == "drop") {
            fake->dropConnection(hub->connectionId().value());
        } else if (how == "stop") {
            hub->stop();
        } else {
            // The client disappears while the invoke coroutine is suspended. The coroutine must
            // still finish and store its result, which outlives the hub because it is shared.
            hub.reset();
        }
        QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), kelmtest::peerTimeout);
        // All three ways must end with the same text, so callers need not tell them apart.
        QCOMPARE((*result)->error,
                 QStringLiteral("Invocation canceled due to the underlying connection being closed."));
    }

    void deletedWhileBusy_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::newRow("negotiating") << "negotiating";
        QTest::newRow("negotiate answered") << "opening";
        QTest::newRow("waiting to reconnect") << "reconnecting";
    }

    void deletedWhileBusy()
    {
        QFETCH(QString, phase);
        auto hub = makeHub({50ms});
        // The outer optional says whether start() has finished, the inner one holds its error. The
        // pointer stays null in the `reconnecting` phase, where the start is already over.
        std::shared_ptr<std::optional<std::optional<QString>>> start;
        if (phase == "reconnecting") {
            QVERIFY(started(*hub));
            fake->dropConnection(hub->connectionId().value());
            QTRY_COMPARE_WITH_TIMEOUT(hub->state(), HubConnectionState::Reconnecting, kelmtest::peerTimeout);
        } else {
            start = track(hub->start());
            // In the `negotiating` phase the hub is deleted right after start() first suspends.
            // Here the deletion waits until the server has seen the negotiate request.
            if (phase == "opening") {
                QTRY_COMPARE_WITH_TIMEOUT(negotiates(), 1, kelmtest::peerTimeout);
            }
        }
        hub.reset();
        // Well past the reconnect delay.
        kelmtest::letTimerTicksPass(50ms, 3);
        // No answer or timer left over from the deleted hub may open a connection.
        QVERIFY(fake->connectionIds().isEmpty());
        // Whether start() completes is left open. If it does, it must report an error, never
        // success for a hub that no longer exists.
        if (start && start->has_value()) {
            QVERIFY(start->value().has_value());
        }
    }

    void stop_data()
    {
        QTest::addColumn<bool>("whileReconnecting");
        QTest::newRow("connected") << false;
        QTest::newRow("reconnecting") << true;
    }

    void stop()
    {
        QFETCH(bool, whileReconnecting);
        // The first delay of 100 ms leaves time to call stop() while the hub is still waiting to
        // reconnect.
        auto hub = makeHub({100ms, 100ms});
        Journal journal;
        journal.attach(*hub);
        QVERIFY(started(*hub));
        if (whileReconnecting) {
            fake->dropConnection(hub->connectionId().value());
            QTRY_COMPARE_WITH_TIMEOUT(hub->state(), HubConnectionState::Reconnecting, kelmtest::peerTimeout);
        }
        QCoro::waitFor(hub->stop());
        QCOMPARE(hub->state(), HubConnectionState::Disconnected);
        // A requested stop reports `closed` without an error. Only the last line is checked, since
        // the second row has a `reconnecting` line before it; the isEmpty() test avoids calling
        // last() on an empty list.
        QCOMPARE(journal.lines.isEmpty() ? QString() : journal.lines.last(), QStringLiteral("closed: -"));
        // Polled because the server may notice the closed socket later than the client.
        QTRY_VERIFY_WITH_TIMEOUT(fake->connectionIds().isEmpty(), kelmtest::peerTimeout);
        // A stopped connection stays stopped, past both reconnect delays.
        kelmtest::letTimerTicksPass(100ms, 3);
        QCOMPARE(hub->state(), HubConnectionState::Disconnected);
        // Just the request from the start: stopping must also cancel the retry that was already
        // scheduled.
        QCOMPARE(negotiates(), 1);
    }
};

KELM_TEST(TestHubConnection)
#include "tst_hubConnection.moc"
