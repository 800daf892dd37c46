// Which tile each template gets, how a staggered tile scales with the width it gets, and
// where the grid places tiles of several spans.

#include "core/fonts.h"
#include "widgets/menu/products/productGrid.h"
#include "widgets/menu/products/productStaggered.h"
#include "widgets/menu/products/templateTiles.h"
#include "widgets/menu/products/tileForModel.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Names the tile's class so that a failed comparison is readable. The first cast that matches
// wins, so a class derived from another in this list has to be tested before its base.
// `Product4x2` also carries its number of note lines, because two models share that class and
// differ in that number. An unknown class gives "?", which matches no row.
QString tileClassName(const ProductTile &tile)
{
    if (auto *wide = dynamic_cast<const Product4x2 *>(&tile)) {
        return u"Product4x2/%1"_s.arg(wide->noteLines());
    }
    if (dynamic_cast<const Product4x4 *>(&tile)) return u"Product4x4"_s;
    if (dynamic_cast<const Product4x3x1 *>(&tile)) return u"Product4x3x1"_s;
    if (dynamic_cast<const Product2xn *>(&tile)) return u"Product2xn"_s;
    if (dynamic_cast<const Product2x3b *>(&tile)) return u"Product2x3b"_s;
    if (dynamic_cast<const Product3xn *>(&tile)) return u"Product3xn"_s;
    if (dynamic_cast<const Product1x1 *>(&tile)) return u"Product1x1"_s;
    if (dynamic_cast<const ProductStaggered *>(&tile)) return u"ProductStaggered"_s;
    if (dynamic_cast<const ProductList *>(&tile)) return u"ProductList"_s;
    return u"?"_s;
}

}  // namespace

class TestTileChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tileByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("tile");
        // The position in this list is the numeric value of the `MenuModel`, from 0 to 13. Index 1
        // expects six note lines and index 3 expects two. A value added in the middle of the
        // enumeration shifts all entries after it, so the list must change with it.
        const QStringList tiles{u"Product4x4"_s,   u"Product4x2/6"_s, u"Product4x3x1"_s,
                                u"Product4x2/2"_s, u"Product2xn"_s,   u"Product2xn"_s,
                                u"Product2x3b"_s,  u"Product3xn"_s,   u"Product3xn"_s,
                                u"Product1x1"_s,   u"Product4x4"_s,   u"Product4x4"_s,
                                u"ProductStaggered"_s, u"ProductList"_s};
        for (int model = 0; model < tiles.size(); ++model) {
            QTest::addRow("%d", model) << model << tiles.at(model);
        }
    }
    void tileByModel()
    {
        QFETCH(int, model);
        QFETCH(QString, tile);
        Product product;
        product.model = static_cast<MenuModel>(model);
        // The number is turned back into the enumeration for the lookup, with the default tile
        // style.
        QCOMPARE(tileClassName(*tileForModel(product, {})), tile);
    }

    // A staggered tile's texts follow the width it is drawn at.
    void staggeredScale_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("largePortrait");
        QTest::addColumn<double>("nameSize");
        // The name is 19 high on a tile 210 wide and grows in proportion: 470 * 19 / 210 is about
        // 42.5, and 205 wide gives about 18.5. Large portrait multiplies the result by 1.2, to
        // about 51.
        QTest::newRow("470 wide") << 470.0 << false << 470 * 19 / 210.0;
        QTest::newRow("large portrait") << 470.0 << true << 470 * 19 / 210.0 * 1.2;
        QTest::newRow("205 wide") << 205.0 << false << 205 * 19 / 210.0;
    }
    void staggeredScale()
    {
        QFETCH(double, width);
        QFETCH(bool, largePortrait);
        QFETCH(double, nameSize);
        Product product;
        product.name = u"Бууз"_s;
        product.model = MenuModel::staggered;
        const auto tile = tileForModel(product, {.largePortrait = largePortrait});
        const ProductTile::Shown shown = tile->describe(QRectF(0, 0, width, width * 1.3), {product});
        // Checked first because `first()` needs a list that is not empty. The name has to be the
        // first text drawn, as the next check relies on that position.
        QVERIFY(!shown.drawn.isEmpty());
        QCOMPARE(shown.drawn.first().text, product.name);
        // The expected size goes through `appFont` too, so any rounding to whole pixels happens
        // alike on both sides.
        QCOMPARE(shown.drawn.first().font.pixelSize(), appFont(nameSize).pixelSize());
    }

    // Name and subtitle keep to the lines that fit above the price row, whatever the tile's
    // proportion.
    void staggeredTextsKeepOffThePrice_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // The proportions the spans give: 1.2, 1.4 and 1.3 times as high as wide.
        QTest::newRow("1920 landscape") << 205.3 << 238.2;
        QTest::newRow("1920 landscape, subtitles") << 205.3 << 287.4;
        QTest::newRow("kiosk portrait") << 206.4 << 269.0;
        QTest::newRow("full-screen kiosk") << 170.7 << 224.3;
    }
    void staggeredTextsKeepOffThePrice()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        Product product;
        // Name and subtitle are both far too long for one line at these widths, so the tile has to
        // limit the lines of each to keep the price row free.
        product.name = u"Хуушуур маш урт нэртэй шарсан махан бүтээгдэхүүн"_s;
        product.subTitle = u"Khuushuur, fried meat pastry with a long description"_s;
        product.model = MenuModel::staggered;
        product.price = product.discountedPrice = product.priceWithDefaults = 7500;
        const auto tile = tileForModel(product, {});
        const ProductTile::Shown shown = tile->describe(QRectF(0, 0, width, height), {product});
        // The amount is drawn as a text of its own, apart from the currency sign, so it is
        // searched for without one. Its box marks the top of the price row.
        const auto price = std::find_if(shown.drawn.cbegin(), shown.drawn.cend(),
                                        [](const TileCanvas::Drawn &d) { return d.text == u"7,500"_s; });
        QVERIFY(price != shown.drawn.cend());
        for (const TileCanvas::Drawn &drawn : shown.drawn) {
            if (drawn.text == product.name || drawn.text == product.subTitle) {
                // Touching the price row is allowed. The 0.01 absorbs rounding in the sums of line
                // heights.
                QVERIFY2(drawn.box.bottom() <= price->box.top() + 0.01, qPrintable(drawn.text));
                QVERIFY(drawn.box.bottom() <= height);
            }
        }
    }

    void placement_data()
    {
        // A flat list read two at a time: 30, 36 is a tile 30 units across and 36 down. The row is
        // 120 units, so four such tiles fill it.
        QTest::addColumn<QList<int>>("spans");  // across, down pairs
        QTest::addColumn<QList<QRectF>>("rects");
        // A quarter of 1912 + 8 each: 472 wide, 36 / 30 of that high.
        QTest::newRow("four across")
            << QList<int>{30, 36, 30, 36, 30, 36, 30, 36, 30, 36}
            << QList<QRectF>{{0, 0, 472, 568}, {480, 0, 472, 568}, {960, 0, 472, 568},
                             {1440, 0, 472, 568}, {0, 576, 472, 568}};
        // The shortest column takes the next tile, the leftmost on a tie.
        QTest::newRow("staggered") << QList<int>{60, 60, 60, 30, 60, 30}
                                   << QList<QRectF>{{0, 0, 952, 952}, {960, 0, 952, 472}, {960, 480, 952, 472}};
        // 120 / 13 rounds to nine across, filling the row; the tenth starts the next row.
        const double nine = 1920 / 9.0;
        QList<int> ninths;
        QList<QRectF> ninthRects;
        for (int i = 0; i < 10; ++i) {
            // Thirteen units across become a ninth of the row, 1920 / 9 = 213.33, and the height
            // keeps the proportion 15 to 13: 246.15. Both lose the gap of 8.
            ninths << 13 << 15;
            // The integer division gives the row and the remainder the column: for `i` = 9 that is
            // row 1, column 0, at y = 246.15.
            ninthRects.append({(i % 9) * nine, (i / 9) * 15 * nine / 13, nine - 8, 15 * nine / 13 - 8});
        }
        QTest::newRow("nine across") << ninths << ninthRects;
        // Two per row beside nine per row share the row's lanes.
        QTest::newRow("halves and ninths") << QList<int>{60, 60, 13, 13}
                                           << QList<QRectF>{{0, 0, 952, 952}, {960, 0, nine - 8, nine - 8}};
    }
    void placement()
    {
        QFETCH(QList<int>, spans);
        QFETCH(QList<QRectF>, rects);
        QList<GridSpan> cells;
        // Steps over pairs; the condition stops before a last number without a partner.
        for (int i = 0; i + 1 < spans.size(); i += 2) {
            cells.append({spans.at(i), spans.at(i + 1)});
        }
        // One gap is added to the width before dividing: (1912 + 8) / 120 = 16 per unit, and each
        // tile gives the gap back. 60 units are 60 * 16 - 8 = 952 and 30 are 472. In the staggered
        // row the left column ends at 952 and the right one at 472, so the third tile goes right,
        // at 472 + 8 = 480.
        const GridPlacement placed = placeStaggered(cells, 1912, 8);
        // `mid` returns what there is when too few tiles were placed, so the size check fails
        // before the loop could read past the end.
        const QList<QRectF> compared = placed.rects.mid(0, rects.size());
        QCOMPARE(compared.size(), rects.size());
        for (int i = 0; i < rects.size(); ++i) {
            QVERIFY2(qAbs(compared.at(i).x() - rects.at(i).x()) < 0.01 && qAbs(compared.at(i).y() - rects.at(i).y()) < 0.01
                         && qAbs(compared.at(i).width() - rects.at(i).width()) < 0.01
                         && qAbs(compared.at(i).height() - rects.at(i).height()) < 0.01,
                     qPrintable(u"tile %1"_s.arg(i)));
        }
    }

    // The templates' shares of the row on a desktop: two, three and four per row fill it.
    void templatesFillTheRow_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("perRow");
        QTest::newRow("r2W1H1") << int(MenuModel::r2W1H1) << 2;
        QTest::newRow("r2W2H3h") << int(MenuModel::r2W2H3h) << 2;
        QTest::newRow("r3W1H1") << int(MenuModel::r3W1H1) << 3;
        QTest::newRow("r4W1H1") << int(MenuModel::r4W1H1) << 4;
        QTest::newRow("r1W1H1") << int(MenuModel::r1W1H1) << 1;
    }
    void templatesFillTheRow()
    {
        QFETCH(int, model);
        QFETCH(int, perRow);
        Product product;
        product.model = static_cast<MenuModel>(model);
        // The spans are asked for at a width of 1920, while the tiles are placed in 1904 with gaps
        // of 8. The shares must fill the row at the narrower width as well.
        const GridSpan span{product.crossAxisCellCount(1920, false),
                            product.mainAxisCellCount(1920, false, false, false)};
        // One tile more than fits, so that the wrap can be seen too. With two per row each is
        // (1904 + 8) / 2 - 8 = 948 wide, and the second runs from 956 to 1904.
        const GridPlacement placed = placeStaggered(QList<GridSpan>(perRow + 1, span), 1904, 8);
        QCOMPARE(placed.rects.at(perRow - 1).right(), 1904.0);
        // The extra tile has to start again at the left edge; a span that is too small would leave
        // it beside the others.
        QCOMPARE(placed.rects.at(perRow).left(), 0.0);
    }
};

KELM_TEST(TestTileChoice)
#include "tst_tileChoice.moc"
