// Which tile each template gets, how wide a staggered tile thinks it is, and where the grid
// places tiles of several spans.

#include "widgets/menu/products/productGrid.h"
#include "widgets/menu/products/productStaggered.h"
#include "widgets/menu/products/templateTiles.h"
#include "widgets/menu/products/tileForModel.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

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
        QCOMPARE(tileClassName(*tileForModel(product, {})), tile);
    }

    void staggeredWidthAndScale_data()
    {
        QTest::addColumn<double>("screenWidth");
        QTest::addColumn<int>("span");
        QTest::addColumn<bool>("largePortrait");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("nameSize");
        // 1920 landscape, four columns: W = (1920 − 40) / 4, the name at 470 × 19 / 210.
        QTest::newRow("1920 landscape") << 1920.0 << 30 << false << 470.0 << 42.5238;
        QTest::newRow("large portrait") << 1920.0 << 30 << true << 470.0 << 42.5238 * 1.2;
        QTest::newRow("two columns") << 1080.0 << 60 << false << 528.0 << 47.7714;
    }
    void staggeredWidthAndScale()
    {
        QFETCH(double, screenWidth);
        QFETCH(int, span);
        QFETCH(bool, largePortrait);
        QFETCH(double, width);
        QFETCH(double, nameSize);
        const double w = ProductStaggered::tileWidth(screenWidth, span);
        QCOMPARE(w, width);
        QVERIFY(qAbs(ProductStaggered::designSize(19, w, largePortrait) - nameSize) < 0.001);
    }

    void placement_data()
    {
        QTest::addColumn<QList<int>>("spans");  // across, down pairs
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<QRectF>>("rects");
        // u = (1912 + 8) / 120 = 16: a span of 30 is 472 wide.
        QTest::newRow("four across")
            << QList<int>{30, 36, 30, 36, 30, 36, 30, 36, 30, 36} << 120
            << QList<QRectF>{{0, 0, 472, 568}, {480, 0, 472, 568}, {960, 0, 472, 568},
                             {1440, 0, 472, 568}, {0, 576, 472, 568}};
        // The shortest column takes the next tile, the leftmost on a tie.
        QTest::newRow("staggered") << QList<int>{60, 60, 60, 30, 60, 30} << 120
                                   << QList<QRectF>{{0, 0, 952, 952}, {960, 0, 952, 472}, {960, 480, 952, 472}};
        // u = (1912 + 8) / 90: a 120 span clamps to the full width.
        QTest::newRow("clamped") << QList<int>{120, 20, 120, 20} << 90
                                 << QList<QRectF>{{0, 0, 1912, 20 * 1920.0 / 90 - 8},
                                                  {0, 20 * 1920.0 / 90, 1912, 20 * 1920.0 / 90 - 8}};
    }
    void placement()
    {
        QFETCH(QList<int>, spans);
        QFETCH(int, columns);
        QFETCH(QList<QRectF>, rects);
        QList<GridSpan> cells;
        for (int i = 0; i + 1 < spans.size(); i += 2) {
            cells.append({spans.at(i), spans.at(i + 1)});
        }
        const GridPlacement placed = placeStaggered(cells, 1912, columns, 8);
        QCOMPARE(placed.rects.mid(0, rects.size()), rects);
    }

    void columnsByScreen_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("columns");
        QTest::newRow("portrait above 1200") << 1440.0 << true << 120;
        QTest::newRow("landscape above 1200") << 1920.0 << false << 102;
        QTest::newRow("1200") << 1200.0 << false << 90;
        QTest::newRow("kiosk") << 1080.0 << true << 90;
    }
    void columnsByScreen()
    {
        QFETCH(double, width);
        QFETCH(bool, portrait);
        QFETCH(int, columns);
        QCOMPARE(ProductGrid::columnsFor(width, portrait), columns);
    }
};

KELM_TEST(TestTileChoice)
#include "tst_tileChoice.moc"
