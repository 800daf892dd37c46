// The grid as a customer uses it: taps on tiles, on the minus and trash buttons and on the
// trash corner change the cart, the tiles follow, and a product with options only asks for the
// option selector. A screen reader reaches the same tiles. What a sheet uncovers, and what a
// scroll shows, is the grid as it stands then, as a grid drawn afresh shows it.

#include "models/menu.h"
#include "providers/dataProvider.h"
#include "widgets/menu/products/productGrid.h"
#include "support/accessibleLookup.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Builds a product that belongs to the group and category `gridMenu` creates: the ids `g1` and
// `c1` must stay the same in both. The name is the id in capitals, and the screen reader test
// looks its tile up by that name, so `p1` is found as "P1".
Product gridProduct(const QString &id, bool withImage, bool withOptions = false)
{
    Product product;
    product.id = id;
    product.name = id.toUpper();
    product.groupId = u"g1"_s;
    product.categoryId = u"c1"_s;
    product.model = MenuModel::staggered;
    // One amount in all three fields means no discount and no dearer default options, so a tile
    // made here has a single price to show.
    product.price = product.discountedPrice = product.priceWithDefaults = 900;
    // Nothing listens there: the picture fails and the placeholder stays.
    product.imageUrl = withImage ? u"https://127.0.0.1:1/p.png"_s : QString();
    product.hasSubProducts = withOptions;
    return product;
}

// Wraps the products in a menu of one group and one category. `fill` picks the mode under test: in
// simple mode the tests expect a minus button from the second unit on, in fill mode just the trash
// and a count.
Menu gridMenu(const QList<Product> &products, bool fill)
{
    Menu menu;
    ProductGroup group;
    group.id = u"g1"_s;
    menu.groups = {group};
    menu.categories = {ProductCategory{u"c1"_s, u"g1"_s, u"Хоол"_s}};
    menu.products = products;
    menu.style.menuFillType = fill ? MenuFillType::fill : MenuFillType::simple;
    menu.style.productPadding = 8;
    menu.style.productRadius = 8;
    return menu;
}

// A kiosk window showing one grid.
struct GridWindow {
    explicit GridWindow(const Menu &menu)
    {
        // The selected group is set through a free function, so it lives outside this struct and
        // could carry over from an earlier window. It is cleared before the menu goes in and the
        // grid is built.
        setSelectedGroupId(QString());
        provider.menu() = menu;
        window.resize(1080, 1920);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        grid = new ProductGrid(provider, &window);
        layout->addWidget(grid);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Returns a snapshot, so it has to be called again after each tap to see the new controls and
    // texts. With no tile shown, `value(0)` gives a default-made tile instead of reading past the
    // end.
    ProductGrid::ShownTile first() const { return grid->shownTiles().value(0); }
    // Counts `p1` alone. A product with no line in the cart gives 0, which is how the tests see
    // that it was removed.
    int units() const { return unitsByProduct(provider.saleItems()).value(u"p1"_s); }
    void tap(const QPointF &at) { QVERIFY(kelmtest::tap(grid->viewport(), at.toPoint())); }
    void tapControl(TileControl control)
    {
        const ProductGrid::ShownTile tile = first();
        // `controls` and `controlBoxes` run in parallel: the index of a control in the first is
        // the index of its box in the second. A control that is not shown gives -1, and the check
        // below returns before that reaches `at()`.
        const qsizetype at = tile.controls.indexOf(control);
        QVERIFY2(at >= 0, "control not shown");
        tap(tile.controlBoxes.at(at).center());
    }

    // The grid's pixels as the window shows them, not drawn again for the asking.
    QImage shownGrid() const
    {
        // Pending repaints have to reach the window before the grab, otherwise the image shows the
        // state before the last change.
        QCoreApplication::processEvents();
        // The viewport's place is mapped into window coordinates because the whole window is
        // grabbed and then cropped. Leaving out the rest keeps a footer or other widget beside the
        // grid out of the comparison.
        const QRect area(grid->viewport()->mapTo(&window, QPoint()), grid->viewport()->size());
        return window.screen()->grabWindow(window.winId()).toImage().copy(area);
    }

    // Declared before the window, so it is destroyed after it: the grid, a child of the window, is
    // built over this provider and must not outlive it.
    DataProvider provider;
    QWidget window;
    ProductGrid *grid = nullptr;
};

QList<Product> manyProducts()
{
    QList<Product> products;
    for (int i = 1; i <= 80; ++i) {
        products.append(gridProduct(u"p%1"_s.arg(i), false));
    }
    // A price row longer than its tile: struck price, discounted price and the count.
    products[2].price = 2'900;
    // Index 2 is `p3`. Its `priceWithDefaults` stays at 900; just the base and the discounted
    // price change.
    products[2].discountedPrice = 1'900;
    return products;
}

// An opaque sheet over the lower part of the grid while `meanwhile` runs, then gone.
void underCover(GridWindow &shown, const std::function<void()> &meanwhile)
{
    // A child of the window that is in no layout, so it hides part of the grid without resizing
    // it. Being a local, it is destroyed on return, and that is what uncovers the grid.
    QWidget cover(&shown.window);
    cover.setAutoFillBackground(true);
    // From 600 down to 600 + 1320 = 1920, the bottom of the window; the upper 600 pixels of the
    // grid stay in view.
    cover.setGeometry(0, 600, 1080, 1320);
    cover.show();
    QCoreApplication::processEvents();
    meanwhile();
    // Lets the grid handle the changes while it is still covered. Without this, the repaint could
    // wait until the sheet is gone, and the case under test would not arise.
    QCoreApplication::processEvents();
}

}  // namespace

class TestProductGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawnAsAFreshGrid_data()
    {
        QTest::addColumn<std::function<void(GridWindow &)>>("use");
        QTest::addColumn<QStringList>("ordered");
        QTest::addColumn<bool>("changes");  // the grid shows other pixels at the end
        // Orders the same plain product that the test later orders in the fresh grid. For `p3`
        // this means a cart line at 900, though the menu's own `p3` costs more; both grids get the
        // same line, so they stay comparable.
        const auto add = [](GridWindow &shown, const QString &id) {
            shown.provider.addMemberSaleItem(gridProduct(id, false));
        };
        QTest::newRow("a set confirmed over the grid") << std::function<void(GridWindow &)>([add](GridWindow &shown) {
            underCover(shown, [&] { add(shown, u"p9"_s); });
        }) << QStringList{u"p9"_s} << true;
        QTest::newRow("scrolled down, then up a little") << std::function<void(GridWindow &)>([](GridWindow &shown) {
            QScrollBar *bar = shown.grid->verticalScrollBar();
            // Twelve steps of 90 make 1080, and 1080 - 130 = 950, the value checked below. That
            // check also proves that the content is long enough for no step to be cut off at the
            // end of the range. Events run after each step so that each scroll is painted by
            // itself.
            for (int step = 0; step < 12; ++step) {
                bar->setValue(bar->value() + 90);
                QCoreApplication::processEvents();
            }
            bar->setValue(bar->value() - 130);
            QCOMPARE(bar->value(), 950);
        }) << QStringList() << true;
        QTest::newRow("scrolled and ordered under a sheet") << std::function<void(GridWindow &)>([add](GridWindow &shown) {
            underCover(shown, [&] {
                // No events are run between the scroll and the order, so the grid meets both
                // before the next round of painting.
                shown.grid->verticalScrollBar()->setValue(300);
                add(shown, u"p12"_s);
            });
        }) << QStringList{u"p12"_s} << true;
        QTest::newRow("a footer came and went") << std::function<void(GridWindow &)>([add](GridWindow &shown) {
            auto *footer = new QWidget(&shown.window);
            footer->setFixedHeight(400);
            shown.window.layout()->addWidget(footer);
            QCoreApplication::processEvents();
            add(shown, u"p3"_s);
            add(shown, u"p32"_s);  // its tile is under the footer
            QCoreApplication::processEvents();
            // A hidden widget gives up its place in the layout, so the grid grows back by the
            // footer's 400 pixels and has to show `p32` with its order, placed while that area was
            // away.
            footer->hide();
            QCoreApplication::processEvents();
            add(shown, u"p12"_s);
        }) << QStringList{u"p3"_s, u"p32"_s, u"p12"_s} << true;
        QTest::newRow("a long price row ordered, then taken off") << std::function<void(GridWindow &)>([](GridWindow &shown) {
            const Product long_ = manyProducts().at(2);
            // Takes the product with its long price row, not the plain 900 one from `add`, so that
            // the count is added to a row that is already too long.
            shown.provider.addMemberSaleItem(long_);
            shown.provider.setMenuCategoryItemSelected(u"c1"_s);  // the whole view drawn again
            // The sale is started anew under the sheet, so the grid must end as it began: nothing
            // is ordered in the fresh grid, and `changes` is false. Anything left of the longer
            // row would show as a difference.
            underCover(shown, [&] { shown.provider.initSale(); });
        }) << QStringList() << false;
    }
    void drawnAsAFreshGrid()
    {
        QFETCH(std::function<void(GridWindow &)>, use);
        QFETCH(QStringList, ordered);
        QFETCH(bool, changes);
        GridWindow used(gridMenu(manyProducts(), false));
        const QImage before = used.shownGrid();
        use(used);
        // Taken before the second window opens, so that window cannot affect the picture.
        const QImage shown = used.shownGrid();

        GridWindow fresh(gridMenu(manyProducts(), false));
        // The scroll position is read from the used grid, so both show the same part of the menu.
        // Here it is set before the orders, whatever order the row used, because the result must
        // not depend on it.
        fresh.grid->verticalScrollBar()->setValue(used.grid->verticalScrollBar()->value());
        for (const QString &id : ordered) {
            fresh.provider.addMemberSaleItem(gridProduct(id, false));
        }
        const QImage expected = fresh.shownGrid();
        // Compared with the first picture as well, since a use that left no mark on either grid
        // would otherwise pass the comparison below.
        QCOMPARE(shown != before, changes);
        QCOMPARE(shown, expected);
    }

    // Walks the units 0, 1, 2, 1, 0 and checks the buttons at each stop: none, trash, minus and
    // trash, trash, none. At one unit the trash does what a minus would do.
    void simpleModeButtons()
    {
        GridWindow shown(gridMenu({gridProduct(u"p1"_s, false)}, false));
        QVERIFY(shown.first().controls.isEmpty());
        shown.tap(shown.first().rect.center());
        QCOMPARE(shown.units(), 1);
        QCOMPARE(shown.first().controls, QList<TileControl>{TileControl::trash});
        shown.tap(shown.first().rect.center());
        // The outer parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(shown.first().controls, (QList<TileControl>{TileControl::minus, TileControl::trash}));
        shown.tapControl(TileControl::minus);
        QCOMPARE(shown.units(), 1);
        QCOMPARE(shown.first().controls, QList<TileControl>{TileControl::trash});
        shown.tapControl(TileControl::trash);
        QCOMPARE(shown.units(), 0);
        QVERIFY(shown.first().controls.isEmpty());
    }

    void fillModeLayer()
    {
        GridWindow shown(gridMenu({gridProduct(u"p1"_s, true)}, true));
        // The units are added through the provider and not by taps, so the count on the tile must
        // come from the cart and not from the grid's own input handling.
        for (int i = 0; i < 3; ++i) {
            shown.provider.addMemberSaleItem(gridProduct(u"p1"_s, true));
        }
        QVERIFY(shown.first().texts.contains(u"3"_s));
        // Three units and still no minus, unlike simple mode, where it appears at two.
        QCOMPARE(shown.first().controls, QList<TileControl>{TileControl::trash});
        shown.tap(shown.first().rect.center());
        QCOMPARE(shown.units(), 4);
        QVERIFY(shown.first().texts.contains(u"4"_s));
        // One tap on the trash removes all four units, not one of them.
        shown.tapControl(TileControl::trash);
        QCOMPARE(shown.units(), 0);
        QVERIFY(!shown.first().texts.contains(u"4"_s));
        QVERIFY(shown.first().controls.isEmpty());
    }

    void tapWithOptionsOrFlight_data()
    {
        QTest::addColumn<bool>("withImage");
        QTest::addColumn<bool>("withOptions");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("flights");
        QTest::addColumn<int>("added");
        // With options, the tap sends one request and leaves the cart alone, picture or not.
        // Without them it adds a unit, and a flight is asked for if there is a picture to fly.
        QTest::newRow("options, picture") << true << true << 1 << 0 << 0;
        QTest::newRow("options, no picture") << false << true << 1 << 0 << 0;
        QTest::newRow("plain, picture") << true << false << 0 << 1 << 1;
        QTest::newRow("plain, no picture") << false << false << 0 << 0 << 1;
    }
    void tapWithOptionsOrFlight()
    {
        QFETCH(bool, withImage);
        QFETCH(bool, withOptions);
        GridWindow shown(gridMenu({gridProduct(u"p1"_s, withImage, withOptions)}, false));
        QSignalSpy options(shown.grid, &ProductGrid::optionsRequested);
        QSignalSpy flights(shown.grid, &ProductGrid::flightRequested);
        // The spies are attached once the window is exposed, so the first placing of the tiles is
        // not counted and the check for zero at the end concerns the tap alone.
        QSignalSpy placed(shown.grid, &ProductGrid::tilesPlaced);
        const QRectF tile = shown.first().rect;
        shown.tap(tile.center());
        QTEST(int(options.size()), "options");
        QTEST(int(flights.size()), "flights");
        QTEST(shown.units(), "added");
        // Whichever signal was sent carries the source area as its second argument. A plain
        // product without a picture sends neither; `value(0)` on the empty spy then gives an empty
        // list, and the area check is skipped.
        const QList<QVariant> sent = options.isEmpty() ? flights.value(0) : options.value(0);
        if (!sent.isEmpty()) {
            const QRectF source = sent.at(1).toRectF();
            // The picture's area, the upper two thirds, in screen coordinates.
            const QRectF expected = withImage
                ? QRectF(shown.grid->viewport()->mapToGlobal(tile.topLeft()), QSizeF(tile.width(), tile.height() * 2 / 3))
                : QRectF();
            QCOMPARE(source, expected);
        }
        // A cart change repaints; it never places the tiles again.
        QCOMPARE(placed.size(), 0);
    }

    void screenReaderAddsAndRemoves()
    {
        GridWindow shown(gridMenu({gridProduct(u"p1"_s, false), gridProduct(u"p2"_s, false)}, false));
        QAccessibleInterface *tile = kelmtest::findAccessible(&shown.window, QAccessible::Button, u"P1, 900₮"_s);
        QVERIFY2(tile, qPrintable(kelmtest::accessibleNames(&shown.window, QAccessible::Button).join(u", ")));
        // The same interface is used for both presses and for the decrease below, without a new
        // lookup, so it has to stay valid while the cart changes.
        kelmtest::pressAccessible(tile);
        kelmtest::pressAccessible(tile);
        QCOMPARE(shown.units(), 2);
        // Checked at two units, before the action is used: a screen reader offers what is listed
        // here.
        QVERIFY(tile->actionInterface()->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
        tile->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(shown.units(), 1);
    }
};

KELM_TEST(TestProductGrid)
#include "tst_productGrid.moc"
