// The option links page against the fake catalogue: the grouping by parent or by option with
// the type filter and the search over each group's first link, what a tap on a group opens,
// and the options of a parent put in order (only the moved links, one at a time, then a
// reload; a pass that outlives the page).

#include "components/buttons/myIconButton.h"
#include "components/lists/reorderableCardList.h"
#include "components/screenState.h"
#include "components/tabBar/myTabBar.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/searchInputField.h"
#include "optionLinksFixture.h"
#include "support/cardTap.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/products/modals/catalogueListSheet.h"
#include "widgets/products/modals/productAddingTypeLimitsModal.h"
#include "widgets/products/products.h"
#include "widgets/products/productsHub.h"
#include "widgets/products/subProducts/subProductDetail.h"
#include "widgets/products/subProducts/subProductRows.h"
#include "widgets/products/subProducts/subProducts.h"

#include <QLabel>

using kelmtest::RecordedRequest;
using namespace Qt::StringLiterals;
using namespace optionLinksTest;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Burger: ketchup, mayo; cola: ketchup; cheeseburger: large.
QJsonArray fourLinks()
{
    return {link(u"l-1"_s, u"p-burger"_s, u"p-ketchup"_s, 0), link(u"l-2"_s, u"p-cola"_s, u"p-ketchup"_s, 0),
            link(u"l-3"_s, u"p-burger"_s, u"p-mayo"_s, 1), link(u"l-4"_s, u"p-cheese"_s, u"p-large"_s, 0)};
}

// Four options of the burger with the given numbers, in stored order.
QJsonArray burgerOptions(const QList<int> &numbers)
{
    const QStringList options{u"p-ketchup"_s, u"p-mayo"_s, u"p-large"_s, u"p-cola"_s};
    QJsonArray links;
    for (int i = 0; i < numbers.size(); ++i) {
        links.append(link(u"l-%1"_s.arg(i + 1), u"p-burger"_s, options.at(i), numbers.at(i)));
    }
    return links;
}

QStringList titles(const QList<LinkGroup> &groups, bool byParent)
{
    QStringList shown;
    for (const LinkGroup &group : groups) {
        shown.append(groupRow(group, byParent).title);
    }
    return shown;
}

SubProducts *openPage(World &world, int links)
{
    world.tasks.push_back(openSubProducts(masterId));
    SubProducts *page = nullptr;
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT((page = world.top<SubProducts>()) != nullptr, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(page->links().size(), links, kelmtest::peerTimeout);
    }();
    return page;
}

// The sheet of the burger's options, opened from its group on the first tab.
LinkConnectionsSheet *openBurger(World &world, SubProducts *page)
{
    LinkConnectionsSheet *sheet = nullptr;
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(page->list()->model()->rowCount() > 0, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tapCard(page->list(), page->list()->model()->index(0, 0)));
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.top<LinkConnectionsSheet>()) != nullptr, kelmtest::peerTimeout);
    }();
    return sheet;
}

QStringList sentIds(const World &world)
{
    QStringList ids;
    for (const RecordedRequest &put : world.s.office.requests("PUT", u"subproduct"_s)) {
        ids.append(put.json()[u"id"_s].toString() + u":"_s + QString::number(put.json()[u"orderNo"_s].toInt()));
    }
    return ids;
}

}  // namespace

