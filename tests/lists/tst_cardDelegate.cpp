// Painted cards in a list view: one size for every card, each painted from its row, read by a
// screen reader as list items named by their rows, and a tap reported as the card and its part.

#include "components/lists/cardDelegate.h"
#include "listRecords.h"
#include "support/accessibleLookup.h"
#include "support/testRegistry.h"

#include <QAbstractItemModelTester>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using listTest::ItemsModel;
using listTest::items;

namespace {

const QSize itemCardSize(120, 80);

// A card with a round "minus" button in its top-right corner (part 1).
class ItemCard : public CardDelegate {
public:
    ItemCard() : CardDelegate(itemCardSize) {}

    // Mutable because paintCard is const and still has to record each call.
    mutable QStringList painted;  // the names of the cards painted, in order

    // Shared by the hit test and by the test's own aiming, so both agree on the box. For a card
    // 120 wide at the origin it spans 90 to 120 across and 0 to 30 down.
    static QRectF minusBox(const QRectF &card) { return {card.right() - 30, card.top(), 30, 30}; }

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override
    {
        painted.append(index.data().toString());
        painter.fillRect(card, Qt::white);
        painter.drawText(card, index.data().toString());
    }
    int partAt(const QPointF &pos, const QRectF &card, const QModelIndex &) const override
    {
        return minusBox(card).contains(pos) ? 1 : wholeCard;
    }
};

// The model is declared before the view, so the view is destroyed first and never outlives the
// model it shows.
struct ShownCards {
    ShownCards()
    {
        model.reset(items({u"a:1"_s, u"b:2:Bee, two"_s, u"c:3"_s}));
        card = new ItemCard;
        view.reset(new CardListView(card));
        view->setModel(&model);
        // Three cards of 120 by 80 need 360 across or 240 down, so either way they fit without
        // scrolling, spacing aside.
        view->resize(400, 300);
        view->show();
    }

    QPoint centreOf(int row) const { return view->visualRect(model.index(row)).center(); }

    ItemsModel model;
    ItemCard *card = nullptr;
    std::unique_ptr<CardListView> view;
};

}  // namespace

class TestCardDelegate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cardsShareOneSizeAndPaintTheirRows()
    {
        ShownCards shown;
        QAbstractItemModelTester tester(&shown.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(QTest::qWaitForWindowExposed(shown.view.get()));
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(shown.view->visualRect(shown.model.index(row)).size(), itemCardSize);
        }
        // Painting comes through the event loop, so the check retries. The names are in capitals
        // because the display role gives the id that way.
        QTRY_VERIFY(shown.card->painted.contains(u"C"_s));
        // Forgets the first paints, so that what is recorded next comes from the update alone.
        shown.card->painted.clear();
        shown.model.update(items({u"b:5"_s}));
        QTRY_VERIFY(!shown.card->painted.isEmpty());
        QVERIFY(shown.card->painted.contains(u"B"_s));
        // Only b changed, so a repaint of A would mean the update had reached beyond its own row.
        QVERIFY(!shown.card->painted.contains(u"A"_s));
        shown.card->setCardSize(QSize(60, 40));
        QTRY_COMPARE(shown.view->visualRect(shown.model.index(2)).size(), QSize(60, 40));
    }

    void screenReadersReadTheRows()
    {
        ShownCards shown;
        QVERIFY(QTest::qWaitForWindowExposed(shown.view.get()));
        const QStringList names = kelmtest::accessibleNames(shown.view.get(), QAccessible::ListItem);
        // Only b has a spoken text, which replaces its name; the others are read by their display
        // names.
        QCOMPARE(names, (QStringList{u"A"_s, u"Bee, two"_s, u"C"_s}));
        QCOMPARE(QAccessible::queryAccessibleInterface(shown.view.get())->role(), QAccessible::List);
    }

    void tapsNameTheCardAndItsPart_data()
    {
        QTest::addColumn<int>("pressedRow");
        QTest::addColumn<bool>("pressedOnMinus");
        QTest::addColumn<int>("releasedRow");
        QTest::addColumn<bool>("releasedOnMinus");
        QTest::addColumn<QString>("tapped");  // "row/part", or empty
        QTest::newRow("the card") << 1 << false << 1 << false << u"1/0"_s;
        QTest::newRow("its minus") << 2 << true << 2 << true << u"2/1"_s;
        // Press and release must hit the same part of the same card: part 1 followed by the whole
        // card reports nothing, and neither does row 0 followed by row 1.
        QTest::newRow("slid off the minus") << 2 << true << 2 << false << QString();
        QTest::newRow("slid to another card") << 0 << false << 1 << false << QString();
    }

    void tapsNameTheCardAndItsPart()
    {
        QFETCH(int, pressedRow);
        QFETCH(bool, pressedOnMinus);
        QFETCH(int, releasedRow);
        QFETCH(bool, releasedOnMinus);
        QFETCH(QString, tapped);
        ShownCards shown;
        QVERIFY(QTest::qWaitForWindowExposed(shown.view.get()));
        QSignalSpy taps(shown.card, &CardDelegate::tapped);
        // Points are in viewport coordinates, as visualRect gives them. Off the minus, the point
        // lies 20 left of and 10 below the centre: (39, 49) for a 120 by 80 card at the origin,
        // well clear of the box that starts at 90.
        const auto at = [&](int row, bool minus) {
            const QRect card = shown.view->visualRect(shown.model.index(row));
            return minus ? ItemCard::minusBox(card).center().toPoint() : card.center() - QPoint(20, -10);
        };
        // Press and release are sent separately because a single click could not end at another
        // place than it began.
        QTest::mousePress(shown.view->viewport(), Qt::LeftButton, {}, at(pressedRow, pressedOnMinus));
        QTest::mouseRelease(shown.view->viewport(), Qt::LeftButton, {}, at(releasedRow, releasedOnMinus));
        if (tapped.isEmpty()) {
            QCOMPARE(taps.count(), 0);
            return;
        }
        QCOMPARE(taps.count(), 1);
        const auto card = taps.first().at(0).value<QModelIndex>();
        // The signal carries the card's index first and the part second, joined here as in the
        // data rows: row 2 with part 1 gives "2/1".
        QCOMPARE(u"%1/%2"_s.arg(card.row()).arg(taps.first().at(1).toInt()), tapped);
    }
};

KELM_TEST(TestCardDelegate)
#include "tst_cardDelegate.moc"
