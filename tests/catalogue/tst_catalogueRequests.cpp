// What every catalogue and menu request sends to the back office, and DataProvider loading a
// branch menu from it in the kiosk, manager and user modes.

#include "catalogueData.h"
#include "core/config.h"
#include "models/menu.h"
#include "models/myImage.h"
#include "models/subProduct.h"
#include "providers/dataProvider.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "support/onlyRequest.h"
#include "support/testRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using catalogueTest::branchMenu;
using catalogueTest::ids;
using catalogueTest::ModeScope;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

using Call = std::function<QCoro::Task<MyResult>()>;
// QFETCH and addColumn keep each value in a QVariant, so the function type has to be known to Qt's
// meta-type system. A row holds a function rather than a task: the request is made when requests()
// calls it, not while the table is being built.
Q_DECLARE_METATYPE(Call)

namespace {

// The space in the id shows how a query value is encoded: "p 1" must arrive as "p+1". The start
// time of 8 * 3600 comes back as 28800 in the time limit row below, and the unset end time as
// null.
Product product()
{
    Product p;
    p.id = u"p 1"_s;
    p.code = u"C1"_s;
    p.name = u"Бууз"_s;
    p.price = 1200;
    p.refundAmount = 50;
    p.imageId = u"i-1"_s;
    p.imageBase64 = u"QUJD"_s;
    p.imageUrl = u"https://img/p.png"_s;
    p.startTime = 8 * 3600;
    p.endTime = std::nullopt;
    return p;
}

// Joins the ids of all the selected groups, so a second group left selected shows as "g1,g2" and
// fails the comparison just as a wrong one does. With nothing selected the result is an empty
// string.
QString selectedIds(const QList<ProductGroup> &groups)
{
    QStringList ids;
    for (const ProductGroup &group : groups) {
        if (group.selected) {
            ids.append(group.id);
        }
    }
    return ids.join(u',');
}

// The same for categories. The two overloads let the tests compare both lists with one kind of
// expected text.
QString selectedIds(const QList<ProductCategory> &categories)
{
    QStringList ids;
    for (const ProductCategory &category : categories) {
        if (category.selected) {
            ids.append(category.id);
        }
    }
    return ids.join(u',');
}

}  // namespace

// One fake back office serves all the tests of the class. It is started once, the configuration is
// pointed at it, and init() wipes what it recorded before each row, so the tests may read its
// request list without minding what ran earlier.
class TestCatalogueRequests : public QObject {
    Q_OBJECT

    FakeBackOffice office;

private Q_SLOTS:
    void initTestCase()
    {
        // QVERIFY leaves the slot when it fails, so the configuration is not switched to an office
        // that did not start, and Qt Test then runs none of the test functions.
        QVERIFY(office.start());
        Config::install(kelmtest::peerConfig({.office = &office}));
    }

    // The installed configuration was made from this object's office, so another one takes its
    // place before the office goes away with the test object.
    void cleanupTestCase() { Config::install(kelmtest::loopbackConfig()); }

    void init()
    {
        // Runs before each data row, not just once per test. Both things reset here outlive a
        // test: the office's record of requests, and the remembered group id, which loading a menu
        // writes.
        office.reset();
        setSelectedGroupId(QString());
    }

    // Where the expected body is built with the model's own toMap(), the row checks which map is
    // sent and where; the rows with written-out JSON also pin the bytes. An empty query means that
    // no parameter is expected.
    void requests_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");  // the bytes sent; empty: none

        const QByteArray none;
        // The models below are locals, gone by the time requests() runs, so the row lambdas
        // capture them by value. The helper `add` may capture by reference because it is called
        // only inside this function.
        const Product p = product();
        ProductGroup group;
        group.id = u"g-1"_s;
        ProductCategory category;
        category.id = u"c-1"_s;
        AddingType type;
        type.id = u"t-1"_s;
        ProductAddingTypeLimit limit;
        limit.id = u"l-1"_s;
        SubProduct link;
        link.id = u"s-1"_s;
        BranchProduct row;
        row.branchId = u"b-1"_s;
        row.productId = u"p-1"_s;

