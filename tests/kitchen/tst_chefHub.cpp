// The kitchen's live list against the fake hub: joining as the signed-in member, events that
// replace the list or fall back to the paid orders, one print run at a time without losing the
// newest list, the print gate of the kitchen section, the fetches after a start and after a
// reconnect (each followed by a print run), and how many refused attempts a reconnect survives.

#include "support/kitchenRows.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/utils.h"
#include "providers/chefHub.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "support/fakeBackOffice.h"
#include "support/fakeHub.h"
#include "support/loopbackConfig.h"
#include "support/testRegistry.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeHub;
using kelmtest::FakeResponse;
using kitchenTest::orderRow;

// Makes the type known to the meta type system, through which QTest carries the "arguments" column
// from events_data() to events(). The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QJsonArray>)

namespace {

// The row that tells the device hub about the signed-in chef. Its memberId is "chef-1", the id
// initTestCase() gives the current member, and the kitchen section is nested inside it.
QJsonObject chefRole(const QJsonValue &section)
{
    return {{u"id"_s, u"role-1"_s},     {u"branchId"_s, u"b-1"_s}, {u"memberId"_s, u"chef-1"_s},
            {u"deviceId"_s, u"d-1"_s},  {u"name"_s, u"Kitchen"_s}, {u"memberType"_s, 0},
            {u"lang"_s, u"mn"_s},       {u"pin"_s, u"1234"_s},     {u"section"_s, section}};
}

// Belongs to the role above through branchMemberId "role-1". Only the two values that decide about
// printing can be varied.
QJsonObject section(bool isPrint, const QString &printerName)
{
    return {{u"id"_s, u"s-1"_s},       {u"branchId"_s, u"b-1"_s}, {u"branchMemberId"_s, u"role-1"_s},
            {u"floorNo"_s, 1},         {u"name"_s, u"Hot"_s},     {u"hint"_s, u""_s},
            {u"isPrint"_s, isPrint},   {u"printerName"_s, printerName}};
}

// Reduces orders to their numbers, so lists and print runs can be compared, order included, as
// plain strings.
QStringList orderNumbers(const QList<ChefOrder> &orders)
{
    QStringList numbers;
    for (const ChefOrder &order : orders) {
        numbers.append(order.no);
    }
    return numbers;
}

}  // namespace

// A real ChefHub talks to a fake hub served by the fake office. Office, provider and config last
// for the whole class. The fake hub is rebuilt before each test, and the client is made by
// startHub() and dropped in cleanup(), so it is gone before the fake it was connected to. A test
// of printing makes the device hub with its section first, starts the hub, sets a print run and
// then pushes or fetches orders.
class TestChefHub : public QObject {
    Q_OBJECT

    FakeBackOffice office;
    std::unique_ptr<FakeHub> fakeHub;
    std::unique_ptr<DataProvider> provider;
    std::unique_ptr<ChefHub> hub;

    // Starts a fresh hub and waits until the fake saw it join.
    void startHub()
    {
        hub = std::make_unique<ChefHub>();
        // Five delays stand for five reconnect attempts, and 10 ms each keeps the tests short.
        hub->connection().setReconnectDelays({10ms, 10ms, 10ms, 10ms, 10ms});
        QCoro::waitFor(hub->start());
        QCOMPARE(hub->stateName(), u"Connected"_s);
        // The client can be connected before the fake has handled its join, so the group is
        // polled. Events sent after this point find the hub listening.
        QTRY_COMPARE(fakeHub->groupMembers(u"chefHub"_s, u"chef-1"_s).size(), 1);
    }

    // Sends the whole list as one encoded argument, the form in which the hub accepts it without a
    // fetch.
    void push(const QJsonArray &rows)
    {
        fakeHub->sendToAll(u"chefHub"_s, u"OnOrderChanged"_s, QJsonArray{FakeHub::eventData(rows)});
    }

    // A device hub whose one role is a kitchen member with `section`, made current.
    std::shared_ptr<DeviceHub> deviceHubWithSection(const QJsonObject &section)
    {
        // The deleter takes the device hub out of its global place before destroying it, so
        // nothing can reach a dead object through it. The caller has to keep the returned pointer
        // for the length of the test, even when it does not use it again, or printing loses its
        // section.
        std::shared_ptr<DeviceHub> deviceHub(new DeviceHub, [](DeviceHub *h) {
            DeviceHub::setCurrent(nullptr);
            delete h;
        });
        DeviceHub::setCurrent(deviceHub.get());
        QCoro::waitFor(deviceHub->start());
        fakeHub->sendToAll(u"deviceHub"_s, u"OnDeviceChanged"_s,
                           QJsonArray{FakeHub::eventData(QJsonArray{chefRole(section)})});
        // QTRY_COMPARE leaves the function with a plain return when it fails, which does not
        // compile in a function that returns a value. The lambda gives it a void function to
        // leave.
        [&] { QTRY_COMPARE(deviceHub->branchMembers().size(), 1); }();
        return deviceHub;
    }

