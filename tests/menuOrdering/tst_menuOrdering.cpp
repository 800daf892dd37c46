// The menu ordering page against the fake back office and its catalogue: the sizes it lays the
// menu out with, the drop rules, long-press drags at the three levels and the order updates
// they send, the group icon fill-in, the edge scrolling and the first-visit tutorial.

#include "components/buttons/button.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/nextButton.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/preferences.h"
#include "providers/dataProvider.h"
#include "support/accessibleLookup.h"
#include "support/fakeCatalogue.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/catalogue/orderSaver.h"
#include "widgets/common/groups/menuCategory.h"
#include "widgets/common/groups/menuGroupTiles.h"
#include "widgets/menuSettings/menuSortLayout.h"
#include "widgets/menuSettings/menuSortSettings.h"
#include "widgets/menuSettings/menuSortTutorial.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeCatalogue;
using kelmtest::FakeResponse;

namespace {

// The catalogue keys its records by this id, every product carries it, and the page is opened with
// it. The three must agree, or the page would look up stored groups under another business.
const QString masterId = u"m-1"_s;
// The number menuJson writes as the group model unless a test passes another. The tests that drag
// or tap group tiles depend on it, because the list, stack and fab models give the page no tiles.
constexpr int gridModel = 2;

// The name is built from the id, so product p1 reads "Бараа p1", and the product drag test
// searches the drawn cells and the screen reader's texts for exactly that. `order` is the place
// within the category, counted from 0.
QJsonObject productJson(const QString &id, const QString &groupId, const QString &categoryId, int order)
{
    return {{u"id"_s, id},           {u"masterId"_s, masterId},   {u"code"_s, u"C-"_s + id},
            {u"name"_s, u"Бараа "_s + id}, {u"subTitle"_s, u""_s}, {u"categoryId"_s, categoryId},
            {u"groupId"_s, groupId}, {u"price"_s, 1500},          {u"discountedPrice"_s, 1500},
            {u"note"_s, u""_s},      {u"isActive"_s, true},       {u"showOnMenu"_s, true},
            {u"packageQty"_s, 0},    {u"packageInQty"_s, 0},      {u"model"_s, 12},
            {u"calories"_s, 0},      {u"portion"_s, u"1"_s},      {u"order"_s, order}};
}

// The icon name is left out unless asked for. The branch menu is built without it and the
// catalogue with it, so an update that carries "g-a.svg" shows that the page fetched the name from
// the catalogue.
QJsonObject groupJson(const QString &id, const QString &name, int order, bool withIconName)
{
    QJsonObject group{{u"id"_s, id}, {u"name"_s, name}, {u"svgUrl"_s, u""_s}, {u"order"_s, order}};
    if (withIconName) {
        group.insert(u"svgName"_s, id + u".svg"_s);
    }
    return group;
}

// Groups A–D; A has categories c1 (with `firstCategory` products), c2 and c3 (one each);
// B, C and D one product each.
QJsonObject menuJson(int groupModel = gridModel, int firstCategory = 5)
{
    QJsonArray groups;
    QJsonArray products;
    const QStringList names{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    for (int i = 0; i < names.size(); ++i) {
        // `false` keeps the icon names out of the branch's menu. With them present, the group drag
        // tests would pass even if the page never read the catalogue.
        groups.append(groupJson(u"g-"_s + names.at(i).toLower(), names.at(i), i, false));
    }
    for (int i = 0; i < firstCategory; ++i) {
        // Ids count from 1 and orders from 0: p1 has order 0 and p5 order 4. A larger
        // `firstCategory` makes the grid long enough to scroll.
        products.append(productJson(u"p%1"_s.arg(i + 1), u"g-a"_s, u"c1"_s, i));
    }
    products.append(productJson(u"q2"_s, u"g-a"_s, u"c2"_s, 0));
    products.append(productJson(u"q3"_s, u"g-a"_s, u"c3"_s, 0));
    for (const QString &group : {u"g-b"_s, u"g-c"_s, u"g-d"_s}) {
        products.append(productJson(u"x-"_s + group, group, u"c-"_s + group, 0));
    }
    // The c-g-b record has to stay last: categoryDragAlongTheBar takes the last category of the
    // menu as its example from another group.
    const QJsonArray categories{
        QJsonObject{{u"id"_s, u"c1"_s}, {u"groupId"_s, u"g-a"_s}, {u"name"_s, u"Шөл"_s}, {u"order"_s, 0}},
        QJsonObject{{u"id"_s, u"c2"_s}, {u"groupId"_s, u"g-a"_s}, {u"name"_s, u"Салат"_s}, {u"order"_s, 1}},
        QJsonObject{{u"id"_s, u"c3"_s}, {u"groupId"_s, u"g-a"_s}, {u"name"_s, u"Ундаа"_s}, {u"order"_s, 2}},
        QJsonObject{{u"id"_s, u"c-g-b"_s}, {u"groupId"_s, u"g-b"_s}, {u"name"_s, u"Бусад"_s}, {u"order"_s, 0}},
    };
    // Both group model fields get the same number, so the model under test applies whichever of
    // the two is read.
    const QJsonObject style{{u"name"_s, u"Кафе"_s},         {u"branchName"_s, u"Төв"_s},
                            {u"currency"_s, 0},             {u"defaultColor"_s, u"#FF5722"_s},
                            {u"backgroundColor"_s, u"#F7F8FA"_s}, {u"textColor"_s, u"#000000"_s},
                            {u"productPadding"_s, 8},       {u"productRadius"_s, 8},
                            {u"kioskGroupModel"_s, groupModel}, {u"groupModel"_s, groupModel},
                            {u"groupPadding"_s, 8},         {u"groupRadius"_s, 8},
                            {u"groupIconColor"_s, u"#F4841A"_s}, {u"menuFillType"_s, 0}};
    return {{u"products"_s, products}, {u"groups"_s, groups}, {u"categories"_s, categories},
            {u"style"_s, style},       {u"packages"_s, QJsonArray()}};
}

// Sets the id and the group, which are what the category drop rules are tested on. `order` keeps
// its default unless the caller sets it, as manyUpdatesGoOutSixAtATime does.
ProductCategory category(const QString &id, const QString &groupId)
{
    ProductCategory made;
    made.id = id;
    made.groupId = groupId;
    return made;
}

// The default padding of 8 is part of the expected heights in groupSizes_data, as the gap between
// cells and as the 16 of outer padding. Changing it means working those rows out again.
MenuStyles styleOf(MenuGroupModel model, double padding = 8)
{
    MenuStyles style;
    style.groupModel = model;
    style.groupPadding = padding;
    return style;
}

// The catalogue of business m-1 (its groups name their icons) and one branch's menu.
class SortWorld : public kelmtest::ScreenFixture {
public:
    // Prepares the catalogue and the menu reply before any page exists. A test that needs other
    // records or an error reply changes them after construction and before the step that requests
    // them.
    explicit SortWorld(const QJsonObject &menu = menuJson(), QSize size = QSize(800, 1000))
    {
        QJsonArray stored;
        const QStringList names{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
        for (int i = 0; i < names.size(); ++i) {
            stored.append(groupJson(u"g-"_s + names.at(i).toLower(), names.at(i), i, true));
        }
        // The stored groups are the same four whatever menu is passed in, while categories and
        // products below come from that menu, so a test with its own menu gets a catalogue that
        // matches it there.
        catalogue.setRecords(FakeCatalogue::Kind::group, masterId, stored);
        catalogue.setRecords(FakeCatalogue::Kind::category, masterId, menu[u"categories"_s].toArray());
        catalogue.setProducts(masterId, menu[u"products"_s].toArray());
        catalogue.install(office);
        office.on("GET", u"branch/menu"_s, FakeResponse::envelope(menu));
        // A constructor can't report a test failure, so the result is kept for the test to check
        // first. Mouse events and layout mean little on a window that was not shown.
        exposed = openWindow(size);
    }

    // Call this before open(): with the preference unset the page shows its tutorial on the first
    // visit, which is what tutorialFirstVisitAndHelp relies on.
    void seeTutorial() { Preferences::instance().setBool(u"menuSortTutorialSeen"_s, true); }

    // Pushes the page and waits until its first products are there, so a test can use tiles, chips
    // and cells straight away. Tests with an empty menu or a failing load push the page
    // themselves, since this wait would run to its timeout for them.
    MenuSortSettings *open()
    {
        auto *page = new MenuSortSettings(u"b-1"_s, masterId, *provider);
        // A short hold keeps the long presses quick; dragBetween waits for the lift itself and
        // doesn't rely on this number.
        page->setHoldInterval(40);
        // Each call makes a new outcome, and the callback holds its own reference to it. When a
        // test opens the page twice, the first page's result can't land in the second one's slot.
        pageOutcome = std::make_shared<std::optional<QVariant>>();
        detached(navigator->push(page), navigator,
                 [outcome = pageOutcome](const QVariant &value) { *outcome = value; });
        (void)QTest::qWaitFor([page] { return !page->products().isEmpty(); }, kelmtest::peerTimeout);
        return page;
    }

    QList<kelmtest::RecordedRequest> puts(const QString &path) const { return office.requests("PUT", path); }

    FakeCatalogue catalogue;
    bool exposed = false;
    std::shared_ptr<std::optional<QVariant>> pageOutcome;
};

// Presses at `from` on `widget`, holds until the item lifts, moves to `to` on `target`, lets go.
void dragBetween(MenuSortSettings *page, QWidget *widget, QPoint from, QWidget *target, QPoint to)
{
    // The press, both moves and the release go to the same widget, the one that was pressed, even
    // when the drop lies over another. That is how a real mouse grab delivers them.
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    // The wait comes before any movement, because a move made before the lift could count as
    // something other than a drag. On a timeout the macro fails the test and returns from this
    // helper, not from the test function that called it.
    QTRY_VERIFY_WITH_TIMEOUT(page->isLifted(), kelmtest::peerTimeout);
    // `to` is in the target's coordinates and the events need the pressed widget's, so it goes
    // through global coordinates. When both are the same widget, as in the product drags, the
    // point comes back unchanged.
    const QPoint over = widget->mapFromGlobal(target->mapToGlobal(to));
    // A stop half-way gives the drag a position between the two items, so the drop is not reached
    // in a single jump.
    QTest::mouseMove(widget, (from + over) / 2);
    QTest::mouseMove(widget, over);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, over);
}

// Reads the order in the provider's own menu, which the drop changes before any update has been
// answered.
QStringList groupNames(const Menu &menu)
{
    QStringList names;
    for (const ProductGroup &group : menu.groups) {
        names << group.name;
    }
    return names;
}

// Goes with centreIn: geometry() is in the parent's coordinates, so the centre of a tile is a
// valid point only when the event is sent to this parent. Use the two together.
QWidget *tileCentreOwner(QWidget *tile)
{
    return tile->parentWidget();
}

QPoint centreIn(QWidget *tile)
{
    return tile->geometry().center();
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Page tests build their own SortWorld, so menus, replies and recorded requests
// don't carry over between them.
class TestMenuOrdering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupSizes_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("groups");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("menuHeight");
        // The height is rows of square cells with gaps of 8 between and 8 around. At 400 wide with
        // 4 columns a cell is (400 − 16 − 3·8) / 4 = 90, so one row gives 90 + 16 = 106. Nine
        // groups count as eight, which makes two rows: 2·90 + 8 + 16 = 204.
        QTest::newRow("grid, 4 groups, 400") << int(MenuGroupModel::grid) << 4 << 400.0 << 4 << 106.0;
        // Text cells are flat: width plus gap, times 0.3, less the gap. With 2 columns a cell is
        // (400 − 16 − 8) / 2 = 188 wide and 196·0.3 − 8 = 50.8 high, so two rows give 2·50.8 + 8 +
        // 16 = 125.6.
        QTest::newRow("gridText, 4 groups, 400") << int(MenuGroupModel::gridText) << 4 << 400.0 << 2 << 125.6;
        // Rows count at most 8 groups.
        QTest::newRow("grid, 9 groups, 400") << int(MenuGroupModel::grid) << 9 << 400.0 << 4 << 204.0;
        // Twelve columns have eleven gaps, hence the 88. A cell is 1176 / 12 = 98 and the menu 98
        // + 16 = 114 high.
        QTest::newRow("grid, 1280") << int(MenuGroupModel::grid) << 4 << 1280.0 << 12 << (1280.0 - 16 - 88) / 12 + 16;
        QTest::newRow("gridText, 1280") << int(MenuGroupModel::gridText) << 3 << 1280.0 << 7
                                        << ((1280.0 - 16 - 48) / 7 + 8) * 0.3 - 8 + 16;
        // From here on the heights are fixed for the model and don't come from a cell size. The
        // column count is still 4 at this width, although these models are not laid out as a grid.
        QTest::newRow("stack") << int(MenuGroupModel::stack) << 4 << 400.0 << 4 << 56.0;
        QTest::newRow("list") << int(MenuGroupModel::list) << 4 << 400.0 << 4 << 64.0;
        QTest::newRow("listIcon") << int(MenuGroupModel::listIcon) << 4 << 400.0 << 4 << 64.0;
        QTest::newRow("listText") << int(MenuGroupModel::listText) << 4 << 400.0 << 4 << 64.0;
        QTest::newRow("fab") << int(MenuGroupModel::fab) << 4 << 400.0 << 4 << 0.0;
        // Without groups the height is 0, not the 16 of outer padding that an empty grid would
        // otherwise keep.
        QTest::newRow("no groups") << int(MenuGroupModel::grid) << 0 << 400.0 << 4 << 0.0;
    }
    void groupSizes()
    {
        QFETCH(int, model);
        QFETCH(int, groups);
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, menuHeight);
        const menuSort::GroupSizes sizes{styleOf(MenuGroupModel(model)), groups, width};
        QCOMPARE(sizes.columns(), columns);
        // The style has its own column count, and it must agree with the one GroupSizes uses, or
        // tiles and header would be measured by different grids.
        QCOMPARE(sizes.style.groupCrossAxisCount(width), columns);
        // The difference is checked against a small absolute bound because cell widths such as
        // 1216 / 7 are not exact in floating point, and some rows expect 0, where a relative bound
        // gives no room.
        QVERIFY2(qAbs(sizes.menuHeight() - menuHeight) < 1e-6,
                 qPrintable(u"%1 vs %2"_s.arg(sizes.menuHeight()).arg(menuHeight)));
        QVERIFY(sizes.menuLength() <= 8);
    }