        const auto add = [&](const char *name, Call call, const char *method, const QString &path,
                             const char *query, const QByteArray &body) {
            QTest::newRow(name) << call << QByteArray(method) << path << QByteArray(query) << body;
        };
        add("product create", [p] { return p.requestCreate(); }, "POST", u"product"_s, "", p.toMap().toJson());
        add("product update", [p] { return p.requestUpdate(u"isActive"_s); }, "PUT", u"product"_s,
            "field=isActive", p.toMap().toJson());
        // An empty field name still goes out as "field=". Compare the empty branch id further
        // down, where the whole parameter is left out.
        add("product update after an edit", [p] { return p.requestUpdate(QString()); }, "PUT",
            u"product"_s, "field=", p.toMap().toJson());
        add("product delete", [p] { return p.requestDelete(); }, "DELETE", u"product"_s, "id=p+1", none);
        add("product image change", [p] { return p.requestImageChange(); }, "PUT",
            u"product/image/change"_s, "productId=p+1", p.toMapMyImage().toJson());
        // This DELETE carries a body as well as a query, and the body comes from another map than
        // the one used for changing the image.
        add("product image delete", [p] { return p.requestImageDelete(); }, "DELETE",
            u"product/image"_s, "productId=p+1", p.toMapMyImageDelete().toJson());
        // The body is a branch product row with only the ids and the times filled in. Its price is
        // 0.0 although the product costs 1200, and isActive is false, so the field=timeLimit
        // parameter is what marks the times as the part that matters.
        add("product time limit", [p] { return p.requestUpdateTimeLimit(u"b-1"_s); }, "PUT",
            u"branch/product"_s, "field=timeLimit",
            R"({"branchId":"b-1","productId":"p 1","price":0.0,"isActive":false,"startTime":28800,)"
            R"("endTime":null})");

        // A slash inside a value must be escaped: "m/1" becomes "m%2F1".
        add("groups", [] { return ProductGroup::requestItems(u"m/1"_s); }, "GET",
            u"product/groups"_s, "masterId=m%2F1", none);
        add("group create", [group] { return group.requestCreate(u"m-1"_s); }, "POST",
            u"product/group"_s, "masterId=m-1", group.toMap().toJson());
        add("group update", [group] { return group.requestUpdate(); }, "PUT", u"product/group"_s,
            "field=", group.toMap().toJson());
        add("group delete", [group] { return group.requestDelete(); }, "DELETE",
            u"product/group"_s, "id=g-1", none);
        // The query is expected as one byte string, so the order of the parameters, masterId
        // before groupId, is part of the check.
        add("categories", [] { return ProductCategory::requestItems(u"m-1"_s, u"g 1"_s); }, "GET",
            u"product/categories"_s, "masterId=m-1&groupId=g+1", none);
        add("category create", [category] { return category.requestCreate(u"m-1"_s); }, "POST",
            u"product/category"_s, "masterId=m-1", category.toMap().toJson());
        add("category update", [category] { return category.requestUpdate(); }, "PUT",
            u"product/category"_s, "field=", category.toMap().toJson());
        add("category delete", [category] { return category.requestDelete(); }, "DELETE",
            u"product/category"_s, "id=c-1", none);

        add("types", [] { return AddingType::requestItems(u"m-1"_s); }, "GET", u"product/types"_s,
            "masterId=m-1", none);
        add("type create", [type] { return type.requestCreate(u"m-1"_s); }, "POST",
            u"product/type"_s, "masterId=m-1", type.toMap().toJson());
        add("type reorder", [type] { return type.requestUpdate(u"order"_s); }, "PUT",
            u"product/type"_s, "field=order", type.toMap().toJson());
        add("type delete", [type] { return type.requestDelete(); }, "DELETE", u"product/type"_s,
            "id=t-1", none);
        add("limits", [] { return ProductAddingTypeLimit::requestItemsByType(u"t-1"_s); }, "GET",
            u"product/type/limits"_s, "typeId=t-1", none);
        // Creating a limit sends toMapCreate(), while updating it sends toMap(). Links between
        // products follow the same split.
        add("limit create", [limit] { return limit.requestCreate(); }, "POST",
            u"product/type/limit"_s, "", limit.toMapCreate().toJson());
        add("limit update", [limit] { return limit.requestUpdate(); }, "PUT",
            u"product/type/limit"_s, "field=", limit.toMap().toJson());
        add("limit delete", [limit] { return limit.requestDelete(); }, "DELETE",
            u"product/type/limit"_s, "id=l-1", none);

