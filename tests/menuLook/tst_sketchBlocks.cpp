// The template drawings' layout: the drawn gap and corner radius at both scales, the derived
// block widths and where the blocks land inside the frame; and the tile's tap, long press and
// enlarged copy.

#include "core/metrics.h"
#include "core/navigator.h"
#include "kit/kitTestSupport.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/menuSettings/sketches/sketchBlocks.h"
#include "widgets/menuSettings/sketches/sketchTile.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets QTest::addColumn and QFETCH carry a SketchKind. The macro has to stand outside any
// namespace, hence its place above the unnamed one.
Q_DECLARE_METATYPE(SketchKind)

namespace {

// Sets just the fields the size rules depend on; index, selection and background keep their
// defaults unless a test sets them.
SketchMetrics metrics(double width, double radius, double padding, bool thumbnail)
{
    SketchMetrics m;
    m.width = width;
    m.radius = radius;
    m.padding = padding;
    m.isThumbnail = thumbnail;
    return m;
}

}  // namespace

// Most checks call the layout functions with plain numbers and need no window. The last two tests
// put a real SketchTile on a page to check its mouse handling.
class TestSketchBlocks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawnSizes_data()
    {
        QTest::addColumn<SketchKind>("kind");
        QTest::addColumn<double>("padding");
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("thumbnail");
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("corner");
        QTest::addColumn<double>("button");

        const auto grid = SketchKind::categoryCubeIcon4;
        const auto card = SketchKind::product;
        // A thumbnail draws gap and corner at a third: 12 / 3 = 4.
        QTest::newRow("thumbnail 12") << grid << 12.0 << 12.0 << true << 4.0 << 4.0 << 4.0;
        // The enlarged copy divides gap and corner by 1.2, so 12 becomes 10, while the button
        // radius keeps the full 12.
        QTest::newRow("enlarged 12") << grid << 12.0 << 12.0 << false << 10.0 << 10.0 << 12.0;
        QTest::newRow("group gap 0") << grid << 0.0 << 0.0 << true << 0.0 << 0.0 << 0.0;
        // A product card's gap of 0 is drawn as 0.7 at both scales, so neighbouring cards stay
        // apart. The radius follows the usual rule: 6 / 3 = 2 here, 6 / 1.2 = 5 enlarged.
        QTest::newRow("card gap 0 thumbnail") << card << 0.0 << 6.0 << true << 0.7 << 2.0 << 2.0;
        QTest::newRow("card gap 0 enlarged") << card << 0.0 << 6.0 << false << 0.7 << 5.0 << 6.0;
        QTest::newRow("card gap 12") << card << 12.0 << 12.0 << false << 10.0 << 10.0 << 12.0;
        // The dynamic drawing does not get the 0.7; its gap of 0 stays 0.
        QTest::newRow("dynamic gap 0") << SketchKind::productDynamic << 0.0 << 0.0 << true << 0.0
                                       << 0.0 << 0.0;
    }
    void drawnSizes()
    {
        QFETCH(SketchKind, kind);
        QFETCH(double, padding);
        QFETCH(double, radius);
        QFETCH(bool, thumbnail);
        QFETCH(double, gap);
        QFETCH(double, corner);
        QFETCH(double, button);
        const SketchMetrics m = metrics(200, radius, padding, thumbnail);
        QCOMPARE(sketch::gap(kind, m), gap);
        QCOMPARE(sketch::blockRadius(m), corner);
        QCOMPARE(sketch::buttonRadius(m), button);
        const SketchLayout layout = sketchBlocks(kind, m);
        QVERIFY(!layout.blocks.isEmpty());
        // The first block sits one gap inside the frame and carries the drawn corner.
        QCOMPARE(layout.blocks.first().rect.topLeft(), layout.frame.topLeft() + QPointF(gap, gap));
        QCOMPARE(layout.blocks.first().radius, corner);
    }

    // The frame is 0.4w wide, and n blocks in a row share what is left after n + 1 gaps.
    void itemWidths_data()
    {
        QTest::addColumn<SketchKind>("kind");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("padding");
        QTest::addColumn<double>("expected");
        // g = 12 / 3 = 4 at w = 276 (a 600-wide screen's tile): 0.4w = 110.4
        QTest::newRow("cube icon 4") << SketchKind::categoryCubeIcon4 << 276.0 << 12.0
                                     << (110.4 - 20) / 4;
        // Two blocks leave three gaps of 4: (110.4 - 12) / 2 = 49.2. Four blocks leave five gaps,
        // hence the 20 in the row above.
        QTest::newRow("rect 2") << SketchKind::categoryRect2 << 276.0 << 12.0 << (110.4 - 12) / 2;
        // A single block across has a gap on either side, so 8 is taken off.
        QTest::newRow("dynamic") << SketchKind::productDynamic << 276.0 << 12.0 << 110.4 - 8;
        QTest::newRow("rect 2 no gap") << SketchKind::categoryRect2 << 100.0 << 0.0 << 20.0;
    }
    void itemWidths()
    {
        QFETCH(SketchKind, kind);
        QFETCH(double, width);
        QFETCH(double, padding);
        QFETCH(double, expected);
        const SketchMetrics m = metrics(width, 0, padding, true);
        QCOMPARE(sketch::itemWidth(kind, m), expected);
        // The layout must use the same derived width, or drawing and helper would drift apart.
        QCOMPARE(sketchBlocks(kind, m).blocks.first().rect.width(), expected);
    }

    // count is the number of blocks laid out, including those that lie past the frame until
    // scrolled to.
    void blocksOfEachDrawing_data()
    {
        QTest::addColumn<SketchKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("rect 2") << SketchKind::categoryRect2 << 6 << false;
        QTest::newRow("horizontal rect") << SketchKind::categoryHorizontalRect << 6 << true;
        QTest::newRow("cube icon 4") << SketchKind::categoryCubeIcon4 << 8 << false;
        QTest::newRow("horizontal rect icon") << SketchKind::categoryHorizontalRectIcon << 6 << true;
        QTest::newRow("fixed fab") << SketchKind::categoryFixedFab << 1 << false;
        QTest::newRow("floating") << SketchKind::categoryFloating << 1 << false;
        QTest::newRow("product 2 x 20") << SketchKind::product << 20 << false;
        QTest::newRow("dynamic") << SketchKind::productDynamic << 14 << false;
    }
    void blocksOfEachDrawing()
    {
        QFETCH(SketchKind, kind);
        QFETCH(int, count);
        QFETCH(bool, horizontal);
        const SketchLayout layout = sketchBlocks(kind, metrics(300, 12, 12, true));
        QCOMPARE(layout.blocks.size(), count);
        QCOMPARE(layout.scroll == Qt::Horizontal, horizontal);
        // At w = 300 the frame is 0.4w by 0.8w, 120 by 240, centred in a 300 square: (300 - 120) /
        // 2 = 90 and (300 - 240) / 2 = 30.
        QCOMPARE(layout.frame, QRectF(90, 30, 120, 240));
        for (const SketchBlock &block : layout.blocks) {
            // Blocks start inside the frame on the cross axis; scrolled ones may run past it.
            QVERIFY2(block.rect.left() >= layout.frame.left() - 1e-9, qPrintable(u"%1"_s.arg(block.rect.left())));
            QVERIFY(block.rect.top() >= layout.frame.top() - 1e-9);
            // Just the axis that does not scroll is bounded at its far end: the bottom for
            // horizontal drawings, the right side for the others.
            if (horizontal)
                QVERIFY(block.rect.bottom() <= layout.frame.bottom());
            else
                QVERIFY(block.rect.right() <= layout.frame.right() + 1e-9);
        }
    }

    void rowsFollowTheGap()
    {
        // Two cards a row, ratio 1, gap 4 in a 120-wide frame: cards of 54, the third one row down.
        SketchMetrics m = metrics(300, 0, 12, true);
        const SketchLayout layout = sketchBlocks(SketchKind::product, m);
        // (120 - 3 * 4) / 2 = 54, and the first card starts one gap inside the frame: 90 + 4 and
        // 30 + 4.
        QCOMPARE(layout.blocks.at(0).rect, QRectF(94, 34, 54, 54));
        QCOMPARE(layout.blocks.at(1).rect.left(), 94 + 54 + 4.0);
        QCOMPARE(layout.blocks.at(2).rect.top(), 34 + 54 + 4.0);
        QVERIFY(layout.extent > layout.frame.height());  // ten rows scroll
        // The horizontal bars: widths 0.4w over 6, 3, 4, 7, 5, 2.
        const SketchLayout bars = sketchBlocks(SketchKind::categoryHorizontalRect, m);
        // 120 / 3 = 40 for the second bar and 120 / 2 = 60 for the last.
        QCOMPARE(bars.blocks.at(1).rect.width(), 40.0);
        QCOMPARE(bars.blocks.at(5).rect.width(), 60.0);
        QCOMPARE(bars.blocks.at(0).rect.height(), 20.0);
        // The floating button: 0.04w from the right, a sixth of the frame from the bottom.
        const SketchBlock fab = sketchBlocks(SketchKind::categoryFloating, m).blocks.first();
        // The frame ends at x 210 and y 270. 0.04 * 300 = 12 is both the right margin and the
        // button's size, and 240 / 6 = 40 is the bottom margin, so its corner is at (186, 218).
        QCOMPARE(fab.rect, QRectF(210 - 12 - 12, 270 - 40 - 12, 12, 12));
        const SketchBlock fixed = sketchBlocks(SketchKind::categoryFixedFab, m).blocks.first();
        QCOMPARE(fixed.rect.topLeft(), QPointF(90, 70));
        // The fixed button touches the frame's left edge at x 90, so its corners on that side stay
        // square.
        QVERIFY(!fixed.roundLeft);
    }

    void enlargedCopy()
    {
        SketchMetrics m = metrics(276, 12, 12, true);
        m.isSelected = true;
        // A background that differs from the grey of the copy, so the replacement below can be
        // seen.
        m.backgroundColor = Qt::transparent;
        const SketchMetrics big = sketch::enlarged(m, 600);
        // 1.5 * 600 = 900, taken from the screen width and not from the thumbnail's 276. The
        // padding stays 12; the scale is applied when drawing.
        QCOMPARE(big.width, 900.0);
        QVERIFY(!big.isSelected);
        QVERIFY(!big.isThumbnail);
        QCOMPARE(*big.backgroundColor, sketch::tileGrey);
        QCOMPARE(big.padding, 12.0);
    }

    void tapLongPressAndCopy()
    {
        kittest::Window world;
        QVERIFY(world.exposed);
        QList<int> taps;
        SketchMetrics m = metrics(200, 12, 12, true);
        m.index = 3;
        m.isSelected = true;
        auto *page = new QWidget;
        auto *tile = new SketchTile(SketchKind::product, m, [&](int i) { taps << i; }, page);
        kittest::watch(world.navigator->push(page));
        QTRY_VERIFY_WITH_TIMEOUT(tile->isVisible(), kelmtest::peerTimeout);
        // The spoken number counts from 1, so index 3 is template 4.
        QCOMPARE(tile->accessibleName(), u"template 4, selected"_s);
        QVERIFY(kelmtest::tap(tile, QPoint(100, 100)));
        QCOMPARE(taps, QList<int>{3});

        // A long press opens the enlarged copy and is not a tap.
        const int depth = world.navigator->depth();
        // Holds the button until the navigator is one page deeper, so the test does not depend on
        // an exact press time.
        QVERIFY(kelmtest::longPress(tile, [&] { return world.navigator->depth() == depth + 1; }, QPoint(100, 100)));
        QCOMPARE(taps.size(), 1);
        auto *copy = world.navigator->top()->findChild<SketchTile *>();
        QVERIFY(copy);
        QVERIFY(!copy->metrics().isThumbnail);
        QVERIFY(!copy->metrics().isSelected);
        QCOMPARE(copy->metrics().width, 1.5 * utils::screenMaxWidth());
        QCOMPARE(copy->accessibleName(), u"template 4"_s);

        // The copy ignores taps and opens nothing on a long press.
        QVERIFY(kelmtest::tap(copy));
        // Nothing is expected to happen here, so there is no condition to wait for; the press is
        // held 150 ms past the limit instead.
        QVERIFY(kelmtest::longPress(copy, SketchTile::longPressMs + 150));
        QCOMPARE(taps.size(), 1);
        QCOMPARE(world.navigator->depth(), depth + 1);
    }

    // A press that moves becomes a scroll and must not count as a choice on release. At width 200
    // the ten rows of cards are taller than the frame, so there is something to scroll.
    void dragScrollsWithoutTap()
    {
        kittest::Window world;
        QVERIFY(world.exposed);
        QList<int> taps;
        auto *page = new QWidget;
        auto *tile = new SketchTile(SketchKind::product, metrics(200, 0, 12, true),
                                    [&](int i) { taps << i; }, page);
        kittest::watch(world.navigator->push(page));
        QTRY_VERIFY_WITH_TIMEOUT(tile->isVisible(), kelmtest::peerTimeout);
        QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(100, 150));
        QTest::mouseMove(tile, QPoint(100, 120));
        QTest::mouseMove(tile, QPoint(100, 60));
        QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(100, 60));
        // Moving up from y 150 to 60 brings later rows into view, which makes the offset positive.
        QVERIFY(tile->scrollOffset() > 0);
        QVERIFY(taps.isEmpty());
    }
};

KELM_TEST(TestSketchBlocks)
#include "tst_sketchBlocks.moc"
