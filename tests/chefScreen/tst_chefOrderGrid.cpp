// The kitchen grid: columns from the window's width, cards built only as they come into view,
// and a hub message that changes one order building that order's card alone.

#include "chefScreenWorld.h"

#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "models/chefOrder.h"
#include "providers/chefHub.h"
#include "support/kitchenRows.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"
#include "support/widgetCensus.h"
#include "widgets/chef/chefOrderGrid.h"
#include "widgets/chef/chefOrderWidget.h"
#include "widgets/chef/chefOrdersModel.h"
#include "widgets/chef/chefWidget.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using chefScreenTest::ChefScreenWorld;

namespace {

// Passes the rows through the same parser as a back office answer, so the grid gets real ChefOrder
// records numbered G1, G2 and so on. If parsing fails the list is empty, and the checks that wait
// for cards fail.
QList<ChefOrder> gridOrders(int count)
{
    MyResult rows = MyResult::success();
    rows.data = chefScreenTest::orderRows(count, u"G"_s);
    return dataToChefOrders(rows).valueOr({});
}

}  // namespace

// The first two tests feed a ChefOrdersModel of their own to a bare grid in a scroll area, so only
// layout and lazy building are at work. The last one goes through the whole kitchen screen,
// because it follows a hub message down to single cards.
class TestChefOrderGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnsFollowTheWindow_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cardWidth");
        // Margins and gaps are 8 wide: 4 cards of 310 and 5 spaces of 8 make 1280. In the narrow
        // case one card of 264 and 2 spaces make 280.
        QTest::newRow("1280") << 1280 << 4 << 310;
        // Narrower than one column still shows one.
        QTest::newRow("280") << 280 << 1 << 264;
    }

    void columnsFollowTheWindow()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, columns);
        QFETCH(int, cardWidth);
        ChefScreenWorld world(QSize(windowWidth, 800));
        QVERIFY(world.ready());
        auto *area = new QScrollArea;
        ChefOrdersModel model;
        auto *grid = new ChefOrderGrid(area, &model, *world.deviceHub, [] {});
        area->setWidget(grid);
        world.navigator->replaceAll(area);
        // Six orders are more than the four columns of the wide case, so every column gets a card
        // and the set of left edges gives the number of columns.
        model.reset(gridOrders(6));
        QTRY_VERIFY_WITH_TIMEOUT(!grid->cards().isEmpty(), kelmtest::peerTimeout);
        QCoreApplication::processEvents();

        QSet<int> lefts;
        for (const ChefOrderWidget *card : grid->cards()) {
            lefts.insert(card->x());
            QCOMPARE(card->width(), cardWidth);
            QVERIFY(card->y() >= 8);
        }
        QCOMPARE(lefts.size(), columns);
        QVERIFY(lefts.contains(8));
        // The left edge of the last column. For 1280 it is 8 + 3 × 318 = 962, and 962 + 310 leaves
        // the right margin of 8.
        QVERIFY(lefts.contains(8 + (columns - 1) * (cardWidth + 8)));
        // Each card goes to the shortest column: with cards of one height, the one after a full
        // row goes under the first.
        model.reset(gridOrders(columns + 1));
        QCoreApplication::processEvents();
        const ChefOrderWidget *first = grid->cards().first();
        const ChefOrderWidget *last = grid->cards().last();
        QCOMPARE(last->x(), first->x());
        QCOMPARE(last->y(), first->y() + first->height() + 8);
    }

    void builtAsTheyComeIntoView()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        // The refresh action ends at once, since only the scrolling of this area matters here.
        auto *area = new PullToRefresh([]() -> QCoro::Task<void> { co_return; });
        ChefOrdersModel model;
        auto *grid = new ChefOrderGrid(area, &model, *world.deviceHub, [] {});
        area->setWidget(grid);
        world.navigator->replaceAll(area);
        model.reset(gridOrders(200));
        QCoreApplication::processEvents();
        const qsizetype first = grid->cards().size();
        QVERIFY(first > 0);
        // The bound is loose on purpose: it has to tell a grid that builds what is in view from
        // one that builds all 200 cards at once, whatever the exact height of a card.
        QVERIFY2(first < 60, qPrintable(QString::number(first)));

        QScrollBar *bar = area->verticalScrollBar();
        // Going to the end once is not enough: the maximum grows as more cards are built, so each
        // step handles the pending events and then scrolls to the new end. The limit of 500 steps
        // keeps a grid that stops building from hanging the test.
        for (int step = 0; step < 500 && grid->cards().size() < 200; ++step) {
            QCoreApplication::processEvents();
            bar->setValue(bar->maximum());
        }
        QCOMPARE(grid->cards().size(), 200);
        QCOMPARE(grid->cardFor(u"G200"_s), grid->cards().last());
    }

    void hubMessageRebuildsTheChangedCardsOnly()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        world.paidOrders(3);
        ChefWidget *screen = world.open();
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->grid()->cards().size(), 3, kelmtest::peerTimeout);
        // Kept to compare addresses: the same pointer at the same place means the card was left
        // alone. These pointers are not followed later, as a replaced card may be gone by then.
        const QList<ChefOrderWidget *> before = screen->grid()->cards();

        QJsonArray rows = chefScreenTest::orderRows(4);
        // P2 gained a line: its card is built again.
        rows.append(kitchenTest::orderRow(u"P2"_s, u"P2-extra"_s, {{u"dayNo"_s, 2}}));
        // Taken after the first three cards exist and before the message, so it counts just the
        // widgets which the message causes to be made.
        const kelmtest::WidgetCensus census(screen->window());
        world.fakeHub->sendToAll(u"chefHub"_s, u"OnOrderChanged"_s, QJsonArray{kelmtest::FakeHub::eventData(rows)});
        QTRY_COMPARE_WITH_TIMEOUT(screen->grid()->cards().size(), 4, kelmtest::peerTimeout);
        QCoreApplication::processEvents();
        const QList<ChefOrderWidget *> after = screen->grid()->cards();
        QCOMPARE(after.at(0), before.at(0));
        QVERIFY(after.at(1) != before.at(1));
        QCOMPARE(after.at(2), before.at(2));
        QVERIFY(!before.contains(after.at(3)));
        // Nothing else of the screen was made again: not its bar, its state view or its grid.
        QStringList newCards;
        for (const QWidget *card : {after.at(1), after.at(3)}) {
            newCards.append(QString::fromLatin1(card->metaObject()->className()));
            for (const QWidget *part : card->findChildren<QWidget *>()) {
                newCards.append(QString::fromLatin1(part->metaObject()->className()));
            }
        }
        // The names were gathered card by card, so they are sorted to make the comparison
        // independent of the order in which the widgets were built.
        newCards.sort();
        QCOMPARE(census.made(), newCards);
    }
};

KELM_TEST(TestChefOrderGrid)
#include "tst_chefOrderGrid.moc"