        add("all links", [] { return SubProduct::requestAll(u"m-1"_s); }, "GET", u"subproducts"_s,
            "masterId=m-1", none);
        add("product links in a branch",
            [] { return SubProduct::requestProductSubProducts(u"p-1"_s, u"b-1"_s); }, "GET",
            u"product/subproducts"_s, "productId=p-1&branchId=b-1", none);
        // With an empty branch id the branchId parameter is dropped altogether, not sent empty.
        add("product links without a branch",
            [] { return SubProduct::requestProductSubProducts(u"p-1"_s, QString()); }, "GET",
            u"product/subproducts"_s, "productId=p-1", none);
        add("link create", [link] { return link.requestCreate(); }, "POST", u"subproduct"_s, "",
            link.toMapCreate().toJson());
        // Unlike the group, category and limit updates, this one has no field parameter; the body
        // is all that is sent.
        add("link update", [link] { return link.requestUpdate(); }, "PUT", u"subproduct"_s, "",
            link.toMap().toJson());
        add("link delete", [link] { return link.requestDelete(); }, "DELETE", u"subproduct"_s,
            "id=s-1", none);

        add("product branches", [] { return BranchProduct::requestProductBranches(u"p-1"_s); },
            "GET", u"product/branches"_s, "productId=p-1", none);
        add("branch product create", [row] { return row.requestCreate(); }, "POST",
            u"branch/product"_s, "", row.toMap().toJson());
        // The switch and the window rows share method, path and body map. Only the field value,
        // isActive or timeLimit, tells the two apart.
        add("branch product switch", [row] { return row.requestUpdate(); }, "PUT",
            u"branch/product"_s, "field=isActive", row.toMap().toJson());
        add("branch product window", [row] { return row.requestUpdateTimeLimit(); }, "PUT",
            u"branch/product"_s, "field=timeLimit", row.toMap().toJson());
        // A branch product is removed by its branch and product ids together; the other deletes of
        // models above name a single id.
        add("branch product remove", [row] { return row.requestDelete(); }, "DELETE",
            u"branch/product"_s, "branchId=b-1&productId=p-1", none);

        add("ingredient icons", [] { return ProductIngredGroup::requestSvgIngreds(); }, "GET",
            u"svg/ingreds"_s, "", none);
        add("group icons", [] { return MyImage::requestSvgs(); }, "GET", u"svgs"_s, "", none);

