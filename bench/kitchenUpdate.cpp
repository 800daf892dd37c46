// The kitchen's live update:
//   - an "OnOrderChanged" carrying 100 open orders (400 rows) decoded from the hub's arguments
//     and folded into orders, as the kitchen hub does before it replaces its list (the data's
//     share);
//   - the kitchen screen showing 100 open orders, scrolled to the end: one "OnOrderChanged"
//     from the local hub peer adding one order, until its new card is laid out in the grid,
//     and the screen's share of it, from the hub's list replaced (budget 50 ms without the
//     network: this share plus the decoding above);
//   - building a grid of 200 cards, and scrolling it to the end until every card is built.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_kitchenUpdate

#include "components/widgets/pullToRefresh.h"
#include "core/config.h"
#include "core/fonts.h"
#include "core/metrics.h"
#include "core/signalr/eventPayload.h"
#include "core/utils.h"
#include "models/chefOrder.h"
#include "models/member.h"
#include "providers/chefHub.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/themeChanger.h"
#include "support/fakeBackOffice.h"
#include "support/fakeHub.h"
#include "widgets/chef/chefOrderGrid.h"
#include "widgets/chef/chefOrderWidget.h"
#include "widgets/chef/chefOrdersModel.h"
#include "widgets/chef/chefWidget.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Times the path of a chef's order list from generated rows to laid-out cards. One generator
// supplies the rows throughout: packed as a hub argument for the decoding alone, served as the
// first list and then pushed as events through a local server, or put straight into a result for a
// grid without a hub. Rows are built before the clock starts, so their making stays out of the
// figures. In the two screen benchmarks the window must be exposed and the expected orders present
// before any timing, and the global pointers they set are cleared at the end.
QJsonObject benchRow(int order, int line)
{
    const bool option = line == 3;
    return {{u"no"_s, QString::number(1000 + order)},
            {u"dayNo"_s, order},
            {u"arrivalTime"_s, u"00:15:00"_s},
            {u"tableNo"_s, QString::number(order % 30)},
            {u"address"_s, QJsonValue::Null},
            {u"orderType"_s, 1},
            {u"deviceType"_s, 1},
            {u"memberSaleId"_s, u"5d0c6a3e-0000-4000-8000-%1"_s.arg(order, 12, 10, QChar(u'0'))},
            {u"memberId"_s, u"customer"_s},
            {u"date"_s, u"2026-12-14T09:30:00.123"_s},
            {u"name"_s, u"Бууз %1"_s.arg(line)},
            {u"qty"_s, 2},
            {u"orderStatus"_s, 5},
            {u"toTake"_s, false},
            {u"memberSaleItemId"_s, u"line-%1-%2"_s.arg(order).arg(line)},
            {u"imageUrl"_s, u"https://img.example.mn/p.png"_s},
            {u"parentId"_s, option ? QJsonValue(u"line-%1-2"_s.arg(order)) : QJsonValue::Null},
            {u"setId"_s, line >= 2 ? QJsonValue(u"set-%1"_s.arg(order)) : QJsonValue::Null},
            {u"subSetId"_s, QJsonValue::Null},
            {u"typeOrder"_s, option ? QJsonValue(1) : QJsonValue::Null}};
}

// An order's four rows stay together and orders ascend, so benchRows(101) is benchRows(100)
// followed by the rows of order 100. The event rounds rely on this to add and remove exactly one
// order.
QJsonArray benchRows(int orders, int firstOrder = 0)
{
    QJsonArray rows;
    for (int order = firstOrder; order < firstOrder + orders; ++order) {
        for (int line = 0; line < 4; ++line) {
            rows.append(benchRow(order, line));
        }
    }
    return rows;
}

QString benchMs(qint64 nanoseconds)
{
    // Dividing by 1e6, a double, keeps the fraction that integer division would drop: 1234567
    // becomes "1.23 ms".
    return QString::number(nanoseconds / 1e6, 'f', 2) + u" ms"_s;
}

}  // namespace

class BenchKitchenUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eventToOrders()
    {
        const QJsonArray rows = benchRows(100);
        // The hub argument is a single string, the base64 of compact JSON. Base64 is plain ASCII,
        // so fromLatin1 loses nothing.
        const QString data = QString::fromLatin1(QJsonDocument(rows).toJson(QJsonDocument::Compact).toBase64());
        const signalr::HubArguments arguments = QJsonArray{data};
        qsizetype orders = 0;
        // The macro may repeat its body many times, so the count is kept outside and compared once
        // afterwards: 400 rows must fold into 100 orders.
        QBENCHMARK {
            const Parsed<MyResult> payload = signalr::eventPayload(arguments);
            const Parsed<QList<ChefOrder>> folded = dataToChefOrders(*payload);
            orders = folded->size();
        }
        QCOMPARE(orders, 100);
    }

    // Runs the whole route in one thread: the fake office answers the first list, the hub
    // connects, the screen is scrolled until its cards exist, and then thirty events alternately
    // add and remove one order.
    void eventToCardOnScreen()
    {
        loadFonts();
        QStandardPaths::setTestModeEnabled(true);
        kelmtest::FakeBackOffice office;
        QVERIFY(office.start());
        kelmtest::FakeHub hub(office);
        // Changes a copy of the current configuration and installs it whole, before the provider
        // and hubs are created, so that requests go to the local server and its certificate is
        // accepted.
        Config config = Config::current();
        config.apiBase = office.baseUrl();
        config.hubBase = hub.hubBase();
        config.extraCaFile = office.certificate().pemFile();
        Config::install(config);
        office.on("GET", u"chef/orders"_s, kelmtest::FakeResponse::envelope(benchRows(100)));
        DataProvider provider;
        DataProvider::setCurrent(&provider);
        Member chef;
        chef.id = u"chef-1"_s;
        provider.setMember(chef);
        Utils::setAppMode(AppMode::chef);
        ChefHub chefHub;
        ChefHub::setCurrent(&chefHub);
        DeviceHub deviceHub;
        ThemeChanger theme;

        // Declared after the hubs and the theme, so it is destroyed before them. The layout makes
        // it the parent of the ChefWidget, which was given references to those objects.
        QWidget window;
        window.resize(1280, 800);
        utils::setRootWindow(&window);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *screen = new ChefWidget(chefHub, deviceHub, theme);
        column->addWidget(screen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE_WITH_TIMEOUT(screen->grid()->orders().size(), 100, 20000);
        // The rounds below send events over this connection, so it has to stand before the first
        // one goes out.
        QTRY_COMPARE(chefHub.stateName(), u"Connected"_s);
        QScrollBar *bar = screen->pull()->verticalScrollBar();
        // Cards are built as the view reaches them and the maximum can grow with them, so the jump
        // to the end is repeated. The limit of 200 steps stops a grid that never fills, and the
        // count check then fails.
        for (int step = 0; step < 200 && screen->grid()->cards().size() < 100; ++step) {
            QCoreApplication::processEvents();
            bar->setValue(bar->maximum());
        }
        QCOMPARE(screen->grid()->cards().size(), 100);

        QList<qint64> times;
        QList<qint64> screenShares;
        qint64 listReplaced = 0;
        QElapsedTimer clock;
        // Notes when the list was replaced, on the same clock that later gives the total, so the
        // two readings can be subtracted.
        connect(&chefHub, &ChefHub::ordersChanged, this, [&] { listReplaced = clock.nsecsElapsed(); });
        for (int round = 0; round < 30; ++round) {
            // Even rounds add order 100, odd rounds take it away again.
            const bool adding = round % 2 == 0;
            const QJsonArray rows = adding ? benchRows(101) : benchRows(100);
            // benchRow numbers orders from 1000, so order 100 carries "1100".
            const QString newNo = QString::number(1100);
            // Started after the rows are built but before eventData, so the total includes packing
            // the event.
            clock.start();
            hub.sendToAll(u"chefHub"_s, u"OnOrderChanged"_s,
                          QJsonArray{kelmtest::FakeHub::eventData(rows)});
            // Removal is not timed. Waiting for the card to vanish makes the next adding round
            // start from 100 cards again.
            if (!adding) {
                QTRY_VERIFY(!screen->grid()->cardFor(newNo));
                continue;
            }
            // Woken by each event, without the test library's 10 ms naps between polls.
            const auto laidOut = [&] {
                // Finding the card is not enough: a new child widget sits at y 0, with a valid
                // default size, until a layout places it. The added order comes after a hundred
                // others, so its place is further down.
                const ChefOrderWidget *card = screen->grid()->cardFor(newNo);
                return card && card->geometry().isValid() && card->y() > 0;
            };
            // Gives up after five seconds, and the check after the loop then fails instead of
            // hanging.
            while (!laidOut() && clock.elapsed() < 5000) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            }
            QVERIFY(laidOut());
            times.append(clock.nsecsElapsed());
            // With the list replaced at 12 ms and the card laid out at 30 ms, the screen's share
            // is 18 ms.
            screenShares.append(times.last() - listReplaced);
            bar->setValue(bar->maximum());
        }
        // Fifteen of the thirty rounds add an order, so after sorting, index 7 is the median and
        // the last entry the maximum.
        std::sort(times.begin(), times.end());
        std::sort(screenShares.begin(), screenShares.end());
        qInfo().noquote() << u"hub event sent -> new card laid out (100 shown, %1 rounds): median %2, max %3; "
                             "of which list replaced -> card laid out: median %4, max %5"_s
                                 .arg(times.size())
                                 .arg(benchMs(times.at(times.size() / 2)))
                                 .arg(benchMs(times.last()))
                                 .arg(benchMs(screenShares.at(screenShares.size() / 2)))
                                 .arg(benchMs(screenShares.last()));
        // The budget leaves out the network: here the peer's own encoding and both ends of the
        // TLS hop share this thread, so the screen's share is what is held to it.
        QVERIFY2(screenShares.at(screenShares.size() / 2) < 50'000'000, "over the 50 ms budget");
        // The registered objects are locals of this function, so the global pointers are cleared
        // before they go out of scope.
        ChefHub::setCurrent(nullptr);
        DataProvider::setCurrent(nullptr);
        utils::setRootWindow(nullptr);
    }

    void buildAndScroll200Cards()
    {
        loadFonts();
        QWidget window;
        window.resize(1280, 800);
        utils::setRootWindow(&window);
        auto *column = new QVBoxLayout(&window);
        // The refresh action finishes at once, so pulling loads nothing and the model is the
        // grid's one source of orders.
        auto *area = new PullToRefresh([]() -> QCoro::Task<void> { co_return; });
        column->addWidget(area);
        DeviceHub deviceHub;
        ChefOrdersModel model;
        auto *grid = new ChefOrderGrid(area, &model, deviceHub, [] {});
        area->setWidget(grid);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MyResult answer = MyResult::success();
        answer.data = benchRows(200);
        // A failed fold becomes an empty list, which the size check below reports.
        const QList<ChefOrder> orders = dataToChefOrders(answer).valueOr({});
        QCOMPARE(orders.size(), 200);

        QElapsedTimer clock;
        clock.start();
        // The window is already exposed, so this measures the reset and one pass of events, not
        // the opening of the window.
        model.reset(orders);
        QCoreApplication::processEvents();
        const qint64 shown = clock.nsecsElapsed();
        const qsizetype built = grid->cards().size();
        QScrollBar *bar = area->verticalScrollBar();
        clock.restart();
        int steps = 0;
        // Small steps let cards be built gradually, as in a real scroll. The cap of 2000 steps, at
        // most 80,000 px, ends the loop if some cards never appear.
        while (grid->cards().size() < 200 && steps < 2000) {
            bar->setValue(bar->value() + 40);
            QCoreApplication::processEvents();
            ++steps;
        }
        const qint64 scrolled = clock.nsecsElapsed();
        QCOMPARE(grid->cards().size(), 200);
        // If the first view already built all the cards, steps is 0, and std::max keeps the
        // per-step division valid.
        qInfo().noquote() << u"200 orders: first view %1 with %2 cards built; %3 scroll steps of 40 px "
                             "building the rest: %4 (%5 per step)"_s
                                 .arg(benchMs(shown))
                                 .arg(built)
                                 .arg(steps)
                                 .arg(benchMs(scrolled))
                                 .arg(benchMs(scrolled / std::max(steps, 1)));
        utils::setRootWindow(nullptr);
    }
};

QTEST_MAIN(BenchKitchenUpdate)
#include "kitchenUpdate.moc"