    // Counts from the last office.reset() in init(), so each test starts at zero.
    int orderFetches() const { return int(office.requests("GET", u"chef/orders"_s).size()); }

    // The orders of each print run, as the hub hands them over.
    std::shared_ptr<QList<QStringList>> recordRuns()
    {
        // Shared between the test and the callback that the hub keeps, so the list stays valid
        // whichever of them goes first.
        auto runs = std::make_shared<QList<QStringList>>();
        hub->setPrintRun([runs](QList<ChefOrder> orders, QString) -> QCoro::Task<void> {
            runs->append(orderNumbers(orders));
            co_return;
        });
        return runs;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The office has to run before the rest is set up: the fake hub is built on it, and the
        // config takes its address and certificate from it.
        QVERIFY(office.start());
        fakeHub = std::make_unique<FakeHub>(office);
        Config config = kelmtest::loopbackConfig();
        config.apiBase = office.baseUrl();
        config.hubBase = fakeHub->hubBase();
        // The office presents its own certificate, so the client is told to accept it as an extra
        // authority.
        config.extraCaFile = office.certificate().pemFile();
        Config::install(config);
        provider = std::make_unique<DataProvider>();
        DataProvider::setCurrent(provider.get());
        Member chef;
        chef.id = u"chef-1"_s;
        // The hub joins under the id of the current member, so one must be set before any test
        // starts a hub.
        provider->setMember(chef);
        Utils::setToken(u"token-1"_s);
    }

    void cleanupTestCase()
    {
        // The client goes before the fake it talks to, and the provider is taken out of its global
        // place before it is destroyed.
        hub.reset();
        fakeHub.reset();
        Utils::setToken(QString());
        DataProvider::setCurrent(nullptr);
        provider.reset();
        Config::install(kelmtest::loopbackConfig());
    }

    void init()
    {
        // A reset forgets the hub's routes too: a fresh fake hub serves them again.
        fakeHub.reset();
        office.reset();
        fakeHub = std::make_unique<FakeHub>(office);
        // The fetched list always holds the single order "P", a number no test pushes. Wherever
        // "P" turns up, the orders came from a fetch and not from an event.
        office.on("GET", u"chef/orders"_s,
                  FakeResponse::envelope(QJsonArray{orderRow(u"P"_s, u"p1"_s)}));
    }

    void cleanup() { hub.reset(); }

    void startJoinsAsTheMemberOnce()
    {
        startHub();
        QVERIFY(!hub->id().isEmpty());
        const QList<kelmtest::HubInvocation> joins = fakeHub->invocations();
        QCOMPARE(joins.last().target, u"Join"_s);
        // The member id is the only argument of the join.
        QCOMPARE(joins.last().arguments, QJsonArray{u"chef-1"_s});
        QCoro::waitFor(hub->start());  // already connected: ignored
        // A second start must not open a second connection, or each event would arrive twice.
        QCOMPARE(fakeHub->connectionIds(u"chefHub"_s).size(), 1);
    }

    // The first two rows carry a usable list, which replaces the orders with no fetch. Every other
    // row is unusable in some way and must end with the fetched "P" after exactly one fetch.
    void events_data()
    {
        QTest::addColumn<std::optional<QJsonArray>>("arguments");
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<int>("fetches");
        // Encodes raw bytes, so a row can also send something that is not a list of orders.
        const auto data = [](const QByteArray &bytes) {
            return std::optional(QJsonArray{QString::fromLatin1(bytes.toBase64())});
        };
        // An empty list is a valid one: it clears the orders and must not be mistaken for a
        // missing argument.
        QTest::newRow("empty list") << data("[]") << QStringList() << 0;
        QTest::newRow("two orders") << std::optional(QJsonArray{FakeHub::eventData(QJsonArray{
                                           orderRow(u"A"_s, u"a1"_s), orderRow(u"B"_s, u"b1"_s)})})
                                    << QStringList{u"A"_s, u"B"_s} << 0;
        QTest::newRow("no arguments") << std::optional<QJsonArray>() << QStringList{u"P"_s} << 1;
        QTest::newRow("null first") << std::optional(QJsonArray{QJsonValue::Null}) << QStringList{u"P"_s} << 1;
        QTest::newRow("not base64") << std::optional(QJsonArray{u"%%%"_s}) << QStringList{u"P"_s} << 1;
        QTest::newRow("an object") << data(R"({"no":"A"})") << QStringList{u"P"_s} << 1;
        // The quantity is a word where a number belongs. One such row makes the hub give up the
        // whole list and fetch.
        QTest::newRow("mistyped row")
            << std::optional(QJsonArray{FakeHub::eventData(QJsonArray{
                   orderRow(u"A"_s, u"a1"_s, {{u"qty"_s, u"two"_s}})})})
            << QStringList{u"P"_s} << 1;
    }

