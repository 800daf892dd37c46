// Putting cards in order by press, hold and drag: the held card lifts, the rows move in the
// model where it is dropped, and a short press is still a tap.

#include "components/lists/reorderableCardList.h"
#include "listRecords.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QAbstractItemModelTester>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using listTest::ItemsModel;
using listTest::items;

namespace {

// Draws nothing but the row's name. The height of 64 given here is the row height that the
// scrolling case counts with.
class RowCard : public CardDelegate {
public:
    RowCard() : CardDelegate(QSize(100, 64)) {}

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override
    {
        painter.drawText(card, index.data().toString());
    }
};

// A shown list of four cards over its own model. The model is declared before the list so that it
// is destroyed after it; the other way round the list would outlive the model it shows.
struct Rows {
    Rows()
    {
        model.reset(items({u"a:1"_s, u"b:2"_s, u"c:3"_s, u"d:4"_s}));
        list.reset(new ReorderableCardList(new RowCard));
        // Short, so that the cases that lift a card do not wait long; the short press cases set a
        // much longer one.
        list->setHoldInterval(50);
        list->setModel(&model);
        list->resize(300, 400);
        list->show();
    }

    // The point is in the viewport's coordinates, which is where the mouse events are sent: an
    // item view takes its mouse input there, not on its outer frame.
    QPoint centreOf(int row) const { return list->visualRect(model.index(row)).center(); }
    QWidget *viewport() const { return list->viewport(); }

    ItemsModel model;
    std::unique_ptr<ReorderableCardList> list;
};

}  // namespace