class TestLinksList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void grouping_data()
    {
        QTest::addColumn<bool>("byParent");
        QTest::addColumn<std::optional<QString>>("typeId");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        const std::optional<QString> none;
        QTest::newRow("by parent, first link's order") << true << none << QString()
                                                       << QStringList{u"Бургер"_s, u"Кола"_s, u"Чизбургер"_s};
        QTest::newRow("by option") << false << none << QString() << QStringList{u"Кетчуп"_s, u"Майонез"_s, u"Том"_s};
        QTest::newRow("a type") << true << std::optional<QString>(u"t-size"_s) << QString() << QStringList{u"Чизбургер"_s};
        QTest::newRow("a type no link has") << false << std::optional<QString>(u"t-none"_s) << QString() << QStringList();
        QTest::newRow("parent names, any case") << true << none << u"БУР"_s << QStringList{u"Бургер"_s, u"Чизбургер"_s};
        QTest::newRow("an option's name finds no parent") << true << none << u"кетч"_s << QStringList();
        QTest::newRow("a parent's name finds no option") << false << none << u"кола"_s << QStringList();
        QTest::newRow("only the first link counts") << false << none << u"бургер"_s << QStringList();
    }
    void grouping()
    {
        QFETCH(bool, byParent);
        QFETCH(std::optional<QString>, typeId);
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        LinkHandles links;
        for (const QJsonValue stored : fourLinks()) {
            links.append(handle(stored.toObject()));
        }
        const QList<LinkGroup> groups = searchGroups(groupLinks(links, byParent, typeId), search, byParent);
        QCOMPARE(titles(groups, byParent), shown);
    }

    // Each group keeps its links in the loaded order; its row names the other side's.
    void aGroupRowNamesItsLinks()
    {
        LinkHandles links;
        for (const QJsonValue stored : fourLinks()) {
            links.append(handle(stored.toObject()));
        }
        const QList<LinkGroup> byParent = groupLinks(links, true, std::nullopt);
        QCOMPARE(groupRow(byParent.first(), true).subTitle, u"Кетчуп, Майонез"_s);
        const QList<LinkGroup> byOption = groupLinks(links, false, std::nullopt);
        QCOMPARE(groupRow(byOption.first(), false).subTitle, u"Бургер, Кола"_s);
    }

    // The page: the tabs regroup, the search keeps over a tab change, a group of one opens the
    // editor, a larger one the sheet of its links.
    void thePageGroupsAndOpens()
    {
        World world(fourLinks());
        QVERIFY(world.ready);
        SubProducts *page = openPage(world, 4);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->rowCount(), 3, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(page->tabBar()->items().at(1)));
        QVERIFY(!page->byParent());
        QCOMPARE(page->list()->model()->index(0, 0).data().toString(), u"Кетчуп"_s);
        typeText(page->search()->field(), u"то"_s);
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->rowCount(), 1, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tapCard(page->list(), page->list()->model()->index(0, 0)));
        SubProductDetail *detail = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((detail = world.top<SubProductDetail>()) != nullptr, kelmtest::peerTimeout);
        QCOMPARE(detail->link().get(), page->links().at(3).get());
        world.s.navigator->pop();
        QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), page, kelmtest::peerTimeout);
        QVERIFY(page->search()->clearButton());
        QVERIFY(kelmtest::tap(page->search()->clearButton()));
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->rowCount(), 3, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tapCard(page->list(), page->list()->model()->index(0, 0)));
        LinkConnectionsSheet *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.top<LinkConnectionsSheet>()) != nullptr, kelmtest::peerTimeout);
        // The parents of one option are not put in order.
        QVERIFY(!qobject_cast<ReorderableCardList *>(sheet->cardList()));
        QCOMPARE(sheet->cardList()->model()->index(1, 0).data().toString(), u"Кола"_s);
    }

    void reorderSendsOnlyTheMoved_data()
    {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("the last to the top") << QList<int>{0, 1, 2, 3} << 3 << 0
                                             << QStringList{u"l-4:0"_s, u"l-1:1"_s, u"l-2:2"_s, u"l-3:3"_s};
        QTest::newRow("the second to the top") << QList<int>{0, 1, 2, 3} << 1 << 0
                                               << QStringList{u"l-2:0"_s, u"l-1:1"_s};
        QTest::newRow("numbers with gaps: the whole group") << QList<int>{0, 2, 5, 9} << 0 << 1
                                                            << QStringList{u"l-2:0"_s, u"l-1:1"_s, u"l-3:2"_s, u"l-4:3"_s};
    }
    // A drop sends the links whose number is not their place, in list order, each after the
    // previous answer; the page then loads again.
    void reorderSendsOnlyTheMoved()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, sent);
        World world(burgerOptions(numbers));
        QVERIFY(world.ready);
        SubProducts *page = openPage(world, 4);
        LinkConnectionsSheet *sheet = openBurger(world, page);
        QVERIFY(sheet);
        const int loads = world.requests("GET", u"subproducts"_s);
        world.s.office.hold("PUT", u"subproduct"_s);
        dragRow(qobject_cast<ReorderableCardList *>(sheet->cardList()), from, to);
        QTRY_COMPARE_WITH_TIMEOUT(world.s.office.heldCount(), 1, kelmtest::peerTimeout);
        QTest::qWait(50);
        // The next waits for this answer.
        QCOMPARE(world.requests("PUT", u"subproduct"_s), 1);
        QVERIFY(world.s.office.release());
        QTRY_COMPARE_WITH_TIMEOUT(sentIds(world), sent, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world.requests("GET", u"subproducts"_s), loads + 1, kelmtest::peerTimeout);
    }

    // Dropped where it was: nothing is sent.
    void aDropInPlaceSendsNothing()
    {
        World world(burgerOptions({0, 1, 2, 3}));
        QVERIFY(world.ready);
        SubProducts *page = openPage(world, 4);
        LinkConnectionsSheet *sheet = openBurger(world, page);
        QVERIFY(sheet);
        dragRow(qobject_cast<ReorderableCardList *>(sheet->cardList()), 2, 2);
        QTest::qWait(100);
        QCOMPARE(world.requests("PUT", u"subproduct"_s), 0);
    }

    // Closing the page while the pass waits for an answer: the pass still sends the rest and
    // touches nothing of the page.
    void aPassOutlivesThePage()
    {
        World world(burgerOptions({0, 1, 2, 3}));
        QVERIFY(world.ready);
        SubProducts *page = openPage(world, 4);
        LinkConnectionsSheet *sheet = openBurger(world, page);
        QVERIFY(sheet);
        world.s.office.hold("PUT", u"subproduct"_s);
        dragRow(qobject_cast<ReorderableCardList *>(sheet->cardList()), 3, 0);
        QTRY_COMPARE_WITH_TIMEOUT(world.s.office.heldCount(), 1, kelmtest::peerTimeout);
        const int loads = world.requests("GET", u"subproducts"_s);
        world.s.navigator->pop();
        QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), page, kelmtest::peerTimeout);
        world.s.navigator->pop();
        QTRY_VERIFY_WITH_TIMEOUT(world.top<SubProducts>() == nullptr, kelmtest::peerTimeout);
        QVERIFY(world.s.office.release());
        QTRY_COMPARE_WITH_TIMEOUT(world.requests("PUT", u"subproduct"_s), 4, kelmtest::peerTimeout);
        QTest::qWait(50);
        QCOMPARE(world.requests("GET", u"subproducts"_s), loads);
        QStringList stored;
        for (const QJsonValue link : world.catalogue.links(masterId)) {
            stored.append(link[u"id"_s].toString() + u":"_s + QString::number(link[u"orderNo"_s].toInt()));
        }
        QCOMPARE(stored, QStringList({u"l-1:1"_s, u"l-2:2"_s, u"l-3:3"_s, u"l-4:0"_s}));
    }

    // Choosing links: the toggle starts with none chosen both ways; the footer shows only
    // with one chosen, and the bulk sheet closing reloads the page.
    void choosingLinksForTheBulkSheet()
    {
        World world(burgerOptions({0, 1, 2}));
        QVERIFY(world.ready);
        SubProducts *page = openPage(world, 3);
        LinkConnectionsSheet *sheet = openBurger(world, page);
        QVERIFY(sheet);
        QVERIFY(sheet->selectButton());
        QVERIFY(kelmtest::tap(sheet->selectButton()));
        QVERIFY(sheet->selecting());
        QVERIFY(!sheet->bulkButton()->isVisibleTo(sheet));
        sheet->tap(0);
        sheet->tap(2);
        QCOMPARE(sheet->selected().size(), 2);
        QVERIFY(sheet->bulkButton()->isVisibleTo(sheet));
        QVERIFY(kelmtest::tap(sheet->selectButton()));
        QVERIFY(kelmtest::tap(sheet->selectButton()));
        QVERIFY(sheet->selected().isEmpty());
        sheet->tap(1);
        const int loads = world.requests("GET", u"subproducts"_s);
        QVERIFY(kelmtest::tap(sheet->bulkButton()));
        QWidget *bulk = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((bulk = world.s.navigator->top()) && bulk->objectName() == u"subProductBulkMoreModal"_s,
                                 kelmtest::peerTimeout);
        // Swiped away: the links sheet closes too and the page loads again.
        world.s.navigator->pop();
        QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), page, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world.requests("GET", u"subproducts"_s), loads + 1, kelmtest::peerTimeout);
    }

    // The type filter: a chosen type narrows the groups and marks the filter; "clear" removes
    // it; a dismissed sheet keeps it.
    void theTypeFilter()
    {
        World world(fourLinks());
        QVERIFY(world.ready);
        SubProducts *page = openPage(world, 4);
        QVERIFY(page);
        QVERIFY(!page->filterDot()->isVisibleTo(page));
        const auto chooseType = [&](int row) {
            QVERIFY(kelmtest::tap(page->filterButton()));
            CatalogueListSheet *sheet = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((sheet = world.top<CatalogueListSheet>()) != nullptr, kelmtest::peerTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(sheet->list()->model()->rowCount() == 2, kelmtest::peerTimeout);
            if (row < 0) {
                world.s.navigator->pop();
            } else {
                QVERIFY(kelmtest::tapCard(sheet->list(), sheet->list()->model()->index(row, 0)));
                Q_EMIT sheet->chooseTapped();
            }
            QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), page, kelmtest::peerTimeout);
            QTest::qWait(50);
        };
        chooseType(1);
        QCOMPARE(page->typeFilter()->id, u"t-size"_s);
        QCOMPARE(page->list()->model()->rowCount(), 1);
        QVERIFY(page->filterDot()->isVisibleTo(page));
        chooseType(-1);
        QCOMPARE(page->list()->model()->rowCount(), 1);
        // The chosen row tapped again: nothing chosen, the sheet answers "clear".
        chooseType(1);
        QVERIFY(!page->typeFilter());
        QCOMPARE(page->list()->model()->rowCount(), 3);
        QVERIFY(!page->filterDot()->isVisibleTo(page));
    }

    // The hub's product row opens the whole catalogue, whatever branch the hub was given.
    void theHubOpensTheWholeCatalogue()
    {
        World world;
        QVERIFY(world.ready);
        world.tasks.push_back(openProductsHub(masterId, u"b-1"_s));
        ProductsHub *hub = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((hub = world.top<ProductsHub>()) != nullptr, kelmtest::peerTimeout);
        world.s.office.forgetRequests();
        tapTile(hub->productsTile());
        QTRY_VERIFY_WITH_TIMEOUT(world.top<Products>() != nullptr, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(world.requests("GET", u"products"_s) >= 1, kelmtest::peerTimeout);
        QVERIFY(!world.s.office.requests("GET", u"products"_s).first().query.contains("b-1"));
        world.s.navigator->pop();
        QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), hub, kelmtest::peerTimeout);
        tapTile(hub->subProductsTile());
        QTRY_VERIFY_WITH_TIMEOUT(world.top<SubProducts>() != nullptr, kelmtest::peerTimeout);
        world.s.navigator->pop();
        QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), hub, kelmtest::peerTimeout);
        tapTile(hub->limitsTile());
        QTRY_VERIFY_WITH_TIMEOUT(world.top<ProductAddingTypeLimits>() != nullptr, kelmtest::peerTimeout);
    }
};

KELM_TEST(TestLinksList)
#include "tst_linksList.moc"