    void events()
    {
        QFETCH(std::optional<QJsonArray>, arguments);
        QFETCH(QStringList, orders);
        QFETCH(int, fetches);
        startHub();
        // Created after the start, so it counts only what this event causes: one change, whether
        // the list came with the event or from the fetch.
        QSignalSpy changed(hub.get(), &ChefHub::ordersChanged);
        fakeHub->sendToAll(u"chefHub"_s, u"OnOrderChanged"_s, arguments);
        QTRY_COMPARE(changed.size(), 1);
        QTRY_VERIFY(!hub->isProcessing());
        QCOMPARE(orderNumbers(hub->orders()), orders);
        QCOMPARE(orderFetches(), fetches);
    }

    // Printing needs both the switch and a printer name; the last two rows each take one of them
    // away.
    void printGate_data()
    {
        QTest::addColumn<bool>("isPrint");
        QTest::addColumn<QString>("printerName");
        QTest::addColumn<int>("runs");
        QTest::newRow("prints") << true << u"10.0.0.9"_s << 1;
        QTest::newRow("no printer") << true << QString() << 0;
        QTest::newRow("printing off") << false << u"10.0.0.9"_s << 0;
    }

    void printGate()
    {
        QFETCH(bool, isPrint);
        QFETCH(QString, printerName);
        QFETCH(int, runs);
        const auto deviceHub = deviceHubWithSection(section(isPrint, printerName));
        startHub();
        QStringList printers;
        // Capturing the local list by reference works because the test waits for the hub to finish
        // before it leaves.
        hub->setPrintRun([&](QList<ChefOrder>, QString printer) -> QCoro::Task<void> {
            printers.append(printer);
            co_return;
        });
        push({orderRow(u"A"_s, u"a1"_s)});
        // The orders arrive even when printing is off, so this wait holds for all rows. The gate
        // stops only the print run.
        QTRY_COMPARE(hub->orders().size(), 1);
        QTRY_VERIFY(!hub->isProcessing());
        QCOMPARE(printers, QStringList(runs, printerName));
    }

    void eventDuringARunIsHandledAfterIt()
    {
        const auto deviceHub = deviceHubWithSection(section(true, u"10.0.0.9"_s));
        startHub();
        QList<QStringList> runs;
        bool release = false;
        hub->setPrintRun([&](QList<ChefOrder> orders, QString) -> QCoro::Task<void> {
            runs.append(orderNumbers(orders));
            while (!release) {
                // The run is held open by sleeping in short steps, which hands control back to the
                // event loop, so the next events still come in while it is busy.
                co_await QCoro::sleepFor(5ms);
            }
        });
        push({orderRow(u"A"_s, u"a1"_s)});
        QTRY_COMPARE(runs.size(), 1);
        push({orderRow(u"A"_s, u"a1"_s), orderRow(u"B"_s, u"b1"_s)});
        push({orderRow(u"A"_s, u"a1"_s), orderRow(u"B"_s, u"b1"_s), orderRow(u"C"_s, u"c1"_s)});
        // Gives both events time to arrive while the first run is still held. Without the wait
        // they might come only after the release, and the test would no longer cover events during
        // a run.
        QTest::qWait(50);
        QCOMPARE(runs.size(), 1);  // one run at a time
        release = true;
        QTRY_VERIFY(!hub->isProcessing());
        // The newest list of the two that came during the run, not lost and not run twice.
        QCOMPARE(runs, (QList<QStringList>{{u"A"_s}, {u"A"_s, u"B"_s, u"C"_s}}));
    }

    // A start prints what was paid while the program was not running, with no event to come.
    void fetchAfterAStartPrints()
    {
        const auto deviceHub = deviceHubWithSection(section(true, u"10.0.0.9"_s));
        startHub();
        // Set before the fetch, because the fetch itself sets off the printing.
        const auto runs = recordRuns();
        QCoro::waitFor(hub->fetchOrders());
        QCOMPARE(orderNumbers(hub->orders()), QStringList{u"P"_s});  // in when the fetch completes
        // The fetch completes once the list is in, while its print run may still be going on, so
        // the end of processing is awaited separately.
        QTRY_VERIFY(!hub->isProcessing());
        QCOMPARE(*runs, QList<QStringList>{{u"P"_s}});
        QCOMPARE(orderFetches(), 1);
    }

