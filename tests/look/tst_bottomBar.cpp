/*
 * Drives a bottom bar from the outside and checks its geometry, its presses and its colours. The
 * two helpers feed the cases: one picks the icons a bar is built from, the other turns an item's
 * margins into the point to press. The data functions hold the expected numbers, and the test of
 * the same name runs once for each row. Margins are compared twice, first from the static
 * calculation and then from the items of a real bar, so the two cannot drift apart. Every bar is
 * built afresh inside its test, so no selection or icon list carries over.
 */
#include "components/bottomBars/veltraneBottomBar/veltraneBottomBar.h"
#include "components/bottomBars/veltraneBottomBar/veltraneBottomBarItem.h"
#include "components/icons/icons.h"
#include "core/theme.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QGraphicsEffect>
#include <QTest>

namespace {

// mid() stops at the end of the list, so a count above five still gives five icons. A data row
// with six items would then fail on items.size().
QList<QChar> icons(int count)
{
    const QList<QChar> all = {Icons::home, Icons::store, Icons::report, Icons::notifications,
                              Icons::settings};
    return all.mid(0, count);
}

QPoint centreOf(const VeltraneBottomBarItem *item)
{
    // The margins are part of the item widget, so its middle is not the middle of the icon square.
    // With three items and a spacing of 12, the first has 12 on its left and 6 on its right, and
    // the point to press lies 12 plus half of itemSize from its left edge.
    const QMarginsF m = item->margin();
    return QPoint(qRound(m.left() + VeltraneBottomBarItem::itemSize / 2.0),
                  VeltraneBottomBarItem::itemSize / 2);
}

}  // namespace

class TestBottomBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemMargins_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("spacing");
        QTest::addColumn<QList<QMarginsF>>("expected");
        const auto m = [](qreal left, qreal right) { return QMarginsF(left, 0, right, 0); };
        // The outer sides take the whole spacing and the inner sides half of it, so two neighbours
        // add up to one spacing: 6 + 6 = 12.
        QTest::newRow("three, 12") << 3 << 12.0 << QList{m(12, 6), m(6, 6), m(6, 12)};
        QTest::newRow("three, 0: items touch") << 3 << 0.0 << QList{m(0, 0), m(0, 0), m(0, 0)};
        // A single item has no neighbour, yet it gets half the spacing on both sides and not the
        // whole 12 that an end of a longer bar gets.
        QTest::newRow("lone item") << 1 << 12.0 << QList{m(6, 6)};
        QTest::newRow("two, 4") << 2 << 4.0 << QList{m(4, 2), m(2, 4)};
        QTest::newRow("five, 4")
            << 5 << 4.0 << QList{m(4, 2), m(2, 2), m(2, 2), m(2, 2), m(2, 4)};
        // Half of 5 stays 2.5 here; rounding comes later, when the item becomes a widget of whole
        // pixels.
        QTest::newRow("odd spacing") << 2 << 5.0 << QList{m(5, 2.5), m(2.5, 5)};
    }

    // The margins, and the bar built from them: as wide as its items, neighbours s apart.
    void itemMargins()
    {
        QFETCH(int, count);
        QFETCH(qreal, spacing);
        QFETCH(QList<QMarginsF>, expected);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(VeltraneBottomBar::itemMargin(i, count, spacing), expected.at(i));
        }
        VeltraneBottomBar bar({.icons = icons(count), .itemSpacing = spacing});
        const QList<VeltraneBottomBarItem *> items = bar.items();
        QCOMPARE(items.size(), count);
        int width = 0;
        // Rounding is done per item and then summed, as the layout does it. For the row with
        // spacing 5, each item is itemSize + 7.5 wide and rounds up by 8, so the pair adds 16 to
        // the two squares, where rounding the total would add 15.
        for (int i = 0; i < count; ++i) {
            QCOMPARE(items.at(i)->margin(), expected.at(i));
            // Items take whole pixels.
            width += qRound(VeltraneBottomBarItem::itemSize + expected.at(i).left() +
                            expected.at(i).right());
        }
        QCOMPARE(bar.sizeHint(), QSize(width, VeltraneBottomBar::barHeight));
    }

    void taps_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<bool>("longPress");
        QTest::addColumn<int>("expectedTap");
        QTest::addColumn<int>("expectedLongPresses");
        QTest::newRow("tap on another item") << 0 << 2 << false << 2 << 0;
        QTest::newRow("tap on the selected item") << 1 << 1 << false << 1 << 0;
        // An expected tap of -1 means that onTap must not run: a long press may not end as a tap
        // when the finger lifts.
        QTest::newRow("long press on the selected item") << 0 << 0 << true << -1 << 1;
        QTest::newRow("long press on another item does nothing") << 0 << 1 << true << -1 << 0;
    }

    void taps()
    {
        QFETCH(int, selected);
        QFETCH(int, pressed);
        QFETCH(bool, longPress);
        QFETCH(int, expectedTap);
        QFETCH(int, expectedLongPresses);
        // Starts at -1 because 0 is a real item index. Both results are declared before the bar,
        // whose callbacks hold references to them.
        int tapped = -1;
        int longPresses = 0;
        // The threshold of 20 is well below the 60 handed to longPress further down, so the hold
        // outlasts it without slowing the test.
        VeltraneBottomBar bar({.selectedIndex = selected,
                               .icons = icons(3),
                               .onTap = [&](int index) { tapped = index; },
                               .onLongPress = [&] { ++longPresses; },
                               .itemSpacing = 12,
                               .longPressMs = 20});
        bar.show();
        VeltraneBottomBarItem *item = bar.items().at(pressed);
        if (longPress) {
            QVERIFY(kelmtest::longPress(item, 60, centreOf(item)));
        } else {
            QVERIFY(kelmtest::tap(item, centreOf(item)));
        }
        QCOMPARE(tapped, expectedTap);
        QCOMPARE(longPresses, expectedLongPresses);
    }

    void iconColours()
    {
        const QColor selectedColour(0x12, 0x34, 0x56);
        VeltraneBottomBar bar(
            {.selectedIndex = 1, .icons = icons(3), .selectedColor = selectedColour});
        QCOMPARE(bar.items().at(1)->iconColor(), selectedColour);
        QCOMPARE(bar.items().at(0)->iconColor(), QColor(0xB3, 0xB3, 0xB3));
        // Moving the selection has to recolour two items: the one that loses it returns to grey
        // and the one that gains it takes the selected colour.
        bar.setSelectedIndex(2);
        QCOMPARE(bar.items().at(1)->iconColor(), QColor(0xB3, 0xB3, 0xB3));
        QCOMPARE(bar.items().at(2)->iconColor(), selectedColour);
    }

    void emptyBarHasNoShadow()
    {
        VeltraneBottomBar bar({.icons = icons(3)});
        // The shadow is the widget's graphics effect, so a null effect means that no shadow is
        // drawn.
        QVERIFY(bar.graphicsEffect());
        bar.setIcons({});
        QVERIFY(!bar.graphicsEffect());
        QVERIFY(bar.items().isEmpty());
        QCOMPARE(bar.sizeHint().width(), 0);
    }

    void floatsAtTheBottomCentreOfItsPage_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::newRow("landscape") << QSize(1280, 800);
        QTest::newRow("portrait") << QSize(800, 1280);
    }

    void floatsAtTheBottomCentreOfItsPage()
    {
        QFETCH(QSize, page);
        QWidget host;
        host.resize(400, 400);
        auto *bar = new VeltraneBottomBar({.icons = icons(5), .itemSpacing = 4}, &host);
        host.show();
        // The page changes size after it is shown, so the bar has to follow its parent's resize
        // and not just place itself once.
        host.resize(page);
        // Only x is waited for. The check of y comes straight after, so the bar must set both
        // coordinates in the same step.
        QTRY_COMPARE_WITH_TIMEOUT(bar->x(), (page.width() - bar->width()) / 2, kelmtest::peerTimeout);
        QCOMPARE(bar->y() + bar->height(), page.height() - VeltraneBottomBar::bottomGap);
    }
};

KELM_TEST(TestBottomBar)
#include "tst_bottomBar.moc"