    void productColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("359") << 359.0 << 3;
        QTest::newRow("480") << 480.0 << 4;
        QTest::newRow("1280") << 1280.0 << 10;
    }
    void productColumns()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(menuSort::productCols(width), columns);
        // One product more than fits in a row forces a second row, so the cell at index `columns`
        // is the first to wrap.
        const menuSort::ProductPlacement placed = menuSort::placeProducts(columns + 1, width, width, 8);
        // The grid keeps 16 free on either side and 8 between cells. At 480 with 4 columns a cell
        // is (480 − 32 − 24) / 4 = 106 wide and 137.8 high, so the second row starts at 16 + 137.8
        // + 8 = 161.8.
        const double cell = (width - 32 - (columns - 1) * 8) / columns;
        QCOMPARE(placed.cells.first(), QRectF(16, 16, cell, cell * 1.3));
        // The next row starts under the first.
        QCOMPARE(placed.cells.at(columns).topLeft(), QPointF(16, 16 + cell * 1.3 + 8));
    }

    void dropResults_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        // The item is taken out and put in at the target's index, so the ones between close up:
        // without A the list is BCD, and A at index 3 gives BCDA. Going up, D at index 0 pushes
        // the others down: DABC.
        QTest::newRow("0 onto 3") << 0 << 3 << u"BCDA"_s;
        QTest::newRow("3 onto 0") << 3 << 0 << u"DABC"_s;
        QTest::newRow("1 onto 2") << 1 << 2 << u"ACBD"_s;
        QTest::newRow("onto itself") << 2 << 2 << u"ABCD"_s;
        // Index 4 is one past the last of four items. Such a target leaves the list as it was.
        QTest::newRow("outside") << 0 << 4 << u"ABCD"_s;
    }
    void dropResults()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        QList<QChar> items{u'A', u'B', u'C', u'D'};
        menuSort::moveItem(items, from, to);
        QCOMPARE(QString(items.constData(), items.size()), order);
    }

    void groupsSaved_data()
    {
        // Groups are written "id:order" (stored: with "*" when the catalogue names its icon).
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sent");
        QTest::newRow("all shown") << u"c a b"_s << u"a:0* b:1* c:2*"_s << u"c:0* a:1* b:2*"_s;
        // The shown c, a, b take 0 to 2. The hidden x, y, w follow from 3 on, sorted by their old
        // orders 1, 5, 5; y and w tie and keep the order they were listed in.
        QTest::newRow("hidden ones after the shown, in their stored order")
            << u"c a b"_s << u"a:0* x:1* b:2* c:3* y:5* w:5*"_s << u"c:0* a:1* b:2* x:3* y:4* w:5*"_s;
        // h and a both stood at 0. The shown b and a now have 0 and 1, so h moves to 2 instead of
        // sharing a place again.
        QTest::newRow("a hidden one that shared a place") << u"b a"_s << u"a:0* h:0* b:1*"_s << u"b:0* a:1* h:2*"_s;
        // z counts when places are given out, so b gets 2 and h gets 3, but z has no stored record
        // and is missing from the result.
        QTest::newRow("a shown one the catalogue lacks keeps its place, unsent")
            << u"a z b"_s << u"a:0* b:1* h:1*"_s << u"a:0* b:2* h:3*"_s;
        QTest::newRow("a group without an icon stays without") << u"a b"_s << u"a:0 b:1*"_s << u"a:0 b:1*"_s;
    }
    // A group drop saves the shown groups 0..n−1 and the hidden ones after them: no two share
    // a place, and each carries its icon name.
    void groupsSaved()
    {
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QFETCH(QString, sent);
        // Turns the notation into groups. The shown list is read with `named` false and gets
        // neither order nor icon, so a correct result has to take its places from the list's
        // sequence and its icons from the stored groups.
        const auto read = [](const QString &text, bool named) {
            QList<ProductGroup> groups;
            for (const QString &item : text.split(u' ', Qt::SkipEmptyParts)) {
                ProductGroup group;
                const QStringList parts = item.split(u':');
                group.id = parts.first();
                group.name = group.id.toUpper();
                if (named) {
                    // The star has to go before the conversion, since toInt() returns 0 for a text
                    // such as "2*".
                    group.order = QString(parts.value(1)).remove(u'*').toInt();
                    if (item.endsWith(u'*')) {
                        group.svgName = group.id + u".svg"_s;
                    }
                }
                groups << group;
            }
            return groups;
        };
        QStringList written;
        for (const ProductGroup &group : menuSort::groupsToSave(read(shown, false), read(stored, true))) {
            QCOMPARE(group.name, group.id.toUpper());
            const bool named = group.svgName.value_or(QString()) == group.id + u".svg"_s;
            // A group without an icon may carry no name or an empty one, both of which are written
            // without a star. Any other name that is not its own id plus ".svg" fails here.
            QVERIFY(named || !group.svgName || group.svgName->isEmpty());
            written << group.id + u':' + QString::number(group.order) + (named ? u"*"_s : QString());
        }
        QCOMPARE(written.join(u' '), sent);
    }

    void dropRules()
    {
        ProductGroup a;
        a.id = u"a"_s;
        ProductGroup b;
        b.id = u"b"_s;
        QVERIFY(menuSort::acceptsGroup(a, b));
        QVERIFY(!menuSort::acceptsGroup(a, a));
        const ProductCategory c1 = category(u"c1"_s, u"g"_s);
        const ProductCategory c2 = category(u"c2"_s, u"g"_s);
        // c3 has a different id as well as a different group, so its refusal below comes from the
        // group: c2 also differs in id and is accepted.
        const ProductCategory other = category(u"c3"_s, u"h"_s);
        QVERIFY(menuSort::acceptsCategory(c1, c2));
        QVERIFY(!menuSort::acceptsCategory(c1, c1));
        QVERIFY(!menuSort::acceptsCategory(c1, other));
        QVERIFY(menuSort::acceptsProduct(0, 3));
        QVERIFY(!menuSort::acceptsProduct(2, 2));
    }

    void categoriesGoBackWhereTheGroupStood()
    {
        QList<ProductCategory> all{category(u"x"_s, u"h"_s),
                                   category(u"a"_s, u"g"_s),
                                   category(u"y"_s, u"h"_s),
                                   category(u"b"_s, u"g"_s)};
        // The group's categories stood at indexes 1 and 3 among those of h. The reordered ones go
        // in together where the first of them stood, so x, a, y, b becomes x, b, a, y. The other
        // group's keep their own sequence.
        menuSort::replaceGroupCategories(all, u"g"_s, {category(u"b"_s, u"g"_s), category(u"a"_s, u"g"_s)});
        QStringList ids;
        for (const ProductCategory &category : all) {
            ids << category.id;
        }
        QCOMPARE(ids, (QStringList{u"x"_s, u"b"_s, u"a"_s, u"y"_s}));
    }

    void autoScrollSteps_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("step");
        QTest::addColumn<bool>("middle");
        // In a window 1000 high, the outer 100 at each end scroll, faster towards the edge: 50 in
        // gives half of 16, the edge itself 16, and going past the top adds no more. Negative
        // steps scroll up. At exactly 100 the step is 0 and the point already belongs to the
        // middle.
        QTest::newRow("50 from the top") << 50.0 << -8.0 << false;
        QTest::newRow("at the top") << 0.0 << -16.0 << false;
        QTest::newRow("above the window") << -30.0 << -16.0 << false;
        QTest::newRow("100 from the top") << 100.0 << 0.0 << true;
        QTest::newRow("middle") << 500.0 << 0.0 << true;
        QTest::newRow("100 from the bottom") << 900.0 << 0.0 << true;
        QTest::newRow("50 from the bottom") << 950.0 << 8.0 << false;
        QTest::newRow("at the bottom") << 1000.0 << 16.0 << false;
    }
    void autoScrollSteps()
    {
        QFETCH(double, y);
        QFETCH(double, step);
        QFETCH(bool, middle);
        QCOMPARE(menuSort::autoScrollStep(y, 1000), step);
        QCOMPARE(menuSort::inMiddleBand(y, 1000), middle);
    }

    // A long press on group A and a drop on D: B, C, D, A, one update per group with its icon
    // name from the catalogue.
    void groupDragSavesEveryGroup()
    {
        SortWorld world;
        QVERIFY(world.exposed);
        world.seeTutorial();
        MenuSortSettings *page = world.open();
        QCOMPARE(page->groupTiles().size(), 4);
        // The page selects the first group on opening. It is also the one being dragged, so the
        // press lands on a selected tile.
        QCOMPARE(page->selectedGroup()->id, u"g-a"_s);
        MenuGroupGrid *a = page->groupTiles().at(0);
        MenuGroupGrid *d = page->groupTiles().at(3);
        dragBetween(page, tileCentreOwner(a), centreIn(a), tileCentreOwner(d), centreIn(d));
        // Checked without waiting: the local menu is reordered by the drop itself, not by the
        // replies to the updates.
        QCOMPARE(groupNames(world.provider->menu()), (QStringList{u"B"_s, u"C"_s, u"D"_s, u"A"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(world.puts(u"product/group"_s).size(), 4, kelmtest::peerTimeout);
        // The wait above ends at the fourth update. This pause gives a surplus fifth one time to
        // arrive before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(world.puts(u"product/group"_s).size(), 4);
        // Places are collected by group id, so the comparison doesn't depend on the sequence in
        // which the updates arrive.
        QHash<QString, int> orders;
        for (const kelmtest::RecordedRequest &put : world.puts(u"product/group"_s)) {
            const QJsonObject body = put.json().toObject();
            QCOMPARE(put.queryValue(u"field"_s), QString());
            QCOMPARE(body[u"svgName"_s].toString(), body[u"id"_s].toString() + u".svg"_s);
            orders.insert(body[u"id"_s].toString(), body[u"order"_s].toInt());
        }
        QCOMPARE(orders, (QHash<QString, int>{{u"g-b"_s, 0}, {u"g-c"_s, 1}, {u"g-d"_s, 2}, {u"g-a"_s, 3}}));
        // The tiles show the new order, and nothing was lifted any more.
        QCOMPARE(page->groupTiles().at(0)->group().name, u"B"_s);
        QCOMPARE(page->dragLevel(), MenuSortSettings::Level::none);
    }

    // A group the branch's menu hides (none of its products is shown) is renumbered after the
    // shown ones instead of keeping a place one of them now has.
    void hiddenGroupsFollowTheShown()
    {
        SortWorld world;
        QVERIFY(world.exposed);
        QJsonArray stored = world.catalogue.records(FakeCatalogue::Kind::group, masterId);
        // E is stored with order 1, the same as B, but is not in the branch's menu. The page
        // therefore shows four tiles and must still send five updates.
        stored.insert(1, groupJson(u"g-e"_s, u"E"_s, 1, true));
        world.catalogue.setRecords(FakeCatalogue::Kind::group, masterId, stored);
        world.seeTutorial();
        MenuSortSettings *page = world.open();
        QCOMPARE(page->groupTiles().size(), 4);
        MenuGroupGrid *a = page->groupTiles().at(0);
        MenuGroupGrid *d = page->groupTiles().at(3);
        dragBetween(page, tileCentreOwner(a), centreIn(a), tileCentreOwner(d), centreIn(d));
        QTRY_COMPARE_WITH_TIMEOUT(world.puts(u"product/group"_s).size(), 5, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.puts(u"product/group"_s).size(), 5);
        QHash<QString, int> orders;
        for (const kelmtest::RecordedRequest &put : world.puts(u"product/group"_s)) {
            const QJsonObject body = put.json().toObject();
            QCOMPARE(body[u"svgName"_s].toString(), body[u"id"_s].toString() + u".svg"_s);
            orders.insert(body[u"id"_s].toString(), body[u"order"_s].toInt());
        }
        QCOMPARE(orders, (QHash<QString, int>{{u"g-b"_s, 0}, {u"g-c"_s, 1}, {u"g-d"_s, 2}, {u"g-a"_s, 3}, {u"g-e"_s, 4}}));
        // The catalogue now holds one place per group.
        QSet<int> places;
        for (const QJsonValue group : world.catalogue.records(FakeCatalogue::Kind::group, masterId)) {
            places.insert(group[u"order"_s].toInt());
        }
        // A set drops duplicates, so five entries for five groups mean that no two share an order.
        QCOMPARE(places.size(), 5);
    }

    // Without the catalogue's icon names nothing is sent: the message says why.
    void groupIconsUnknownSendNothing()
    {
        SortWorld world;
        QVERIFY(world.exposed);
        world.seeTutorial();
        // Replaces the reply the catalogue installed for its groups. The menu still loads, so the
        // page opens normally and meets the error when the drop needs the icon names.
        world.office.on("GET", u"product/groups"_s, FakeResponse::error(u"Каталог түр алга"_s));
        MenuSortSettings *page = world.open();
        // A copy, because dropGroup reorders the provider's menu while these two groups are its
        // arguments.
        const QList<ProductGroup> groups = world.provider->menu().groups;
        page->dropGroup(groups.at(0), groups.at(3));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"product/groups"_s).size(), 1, kelmtest::peerTimeout);
        // The message is pushed on top of the page, so a different top entry means that it is up
        // and its texts can be read.
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() != page, kelmtest::peerTimeout);
        QStringList shown;
        for (const MyText *text : world.navigator->top()->findChildren<MyText *>()) {
            shown << text->text();
        }
        QVERIFY2(shown.contains(u"Каталог түр алга"_s), qPrintable(shown.join(u" | "_s)));
        QTest::qWait(50);
        QVERIFY(world.puts(u"product/group"_s).isEmpty());
        // The local order stays.
        QCOMPARE(groupNames(world.provider->menu()), (QStringList{u"B"_s, u"C"_s, u"D"_s, u"A"_s}));
    }

    void categoryDragAlongTheBar()
    {
        SortWorld world;
        QVERIFY(world.exposed);
        world.seeTutorial();
        MenuSortSettings *page = world.open();
        QCOMPARE(page->categoryChips().size(), 3);
        MenuCategory *first = page->categoryChips().at(0);
        MenuCategory *last = page->categoryChips().at(2);
        // Dropped below the bar: the drag keeps to the bar's line.
        const QPoint below = last->geometry().center() + QPoint(0, 200);
        // The drop point is 200 below the last chip and still counts as that chip. c1 leaves index
        // 0 and goes in at index 2, which gives c2, c3, c1.
        dragBetween(page, first->parentWidget(), first->geometry().center(), last->parentWidget(), below);
        QStringList ids;
        for (const ProductCategory &category : world.provider->menu().selectedGroupCategories()) {
            ids << category.id;
        }
        QCOMPARE(ids, (QStringList{u"c2"_s, u"c3"_s, u"c1"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(world.puts(u"product/category"_s).size(), 3, kelmtest::peerTimeout);
        for (const kelmtest::RecordedRequest &put : world.puts(u"product/category"_s)) {
            const QJsonObject body = put.json().toObject();
            QCOMPARE(body[u"order"_s].toInt(), ids.indexOf(body[u"id"_s].toString()));
        }
        // The catalogue's first record is still c1; its order went from 0 to 2, so the updates
        // reached the stored data.
        QCOMPARE(world.catalogue.records(FakeCatalogue::Kind::category, masterId).at(0)[u"order"_s].toInt(), 2);
        // Another group's category is refused: nothing moves or goes out.
        const ProductCategory other = world.provider->menu().categories.last();
        QCOMPARE(other.groupId, u"g-b"_s);
        page->reorderCategories(page->categoryChips().at(0)->category(), other);
        // A category dropped on itself is refused as well. The count below stays at the three
        // updates of the real drag.
        page->reorderCategories(page->categoryChips().at(0)->category(), page->categoryChips().at(0)->category());
        QTest::qWait(50);
        QCOMPARE(world.puts(u"product/category"_s).size(), 3);
    }

    void productDragRenumbersTheList()
    {
        SortWorld world;
        QVERIFY(world.exposed);
        world.seeTutorial();
        MenuSortSettings *page = world.open();
        // These are the five products of c1: the first category of the first group is selected on
        // opening.
        QCOMPARE(page->products().size(), 5);
        // The first text of a cell is its position counted from 1, while cell indexes and saved
        // orders count from 0.
        QCOMPARE(page->productCellTexts(0).first(), u"1"_s);
        QVERIFY(page->productCellTexts(0).contains(u"Бараа p1"_s));
        QWidget *grid = page->productGrid();
        // The cells are drawn by a single grid widget, so the drag starts and ends on it, at
        // points taken from the cell rectangles. p1 goes from index 0 to 3, and p2 to p4 move up
        // by one.
        dragBetween(page, grid, page->productCellRect(0).center().toPoint(), grid,
                    page->productCellRect(3).center().toPoint());
        QStringList ids;
        for (const Product &product : page->products()) {
            ids << product.id;
        }
        QCOMPARE(ids, (QStringList{u"p2"_s, u"p3"_s, u"p4"_s, u"p1"_s, u"p5"_s}));
        QVERIFY(page->productCellTexts(3).contains(u"Бараа p1"_s));
        QCOMPARE(page->productCellTexts(3).first(), u"4"_s);
        // A screen reader reads the cells as they are drawn now, each position before its name.
        const QStringList read = kelmtest::accessibleNames(grid, QAccessible::StaticText);
        QVERIFY2(read.indexOf(u"4"_s) >= 0 && read.indexOf(u"4"_s) + 1 == read.indexOf(u"Бараа p1"_s),
                 qPrintable(read.join(u", "_s)));
        QVERIFY2(read.indexOf(u"1"_s) >= 0 && read.indexOf(u"1"_s) + 1 == read.indexOf(u"Бараа p2"_s),
                 qPrintable(read.join(u", "_s)));
        QTRY_COMPARE_WITH_TIMEOUT(world.puts(u"product"_s).size(), 5, kelmtest::peerTimeout);
        QTest::qWait(50);
        QCOMPARE(world.puts(u"product"_s).size(), 5);
        for (const kelmtest::RecordedRequest &put : world.puts(u"product"_s)) {
            // Product updates name the field they change, unlike group updates, which are expected
            // without this query value.
            QCOMPARE(put.queryValue(u"field"_s), u"order"_s);
            const QJsonObject body = put.json().toObject();
            QCOMPARE(body[u"order"_s].toInt(), ids.indexOf(body[u"id"_s].toString()));
        }
        // A drop on its own cell and a short press change nothing.
        dragBetween(page, grid, page->productCellRect(1).center().toPoint(), grid,
                    page->productCellRect(1).center().toPoint() + QPoint(3, 3));
        QVERIFY(kelmtest::tap(grid, page->productCellRect(2).center().toPoint()));
        QTest::qWait(50);
        // Still the five updates of the first drag: 3 px off the centre is the same cell, and
        // acceptsProduct refuses equal indexes; the tap is too short to lift anything.
        QCOMPARE(world.puts(u"product"_s).size(), 5);
    }

    // A pull on the grid loads the menu again; an item held and dragged down as far is no pull.
    void aPullReloadsAndADragDoesNot()
    {
        SortWorld world;
        QVERIFY(world.exposed);
        world.seeTutorial();
        MenuSortSettings *page = world.open();
        QCOMPARE(world.office.requests("GET", u"branch/menu"_s).size(), 1);
        QWidget *grid = page->productGrid();
        const QPoint top = page->productCellRect(0).center().toPoint();
        // Goes 20 past the distance that counts as a pull, so the drag below would reload the menu
        // if it were taken for one.
        const QPoint below = top + QPoint(0, PullToRefresh::pullDistance + 20);
        dragBetween(page, grid, top, grid, below);
        QTest::qWait(50);
        QCOMPARE(world.office.requests("GET", u"branch/menu"_s).size(), 1);

        // There is no wait between press and release, so nothing is lifted and the same distance
        // is now a pull.
        QTest::mousePress(grid, Qt::LeftButton, {}, top);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, below);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"branch/menu"_s).size(), 2, kelmtest::peerTimeout);
        // The request is recorded before its reply has been handled, so the products are checked
        // once refreshing has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!page->scrollArea()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(page->products().size(), 5);
    }

    void tappingAGroupAndACategory()
    {
        SortWorld world;
        QVERIFY(world.exposed);
        world.seeTutorial();
        MenuSortSettings *page = world.open();
        MenuCategory *salad = page->categoryChips().at(1);
        // c2 has one product, q2, so the count falls from 5 to 1. The tap goes to the parent for
        // the same reason as in the drags: the centre is in the parent's coordinates.
        QVERIFY(kelmtest::tap(salad->parentWidget(), salad->geometry().center()));
        QTRY_COMPARE_WITH_TIMEOUT(page->products().size(), 1, kelmtest::peerTimeout);
        QCOMPARE(page->products().first().id, u"q2"_s);
        MenuGroupGrid *b = page->groupTiles().at(1);
        QVERIFY(kelmtest::tap(b->parentWidget(), b->geometry().center()));
        QTRY_COMPARE_WITH_TIMEOUT(page->selectedGroup()->id, u"g-b"_s, kelmtest::peerTimeout);
        QCOMPARE(page->products().first().id, u"x-g-b"_s);
        QCOMPARE(page->categoryChips().size(), 1);
        // Choosing a group or a category must not count as a reorder, so no product update may go
        // out.
        QVERIFY(world.puts(u"product"_s).isEmpty());
    }

    // Held near the top edge a product scrolls the grid; leaving the page ends it.
    void edgeScrollingAndLeaving()
    {
        // 120 products in a window 700 high make the grid far longer than its view, which gives
        // the scroll bar the range the test needs.
        SortWorld world(menuJson(gridModel, 120), QSize(800, 700));
        QVERIFY(world.exposed);
        world.seeTutorial();
        MenuSortSettings *page = world.open();
        QScrollBar *bar = page->scrollArea()->verticalScrollBar();
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 200, kelmtest::peerTimeout);
        // Starts away from the top, because at 0 a step upwards would change nothing.
        bar->setValue(200);
        QWidget *grid = page->productGrid();
        // A cell in view, pressed and held.
        const QPoint viewTop = grid->mapFrom(page->scrollArea()->viewport(), QPoint(0, 0));
        int index = 0;
        // Finds the first cell that starts at least 10 below the top of the view. After scrolling
        // by 200 the first cells are out of sight, and a press there would not match what a user
        // can reach.
        while (page->productCellRect(index).top() < viewTop.y() + 10) {
            ++index;
        }
        const QPoint from = page->productCellRect(index).center().toPoint();
        QTest::mousePress(grid, Qt::LeftButton, {}, from);
        QTRY_VERIFY_WITH_TIMEOUT(page->isLifted(), kelmtest::peerTimeout);
        QCOMPARE(page->dragLevel(), MenuSortSettings::Level::product);
        QCOMPARE(page->dragIndex(), index);
        // To 50 px below the window's top.
        const QPoint near = grid->mapFrom(page->window(), QPoint(grid->mapTo(page->window(), from).x(), 50));
        // The grid has moved under the window, so the 50 was mapped from window to grid
        // coordinates first. The x of the press is kept, as only the height decides about
        // scrolling.
        QTest::mouseMove(grid, QPoint(from.x(), near.y()));
        QVERIFY(page->isAutoScrolling());
        QCOMPARE(*page->lastDragY(), 50.0);
        // Makes the page's own timer too slow to fire during the test, so the single tick called
        // below is the only one between the two readings of the bar.
        page->setAutoScrollInterval(100000);
        const int before = bar->value();
        page->autoScrollTick();
        // 50 from the top gives a step of −8, as in autoScrollSteps.
        QCOMPARE(bar->value(), before - 8);
        // Back in the middle band: no more scrolling.
        QTest::mouseMove(grid, QPoint(from.x(), near.y() + 300));
        QVERIFY(!page->isAutoScrolling());
        // The tick moved the content down by 8, so the same grid point now lies 58 below the
        // window's top. That is still inside the 100 wide edge band, and scrolling starts again.
        QTest::mouseMove(grid, QPoint(from.x(), near.y()));
        QVERIFY(page->isAutoScrolling());
        // Popping may delete the page, so the check below accepts either a page that is gone or
        // one that has stopped scrolling.
        const QPointer<MenuSortSettings> alive(page);
        world.navigator->pop();
        QTRY_VERIFY_WITH_TIMEOUT(!alive || !alive->isAutoScrolling(), kelmtest::peerTimeout);
        // The button was never released, so leaving in the middle of a drag must not save an
        // order.
        QVERIFY(world.puts(u"product"_s).isEmpty());
    }

    void emptyMenu()
    {
        QJsonObject menu = menuJson();
        menu[u"groups"_s] = QJsonArray();
        menu[u"categories"_s] = QJsonArray();
        menu[u"products"_s] = QJsonArray();
        SortWorld world(menu);
        QVERIFY(world.exposed);
        world.seeTutorial();
        // Pushed by hand, because open() waits for products and this menu has none.
        auto *page = new MenuSortSettings(u"b-1"_s, masterId, *world.provider);
        detached(world.navigator->push(page), world.navigator);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"branch/menu"_s).size(), 1, kelmtest::peerTimeout);
        QTest::qWait(50);
        QVERIFY(page->groupTiles().isEmpty());
        QVERIFY(page->categoryChips().isEmpty());
        QVERIFY(page->products().isEmpty());
        QCOMPARE(page->headerHeight(), 0.0);
    }

    void otherGroupModelsHaveNoTiles_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("header");  // group part and category bar
        // 64 is the group part, the same height groupSizes expects for this model, and 48 the
        // category bar. For fab the group part is 0 and the bar stands alone.
        QTest::newRow("list") << int(MenuGroupModel::list) << 64 + 48;
        QTest::newRow("stack") << int(MenuGroupModel::stack) << 56 + 48;
        QTest::newRow("fab") << int(MenuGroupModel::fab) << 48;
    }
    void otherGroupModelsHaveNoTiles()
    {
        QFETCH(int, model);
        QFETCH(int, header);
        SortWorld world(menuJson(model));
        QVERIFY(world.exposed);
        world.seeTutorial();
        MenuSortSettings *page = world.open();
        QVERIFY(page->groupTiles().isEmpty());
        QCOMPARE(page->categoryChips().size(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(page->headerHeight(), double(header), kelmtest::peerTimeout);
    }

    void loadFailureClosesThePage()
    {
        SortWorld world;
        QVERIFY(world.exposed);
        world.seeTutorial();
        world.office.on("GET", u"branch/menu"_s, FakeResponse::error(u"Салбар хаалттай"_s));
        auto *page = new MenuSortSettings(u"b-1"_s, masterId, *world.provider);
        // The page closes itself later in the test, so the last check can't rely on the plain
        // pointer.
        const QPointer<MenuSortSettings> alive(page);
        detached(world.navigator->push(page), world.navigator);
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() != page, kelmtest::peerTimeout);
        QWidget *dialog = world.navigator->top();
        QList<Button *> buttons = dialog->findChildren<Button *>();
        QVERIFY(!buttons.isEmpty());
        // Confirming the message must close the page as well: depth 1 at the end means that both
        // entries are gone.
        QVERIFY(kelmtest::tap(buttons.first()));
        QTRY_VERIFY_WITH_TIMEOUT(!alive || world.navigator->top() != alive, kelmtest::peerTimeout);
        QCOMPARE(world.navigator->depth(), 1);
    }

    void backClosesWithRefresh()
    {
        SortWorld world;
        QVERIFY(world.exposed);
        world.seeTutorial();
        MenuSortSettings *page = world.open();
        QVERIFY(kelmtest::tap(page->findChild<MyBackButton *>(u"menuSortBack"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(world.pageOutcome->has_value(), kelmtest::peerTimeout);
        // The page hands this text to whoever pushed it; open() stored it through the callback.
        QCOMPARE(world.pageOutcome->value().toString(), u"refresh"_s);
    }

    // The tutorial opens on the first visit only; help brings it back on its first page.
    void tutorialFirstVisitAndHelp()
    {
        // seeTutorial() is not called here, so this is a first visit.
        SortWorld world;
        QVERIFY(world.exposed);
        MenuSortSettings *page = world.open();
        QTRY_VERIFY_WITH_TIMEOUT(page->isTutorialShown(), kelmtest::peerTimeout);
        MenuSortTutorial *tutorial = page->tutorial();
        QCOMPARE(tutorial->page(), 0);
        QCOMPARE(tutorial->buttonTitle(), u"Дараах"_s);
        QVERIFY(kelmtest::tap(tutorial->button()));
        QCOMPARE(tutorial->page(), 1);
        QCOMPARE(tutorial->buttonTitle(), u"Дараах"_s);
        QVERIFY(kelmtest::tap(tutorial->button()));
        QCOMPARE(tutorial->page(), 2);
        QCOMPARE(tutorial->buttonTitle(), u"Ойлголоо"_s);
        // Help while on the last page: back to the first at once.
        QVERIFY(kelmtest::tap(page->findChild<QWidget *>(u"menuSortHelp"_s)));
        QCOMPARE(tutorial->page(), 0);
        QVERIFY(page->isTutorialShown());
        // Reading up to the last page and asking for help leave the preference unset. It is
        // written when the tutorial is closed, here by the skip button.
        QCOMPARE(Preferences::instance().getBool(u"menuSortTutorialSeen"_s), std::nullopt);
        QVERIFY(kelmtest::tap(tutorial->skipButton()));
        QVERIFY(!page->isTutorialShown());
        QCOMPARE(Preferences::instance().getBool(u"menuSortTutorialSeen"_s), std::optional<bool>(true));
        world.navigator->pop();
        // The first page must be gone before the second visit, so that help and tutorial are
        // looked up on a new page.
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->depth(), 1, kelmtest::peerTimeout);
        // The next visit does not open it; help does.
        MenuSortSettings *again = world.open();
        QTest::qWait(50);
        QVERIFY(!again->isTutorialShown());
        QVERIFY(kelmtest::tap(again->findChild<QWidget *>(u"menuSortHelp"_s)));
        QVERIFY(again->isTutorialShown());
        QCOMPARE(again->tutorialPage(), 0);
        // The last page's button closes it.
        again->tutorial()->jumpTo(2);
        QVERIFY(kelmtest::tap(again->tutorial()->button()));
        QVERIFY(!again->isTutorialShown());
    }

    // A renumbering of many records sends six at a time; a newer order for a record still
    // waiting its turn takes the old one's place.
    void manyUpdatesGoOutSixAtATime()
    {
        kelmtest::ScreenFixture s;
        s.office.on("PUT", u"product/category"_s, FakeResponse::envelope());
        // Holding the replies keeps the sent updates open, so the number held shows how many the
        // saver lets out at once.
        s.office.hold("PUT", u"product/category"_s, 20);
        OrderSaver saver;
        QList<ProductCategory> list;
        for (int i = 0; i < 20; ++i) {
            list << category(u"c%1"_s.arg(i), u"g"_s);
            list.last().order = i;
        }
        const auto update = [](const ProductCategory &category) { return category.requestUpdate(); };
        saver.saveAll(list, update);
        // With a limit of six, 14 of the 20 updates are still waiting here. The second count after
        // the pause shows that no seventh follows.
        QTRY_COMPARE_WITH_TIMEOUT(s.office.heldCount(), OrderSaver::maxInFlight, kelmtest::peerTimeout);
        // Every connection is held: the office's own settling cannot pass, so a short wait.
        QTest::qWait(100);
        QCOMPARE(s.office.heldCount(), OrderSaver::maxInFlight);
        list.last().order = 99;
        // c19 is last in the queue and not sent yet. Its order 99 replaces the waiting 19, so the
        // total stays at 20 requests instead of 21, and the last one carries 99.
        saver.saveAll(QList<ProductCategory>{list.last()}, update);
        while (s.office.requests().size() < 20 || s.office.heldCount() > 0) {
            // Each release makes room for a waiting update. When nothing is held at the moment,
            // the loop waits for the next request to arrive, or for the twentieth, instead of
            // spinning.
            if (!s.office.release()) {
                QTRY_VERIFY_WITH_TIMEOUT(s.office.heldCount() > 0 || s.office.requests().size() >= 20,
                                         kelmtest::peerTimeout);
            }
        }
        QVERIFY(s.office.settle());
        QCOMPARE(s.office.requests().size(), 20);
        QCOMPARE(s.office.requests().last().json().toObject()[u"order"_s].toInt(), 99);
    }

    void demoPositions_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<QPointF>("card1");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("card2");
        // The two cards swap places over v from 0 to 1. Card 1 goes from x 0 to 76, and half-way
        // it is 10 higher and 1.06 times as large, as if lifted. Card 2 goes the other way at a
        // constant height.
        QTest::newRow("start") << 0.0 << QPointF(0, 24) << 1.0 << QPointF(76, 24);
        QTest::newRow("half-way") << 0.5 << QPointF(38, 14) << 1.06 << QPointF(38, 24);
        QTest::newRow("end") << 1.0 << QPointF(76, 24) << 1.0 << QPointF(0, 24);
    }
    void demoPositions()
    {
        QFETCH(double, v);
        QFETCH(QPointF, card1);
        QFETCH(double, scale);
        QFETCH(QPointF, card2);
        const DragSwapFrame frame = dragSwapFrame(v);
        QVERIFY2(qAbs(frame.card1.x() - card1.x()) < 1e-3 && qAbs(frame.card1.y() - card1.y()) < 1e-3,
                 qPrintable(u"%1,%2"_s.arg(frame.card1.x()).arg(frame.card1.y())));
        QVERIFY(qAbs(frame.card1Scale - scale) < 1e-3);
        QVERIFY(qAbs(frame.card2.x() - card2.x()) < 1e-3 && qAbs(frame.card2.y() - card2.y()) < 1e-3);
        // The pointer rides on card "1".
        QCOMPARE(frame.pointer.x(), frame.card1.x() + 44);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// after it; without that its meta-object code would be missing at link time.
KELM_TEST(TestMenuOrdering)
#include "tst_menuOrdering.moc"