        add("menu", [] { return Menu::request(u"b 1"_s, 2); }, "GET", u"branch/menu"_s,
            "branchId=b+1&role=2", none);
        // Visibility is changed with a GET, and everything travels in the query, with the flag
        // written as the word true or false.
        add("item visible", [] { return Menu::requestItemVisible(u"b-1"_s, u"p-1"_s, true); },
            "GET", u"branch/menu/item/visible"_s, "id=p-1&isActive=true&branchId=b-1", none);
        add("item hidden without a branch",
            [] { return Menu::requestItemVisible(QString(), u"p-1"_s, false); }, "GET",
            u"branch/menu/item/visible"_s, "id=p-1&isActive=false", none);
        // Of the whole product only the id, the price and the refund amount are sent. Name, image
        // and times must not show up here, and the amounts are written as reals, 1200.0 for 1200.
        add("item update", [p] { return Menu::requestItemUpdate(u"b-1"_s, p); }, "PUT",
            u"branch/menu/item/update"_s, "branchId=b-1",
            R"({"id":"p 1","price":1200.0,"refundAmount":50.0})");
        add("plan", [] { return Menu::requestPlan(u"b-1"_s, u"2024-05-01"_s); }, "GET",
            u"branch/plan"_s, "branchId=b-1&date=2024-05-01", none);
        // Creating a plan is a GET on a path of its own, while deleting one is a DELETE on the
        // path that reads it.
        add("plan create", [] { return Menu::requestPlanCreate(u"b-1"_s, u"2024-05-01"_s); },
            "GET", u"branch/plan/create"_s, "branchId=b-1&date=2024-05-01", none);
        add("plan delete", [] { return Menu::requestPlanDelete(u"b-1"_s, u"2024-05-01"_s); },
            "DELETE", u"branch/plan"_s, "branchId=b-1&date=2024-05-01", none);
        // The quantity is written as a whole number, 25 and not 25.0, unlike the prices above.
        add("plan item", [] { return Menu::requestPlanItemUpdate(u"pi-1"_s, 25); }, "PUT",
            u"branch/plan/item"_s, "",
            R"({"planItemId":"pi-1","saleQty":25})");
    }

    void requests()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        // The good answer is set up for exactly the expected method and path, and it has to be in
        // place before the call is made.
        office.on(method, path, FakeResponse::envelope());

        // The task is created here, and waitFor runs the event loop until it finishes, so the
        // request has been recorded by the time it is checked.
        const MyResult result = QCoro::waitFor(call());
        QVERIFY2(result.status, qPrintable(result.messageWS()));
        kelmtest::verifyOnlyRequest(office, method, path, query, body);
    }

    // Only in the pickup row do the containers count. They are rounded up for each product: two of
    // p1 need one and the single p6 needs one more, which makes 2.0. The user row without a
    // business loses group g3 yet keeps its product p4.
    void loadsTheBranchMenu_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<OrderType>("order");
        QTest::addColumn<bool>("owner");
        QTest::addColumn<QString>("products");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<double>("containers");

        // The cart holds two of p1 and one of p6; both need one container per two when taken away.
        QTest::newRow("kiosk") << AppMode::kiosk << OrderType::restaurant << false
                               << u"p1,p3,p4,p6"_s << u"g1,g2,g3"_s << 0.0;
        QTest::newRow("kiosk pickup") << AppMode::kiosk << OrderType::pickup << false
                                      << u"p1,p4,p6"_s << u"g1,g3"_s << 2.0;
        QTest::newRow("manager") << AppMode::manager << OrderType::none << false
                                 << u"p1,p2,p3,p4,p5,p6"_s << u"g1,g2,g3,g4"_s << 0.0;
        QTest::newRow("user") << AppMode::user << OrderType::none << false << u"p1,p3,p4,p6"_s
                              << u"g1,g2"_s << 0.0;
        QTest::newRow("user owning a business") << AppMode::user << OrderType::none << true
                                                << u"p1,p3,p4,p6"_s << u"g1,g2,g3"_s << 0.0;
    }

    void loadsTheBranchMenu()
    {
        QFETCH(AppMode, mode);
        QFETCH(OrderType, order);
        QFETCH(bool, owner);
        QFETCH(QString, products);
        QFETCH(QString, groups);
        QFETCH(double, containers);
        // The mode and the order kind must be set before the load, because the menu is filtered
        // while it is being read.
        const ModeScope scope(mode, order);
        office.on("GET", u"branch/menu"_s, FakeResponse::envelope(branchMenu()));

        DataProvider provider;
        Member member;
        member.hasMaster = owner;
        provider.setMember(member);
        // An owner's PIN groups show once the owner's businesses are loaded.
        provider.setMasters({std::make_shared<Master>()});
        Product p1;
        p1.id = u"p1"_s;
        Product p6;
        p6.id = u"p6"_s;
        // The cart is filled before there is a menu, with products that carry nothing but an id.
        // The container count checked at the end therefore has to come from the package data of
        // the loaded menu.
        provider.addMemberSaleItem(p1);
        provider.addMemberSaleItem(p1);
        provider.addMemberSaleItem(p6);

        // The spy is made after the member, the businesses and the cart are set, so only
        // notifications from the load itself are counted.
        QSignalSpy changed(&provider, &DataProvider::changed);
        const MyResult result = QCoro::waitFor(provider.reqMenu(u"b 1"_s));
        QVERIFY2(result.status, qPrintable(result.messageWS()));
        // The role sent is 0 in all the rows, whatever the app mode.
        QCOMPARE(office.requests().first().query, QByteArray("branchId=b+1&role=0"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ids(provider.menu().products), products);
        QCOMPARE(ids(provider.menu().groups), groups);
        // Nothing was remembered, so the load itself picks the first group with its first category
        // and remembers that group.
        QCOMPARE(selectedIds(provider.menu().groups), u"g1"_s);
        QCOMPARE(selectedIds(provider.menu().categories), u"c1"_s);
        QCOMPARE(selectedGroupId(), u"g1"_s);
        QCOMPARE(provider.menu().packages.first().qty, containers);
    }

    void keepsTheRememberedGroup_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("rememberedAfter");
        QTest::newRow("still there") << u"g2"_s << u"g2"_s << u"c3"_s << u"g2"_s;
        // g4 is in the answer, but the kiosk drops it since its products are hidden. The
        // remembered id no longer matches a group, so the first one is taken and overwrites it.
        QTest::newRow("gone") << u"g4"_s << u"g1"_s << u"c1"_s << u"g1"_s;
        QTest::newRow("nothing remembered") << QString() << u"g1"_s << u"c1"_s << u"g1"_s;
    }

    void keepsTheRememberedGroup()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, group);
        QFETCH(QString, category);
        QFETCH(QString, rememberedAfter);
        const ModeScope scope(AppMode::kiosk);
        office.on("GET", u"branch/menu"_s, FakeResponse::envelope(branchMenu()));
        // Has to come before the load, which reads the remembered id to choose the group.
        setSelectedGroupId(remembered);
        DataProvider provider;
        QVERIFY(QCoro::waitFor(provider.reqMenu(u"b-1"_s)).status);
        QCOMPARE(selectedIds(provider.menu().groups), group);
        QCOMPARE(selectedIds(provider.menu().categories), category);
        QCOMPARE(selectedGroupId(), rememberedAfter);
    }

    // With no group to choose, the load selects no category either and leaves the remembered id as
    // it was, so g2 can be found again by a later load.
    void menuWithoutGroups()
    {
        const ModeScope scope(AppMode::kiosk);
        QJsonObject json = branchMenu();
        json.remove(u"groups"_s);
        office.on("GET", u"branch/menu"_s, FakeResponse::envelope(json));
        setSelectedGroupId(u"g2"_s);
        DataProvider provider;
        QVERIFY(QCoro::waitFor(provider.reqMenu(u"b-1"_s)).status);
        QVERIFY(provider.menu().groups.isEmpty());
        QCOMPARE(selectedIds(provider.menu().categories), QString());
        QCOMPARE(selectedGroupId(), u"g2"_s);
    }

    // A failed load leaves the empty menu and tells the screens; an unreadable one fails the
    // call and tells nobody.
    void failedLoads_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("notifications");
        QTest::newRow("refused") << 0 << 1;
        QTest::newRow("unreadable") << 1 << 0;
    }

    void failedLoads()
    {
        QFETCH(int, answer);
        QFETCH(int, notifications);
        const ModeScope scope(AppMode::kiosk);
        // The second answer is a successful envelope with valid JSON, but its product list is the
        // number 1. The request works and reading the menu fails.
        office.on("GET", u"branch/menu"_s,
                  answer == 0 ? FakeResponse::error(u"Салбар олдсонгүй"_s)
                              : FakeResponse::envelope(QJsonObject{{u"products"_s, 1}}));
        DataProvider provider;
        // A product left over from before makes the emptiness check below mean something: a failed
        // load must clear the old menu.
        provider.menu().products.append(Product());
        QSignalSpy changed(&provider, &DataProvider::changed);
        const MyResult result = QCoro::waitFor(provider.reqMenu(u"b-1"_s));
        QVERIFY(!result.status);
        QVERIFY(!result.messageWS().isEmpty());
        QVERIFY(provider.menu().products.isEmpty());
        QCOMPARE(changed.count(), notifications);
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output has to be included after it.
KELM_TEST(TestCatalogueRequests)
#include "tst_catalogueRequests.moc"