class TestReorderableCardList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dragMovesTheRow_data()
    {
        // "to" is the row the card ends on, counted in the final order: from 0 to 2 turns A B C D
        // into B C A D.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first below the third") << 0 << 2 << QStringList{u"B"_s, u"C"_s, u"A"_s, u"D"_s};
        QTest::newRow("last to the top") << 3 << 0 << QStringList{u"D"_s, u"A"_s, u"B"_s, u"C"_s};
        QTest::newRow("one down") << 1 << 2 << QStringList{u"A"_s, u"C"_s, u"B"_s, u"D"_s};
        QTest::newRow("dropped where it was") << 2 << 2 << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    }

    void dragMovesTheRow()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, after);
        Rows rows;
        QAbstractItemModelTester tester(&rows.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The card positions used for the mouse are read only once the window is shown.
        QVERIFY(QTest::qWaitForWindowExposed(rows.list.get()));
        QSignalSpy moved(rows.list.get(), &ReorderableCardList::rowMoved);
        QSignalSpy taps(rows.list->cards(), &CardDelegate::tapped);

        // The button stays down while the hold runs out. The move may come only after the lift,
        // since a press that slides before it counts as a scroll.
        QTest::mousePress(rows.viewport(), Qt::LeftButton, {}, rows.centreOf(from));
        QTRY_COMPARE_WITH_TIMEOUT(rows.list->liftedRow(), from, kelmtest::peerTimeout);
        QTest::mouseMove(rows.viewport(), rows.centreOf(to));
        QTest::mouseRelease(rows.viewport(), Qt::LeftButton, {}, rows.centreOf(to));

        QCOMPARE(rows.list->liftedRow(), -1);
        QStringList shown;
        for (int row = 0; row < rows.model.rowCount(); ++row) {
            shown.append(rows.model.index(row).data().toString());
            // The ids must be found at their new rows too, not only the names shown in the new
            // order.
            QCOMPARE(rows.model.rowOf(rows.model.record(row).id), row);
        }
        QCOMPARE(shown, after);
        // A card dropped on its own row is no move, so nothing is told.
        QCOMPARE(moved.count(), from == to ? 0 : 1);
        if (from != to) {
            QCOMPARE(moved.first(), (QVariantList{from, to}));
        }
        // The release that ends a drag must not also count as a tap on the card.
        QCOMPARE(taps.count(), 0);
    }

    // A press let go before the hold is a tap; a press that slides first is a scroll: neither
    // lifts a card.
    void shortPressesDoNotLift_data()
    {
        QTest::addColumn<bool>("slides");
        QTest::addColumn<int>("tapsHeard");
        QTest::newRow("a tap") << false << 1;
        QTest::newRow("a slide") << true << 0;
    }

    void shortPressesDoNotLift()
    {
        QFETCH(bool, slides);
        QFETCH(int, tapsHeard);
        Rows rows;
        // With the 50 ms of the fixture a slow machine could reach the hold between press and
        // release and lift the card. This hold is far longer than the press takes.
        rows.list->setHoldInterval(kelmtest::peerTimeout);
        QVERIFY(QTest::qWaitForWindowExposed(rows.list.get()));
        QSignalSpy moved(rows.list.get(), &ReorderableCardList::rowMoved);
        QSignalSpy taps(rows.list->cards(), &CardDelegate::tapped);
        QTest::mousePress(rows.viewport(), Qt::LeftButton, {}, rows.centreOf(1));
        // A tap lets go where it pressed; a slide leaves row 1 for row 3 before the release.
        const QPoint release = slides ? rows.centreOf(3) : rows.centreOf(1);
        if (slides) {
            QTest::mouseMove(rows.viewport(), release);
        }
        QTest::mouseRelease(rows.viewport(), Qt::LeftButton, {}, release);
        QCOMPARE(rows.list->liftedRow(), -1);
        QCOMPARE(moved.count(), 0);
        QCOMPARE(taps.count(), tapsHeard);
        QCOMPARE(rows.model.index(1).data().toString(), u"B"_s);
    }

    // A card held near the bottom edge of what is shown scrolls the rows along, the list's own
    // or those of the area it sits in, and is dropped further down than the eye could see.
    void aHeldCardScrollsNearTheEdge_data()
    {
        QTest::addColumn<bool>("inArea");
        QTest::newRow("the list scrolls") << false;
        QTest::newRow("the area around it scrolls") << true;
    }

    void aHeldCardScrollsNearTheEdge()
    {
        QFETCH(bool, inArea);
        QStringList specs;
        // Twenty cards of 64 are 1280 high, far more than the 200 that is shown, so there is room
        // to scroll.
        for (int i = 0; i < 20; ++i) {
            specs.append(u"r%1:%1"_s.arg(i));
        }
        ItemsModel model;
        model.reset(items(specs));
        // Made without a parent; both branches below hand it to the area, by setWidget or by
        // setParent, and the area deletes it. The model stands before the area, so it is still
        // there when the list goes.
        auto *list = new ReorderableCardList(new RowCard);
        list->setHoldInterval(20);
        list->setModel(&model);
        QScrollArea area;
        QAbstractScrollArea *scroller = list;
        if (inArea) {
            // Inside the area the list has its full height and no scroll bar of its own, so only
            // the area can scroll.
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->setFixedSize(300, 20 * 64);
            area.setWidget(list);
            scroller = &area;
        } else {
            // Here the area is merely the window: the list is a plain child 200 high and scrolls
            // its own rows.
            list->setParent(&area);
            list->setGeometry(0, 0, 300, 200);
        }
        area.resize(320, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QSignalSpy moved(list, &ReorderableCardList::rowMoved);

        const QPoint start = list->visualRect(model.index(0)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, start);
        QTRY_COMPARE_WITH_TIMEOUT(list->liftedRow(), 0, kelmtest::peerTimeout);
        // Eight pixels above the bottom of whichever widget scrolls, then mapped to the list,
        // which receives the events in both cases. When the list itself scrolls, both viewports
        // are the same and the mapping changes nothing.
        const QPoint nearBottom(start.x(), scroller->viewport()->height() - 8);
        const QPoint held = list->viewport()->mapFrom(scroller->viewport(), nearBottom);
        QTest::mouseMove(list->viewport(), held);
        // There was one mouse move and none follows: the scrolling has to go on while the pointer
        // rests. It must pass 192 pixels, three cards.
        QTRY_VERIFY_WITH_TIMEOUT(scroller->verticalScrollBar()->value() > 64 * 3, kelmtest::peerTimeout);
        // Mapped anew, because in the area the list has moved under the pointer. With the area
        // scrolled by 200, a point at 190 of its viewport is at 390 of the list; the earlier
        // position would drop the card too high.
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, list->viewport()->mapFrom(scroller->viewport(), nearBottom));
        QCOMPARE(moved.count(), 1);
        // Argument 1 is the row the card landed on. How far the scrolling got depends on timing,
        // so a lower bound is checked and not an exact row.
        QVERIFY2(moved.first().at(1).toInt() > 3, qPrintable(moved.first().at(1).toString()));
        QCOMPARE(list->liftedRow(), -1);
    }
};

KELM_TEST(TestReorderableCardList)
#include "tst_reorderableCardList.moc"
