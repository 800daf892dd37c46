// What tiles say about a price: the struck price and the red one when a product is
// discounted, the thousands form of the price badges, and the quantity in the price row.

#include "support/testRegistry.h"
#include "widgets/common/productTiles/tileParts.h"
#include "widgets/menu/products/productStaggered.h"
#include "widgets/menu/products/tileForModel.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Takes the three prices apart: the base price, which may be struck, the price after a discount,
// and the price with the default options. A discount exists when the second is below the first, so
// tests without one pass the same amount twice.
Product pricedProduct(MenuModel model, double price, double discounted, double withDefaults)
{
    Product product;
    product.id = u"p"_s;
    product.name = u"Бууз"_s;
    product.model = model;
    product.price = price;
    product.discountedPrice = discounted;
    product.priceWithDefaults = withDefaults;
    return product;
}

// Shared by the tests that ask which texts appear and not where. Tests about fitting make their
// own rectangle.
const QRectF tileTextsRect(0, 0, 470, 600);

}  // namespace

class TestTileTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void discount_data()
    {
        // The base price is not a column: the test uses 900 throughout, so a `discounted` of 900
        // means no discount.
        QTest::addColumn<int>("model");
        QTest::addColumn<double>("discounted");
        QTest::addColumn<QStringList>("shown");  // must appear, in order
        QTest::addColumn<QStringList>("struck");
        QTest::addColumn<double>("withDefaults");
        // The column holds an int, so the enumeration is cast here and cast back in the test.
        const int staggered = static_cast<int>(MenuModel::staggered);
        // This template gives the amount and the currency sign as separate texts. The badges of
        // the 4x4 and 4x2 tiles below join them in one, as "900₮".
        QTest::newRow("staggered, no discount") << staggered << 900.0 << QStringList{u"900"_s, u"₮"_s} << QStringList{} << 900.0;
        QTest::newRow("staggered, discounted")
            << staggered << 750.0 << QStringList{u"900"_s, u"₮"_s, u"750"_s, u"₮"_s} << QStringList{u"900"_s} << 900.0;
        QTest::newRow("4x4, discounted") << static_cast<int>(MenuModel::r1W1H1) << 750.0
                                         << QStringList{u"900₮"_s, u"750₮"_s} << QStringList{u"900₮"_s} << 900.0;
        // Here the price to pay comes before the struck one, the reverse of the 4x4 row. The test
        // checks order, so the two lists cannot be swapped.
        QTest::newRow("4x2, discounted") << static_cast<int>(MenuModel::r1W2H1) << 750.0
                                         << QStringList{u"750₮"_s, u"900₮"_s} << QStringList{u"900₮"_s} << 900.0;
        // Thousands with no padding: 900 becomes 0.9 and 750 becomes 0.75.
        QTest::newRow("3xn, discounted") << static_cast<int>(MenuModel::r3W1H1) << 750.0
                                         << QStringList{u"0.9к"_s, u"0.75к"_s} << QStringList{u"0.9к"_s} << 900.0;
        // These two always show the price to pay and never strike one.
        QTest::newRow("4x3x1, discounted") << static_cast<int>(MenuModel::r1W3H1) << 750.0
                                           << QStringList{u"750₮"_s} << QStringList{} << 900.0;
        QTest::newRow("2x3b, discounted") << static_cast<int>(MenuModel::r2W2H3h) << 750.0
                                          << QStringList{u"750₮"_s} << QStringList{} << 900.0;
        // Default options cost more: the struck price is still the base price, and without a
        // discount the price with the default options shows.
        QTest::newRow("staggered, discounted, options add")
            << staggered << 750.0 << QStringList{u"900"_s, u"₮"_s, u"750"_s, u"₮"_s} << QStringList{u"900"_s}
            << 1200.0;
        // The 1,200 must not take the place of the struck 900, though it is the higher price.
        QTest::newRow("4x2, discounted, options add") << static_cast<int>(MenuModel::r1W2H1) << 750.0
                                                      << QStringList{u"750₮"_s, u"900₮"_s}
                                                      << QStringList{u"900₮"_s} << 1200.0;
        // 900 equals the base price, so there is no discount and the 1,200 is shown with nothing
        // struck.
        QTest::newRow("staggered, options add") << staggered << 900.0
                                                << QStringList{u"1,200"_s, u"₮"_s} << QStringList{} << 1200.0;
        QTest::newRow("2x3b, no discount") << static_cast<int>(MenuModel::r2W2H3h) << 900.0
                                           << QStringList{u"900₮"_s} << QStringList{} << 900.0;
    }
    void discount()
    {
        QFETCH(int, model);
        QFETCH(double, discounted);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, struck);
        QFETCH(double, withDefaults);
        const Product product = pricedProduct(static_cast<MenuModel>(model), 900, discounted, withDefaults);
        const auto tile = tileForModel(product, {});
        const ProductTile::Shown what = tile->describe(tileTextsRect, {product});
        // Looks for the texts in order, with others allowed in between. After a match at index 2
        // the next search starts at 3, so the two "₮" of a discounted tile have to be two separate
        // entries. An entry must match as a whole: "900" is not found in "900₮".
        qsizetype from = 0;
        for (const QString &text : std::as_const(shown)) {
            from = what.texts.indexOf(text, from);
            QVERIFY2(from >= 0, qPrintable(text + u" not in "_s + what.texts.join(u" | ")));
            ++from;
        }
        // Compared as a whole list, so a price struck by mistake fails as much as one that is
        // missing.
        QCOMPARE(what.struck, struck);
    }

    void thousandsBadge_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("badge");
        // Zero keeps its badge instead of leaving it empty, and has no decimals.
        QTest::newRow("zero") << 0.0 << u"0к"_s;
        QTest::newRow("12500") << 12500.0 << u"12.5к"_s;
    }
    void thousandsBadge()
    {
        QFETCH(double, price);
        QFETCH(QString, badge);
        // The same amount three times leaves the tile one price to show, whichever field it reads.
        const Product product = pricedProduct(MenuModel::r4W1H1, price, price, price);
        const auto tile = tileForModel(product, {});
        QVERIFY(tile->describe(tileTextsRect, {product}).texts.contains(badge));
    }

    void staggeredQuantityInPriceRow_data()
    {
        QTest::addColumn<bool>("fill");
        QTest::addColumn<int>("qty");
        QTest::addColumn<bool>("shown");
        QTest::newRow("simple, none") << false << 0 << false;
        QTest::newRow("simple, two") << false << 2 << true;
        // In fill mode the price row carries no count, even with three in the cart.
        QTest::newRow("fill, three") << true << 3 << false;
    }
    void staggeredQuantityInPriceRow()
    {
        QFETCH(bool, fill);
        QFETCH(int, qty);
        QFETCH(bool, shown);
        TileStyle style;
        style.fill = fill;
        const Product product = pricedProduct(MenuModel::staggered, 900, 900, 900);
        const auto tile = tileForModel(product, style);
        // The text searched for is built from the quantity, so the row with none checks that no
        // "×0" is drawn.
        QCOMPARE(tile->describe(tileTextsRect, {product, qty}).texts.contains(u"×"_s + QString::number(qty)), shown);
    }

    // A price row longer than its tile (a five-digit price, its discount and a count) is drawn
    // smaller, within the tile; one that fits keeps its size.
    void staggeredPriceRowFits_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discounted");
        QTest::addColumn<QStringList>("row");  // the prices and the count as drawn
        QTest::addColumn<bool>("smaller");
        // Both widths expect the same outcome because the texts grow with the tile: a row too long
        // at 190 is too long at 470 as well.
        for (const double width : {190.0, 470.0}) {
            QTest::addRow("%.0f wide, 24,900 for 21,900", width)
                << width << 24900.0 << 21900.0 << QStringList{u"24,900"_s, u"21,900"_s, u"×1"_s} << true;
            QTest::addRow("%.0f wide, 900 for 750", width)
                << width << 900.0 << 750.0 << QStringList{u"900"_s, u"750"_s, u"×1"_s} << false;
        }
    }
    void staggeredPriceRowFits()
    {
        QFETCH(double, width);
        QFETCH(double, price);
        QFETCH(double, discounted);
        QFETCH(QStringList, row);
        QFETCH(bool, smaller);
        const Product product = pricedProduct(MenuModel::staggered, price, discounted, price);
        const auto tile = tileForModel(product, {});
        const QRectF rect(0, 0, width, width * 1.6);
        const ProductTile::Shown ordered = tile->describe(rect, {product, 1});
        // The shortest possible row, one digit with no discount or count, serves as the measure of
        // full size. It has to be described in the same rectangle, since the size also depends on
        // the width.
        const ProductTile::Shown short_ = tile->describe(rect, {pricedProduct(MenuModel::staggered, 9, 9, 9), 0});
        // Returns an iterator into the given tile's list, or its end when the text is missing. It
        // is valid while that `Shown` lives, and callers compare it with the end before reading
        // from it.
        const auto drawnAs = [](const ProductTile::Shown &shown, const QString &text) {
            return std::find_if(shown.drawn.cbegin(), shown.drawn.cend(),
                                [&](const TileCanvas::Drawn &drawn) { return drawn.text == text; });
        };
        // A font set in points reports a pixel size of -1, so the point size is used then. Both
        // fonts compared come from the same template, so they are measured in the same unit.
        const auto size = [](const QFont &font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); };
        QVERIFY(drawnAs(short_, u"9"_s) != short_.drawn.cend());
        for (const QString &text : std::as_const(row)) {
            const auto drawn = drawnAs(ordered, text);
            QVERIFY2(drawn != ordered.drawn.cend(), qPrintable(text));
            // The count is the last text of the row, but each part is checked, so a failure names
            // the one that runs out of the tile.
            QVERIFY2(drawn->box.right() <= rect.right(), qPrintable(text + u" ends at "_s + QString::number(drawn->box.right())));
        }
        // One comparison serves both cases: the long row must be smaller than the reference, and
        // the 900 for 750 row must not be.
        QCOMPARE(size(drawnAs(ordered, row.first())->font) < size(drawnAs(short_, u"9"_s)->font), smaller);
    }

    void calories_data()
    {
        QTest::addColumn<int>("calories");
        QTest::addColumn<bool>("shown");
        // Zero stands for no calories given, and the tile then leaves the text out.
        QTest::newRow("none") << 0 << false;
        QTest::newRow("250") << 250 << true;
    }
    void calories()
    {
        QFETCH(int, calories);
        QFETCH(bool, shown);
        Product product = pricedProduct(MenuModel::staggered, 900, 900, 900);
        product.calories = calories;
        const auto tile = tileForModel(product, {});
        // Both rows search for the literal "250", which no price here can produce, as all three
        // are 900.
        QCOMPARE(tile->describe(tileTextsRect, {product}).texts.contains(u"250"_s), shown);
    }

    void ingredientIcons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("height");
        QTest::addColumn<QColor>("tint");  // invalid: its own colours
        // Height follows the size letter: 22 for `l`, 18 for `m`, 14 for `s`. The plain chili is
        // tinted red, while the two numbered chili pictures keep their own colours.
        QTest::newRow("large chili") << u"chili.svg"_s << u"l"_s << 22 << QColor(Qt::red);
        QTest::newRow("medium chili2") << u"chili2.svg"_s << u"m"_s << 18 << QColor();
        QTest::newRow("small chili1") << u"chili1.svg"_s << u"s"_s << 14 << QColor();
        // An ingredient without a size gets the small height, and a picture that is no chili gets
        // the dark tint.
        QTest::newRow("no size") << u"leaf.svg"_s << QString() << 14 << QColor::fromRgba(0xFF00394D);
    }
    void ingredientIcons()
    {
        QFETCH(QString, name);
        QFETCH(QString, size);
        // The row without a size is passed as `nullopt`, not as an empty text, so the absent value
        // itself is what is tested.
        const ProductIngred ingred{name, u"https://127.0.0.1:1/"_s + name,
                                   size.isEmpty() ? std::nullopt : std::optional<QString>(size)};
        // These helpers are called directly, with no tile drawn, so a failure here points to the
        // rule for icons and not to a template.
        QTEST(tileParts::ingredientIconHeight(ingred), "height");
        QTEST(tileParts::ingredientTint(ingred), "tint");
    }
};

KELM_TEST(TestTileTexts)
#include "tst_tileTexts.moc"