    // A fetch asked for while a run prints waits for the run, then gets a list of its own.
    void fetchDuringARunWaitsForIt()
    {
        const auto deviceHub = deviceHubWithSection(section(true, u"10.0.0.9"_s));
        startHub();
        // Shared: a failed check leaves the run waiting after the test is gone.
        const auto runs = std::make_shared<QList<QStringList>>();
        const auto release = std::make_shared<bool>(false);
        hub->setPrintRun([runs, release](QList<ChefOrder> orders, QString) -> QCoro::Task<void> {
            runs->append(orderNumbers(orders));
            while (!*release) {
                co_await QCoro::sleepFor(5ms);
            }
        });
        push({orderRow(u"A"_s, u"a1"_s)});
        QTRY_COMPARE(runs->size(), 1);
        const auto fetched = std::make_shared<bool>(false);
        // The hub and the flag are passed as parameters, not captured. Parameters are copied into
        // the coroutine and live as long as it does, while the captures would vanish with the
        // temporary lambda at its first suspension.
        detached(
            [](ChefHub *hub, std::shared_ptr<bool> done) -> QCoro::Task<void> {
                co_await hub->fetchOrders();
                *done = true;
            }(hub.get(), fetched),
            hub.get());
        QTest::qWait(50);
        QVERIFY(!*fetched);
        // The request itself has not gone out yet, so the list fetched later is as fresh as the
        // end of the run, not as old as the moment of asking.
        QCOMPARE(orderFetches(), 0);
        *release = true;
        QTRY_VERIFY(*fetched);
        QCOMPARE(orderNumbers(hub->orders()), QStringList{u"P"_s});
        QTRY_VERIFY(!hub->isProcessing());
        // The waiting fetch gets a print run of its own for "P", after the one for "A" and not
        // merged into it.
        QCOMPARE(*runs, (QList<QStringList>{{u"A"_s}, {u"P"_s}}));
        QCOMPARE(orderFetches(), 1);
    }

    void reconnectRejoinsFetchesOnceAndPrints()
    {
        const auto deviceHub = deviceHubWithSection(section(true, u"10.0.0.9"_s));
        startHub();
        const auto runs = recordRuns();
        Member other;
        other.id = u"chef-2"_s;
        // The member changes while the hub is still joined as "chef-1". Finding the new connection
        // in the group of "chef-2" proves that the rejoin reads the current member and does not
        // repeat the first id.
        provider->setMember(other);
        QSignalSpy changed(hub.get(), &ChefHub::ordersChanged);
        fakeHub->dropConnection(fakeHub->connectionIds(u"chefHub"_s).first());
        QTRY_COMPARE(fakeHub->groupMembers(u"chefHub"_s, u"chef-2"_s).size(), 1);
        // One change and, below, one fetch and one run: the reconnect must not load or print the
        // paid orders twice.
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(orderNumbers(hub->orders()), QStringList{u"P"_s});
        QTRY_VERIFY(!hub->isProcessing());
        QCOMPARE(*runs, QList<QStringList>{{u"P"_s}});
        QCOMPARE(orderFetches(), 1);
        Member chef;
        chef.id = u"chef-1"_s;
        // The provider is shared by all tests, and startHub() waits for a join as "chef-1", so the
        // first member is put back.
        provider->setMember(chef);
    }

    // Five attempts after a lost connection: the fifth one refused ends it.
    void reconnectGivesUpAfterFiveAttempts_data()
    {
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("closed");
        QTest::newRow("four refused") << 4 << u"Connected"_s << 0;
        QTest::newRow("five refused") << 5 << u"Disconnected"_s << 1;
    }

    void reconnectGivesUpAfterFiveAttempts()
    {
        QFETCH(int, refused);
        QFETCH(QString, state);
        QFETCH(int, closed);
        startHub();
        QSignalSpy closedSpy(&hub->connection(), &signalr::HubConnection::closed);
        QSignalSpy reconnected(&hub->connection(), &signalr::HubConnection::reconnected);
        // Set before the connection is dropped, because the first attempt follows after only 10
        // ms.
        fakeHub->refuseNegotiate(refused);
        fakeHub->dropConnection(fakeHub->connectionIds(u"chefHub"_s).first());
        // Either outcome ends the wait, so a wrong one shows up in the comparisons below and not
        // as a timeout here.
        QTRY_VERIFY(closedSpy.size() + reconnected.size() > 0);
        QTest::qWait(100);  // no sixth attempt
        QCOMPARE(hub->stateName(), state);
        QCOMPARE(closedSpy.size(), closed);
        // Exactly one of the two signals is expected. With four refusals closed is 0, which leaves
        // one reconnect and one live connection; with five it is 1, which leaves none of either.
        QCOMPARE(reconnected.size(), 1 - closed);
        QCOMPARE(fakeHub->connectionIds(u"chefHub"_s).size(), 1 - closed);
        // Four refused negotiations, then the fifth: refused or joined.
        QCOMPARE(office.requests("POST", u"chefHub/negotiate"_s).size(), 1 + 5);
    }
};

KELM_TEST(TestChefHub)
#include "tst_chefHub.moc"
