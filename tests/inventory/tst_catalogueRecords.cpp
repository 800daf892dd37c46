// The material catalogue's records as read and written, and their requests as they reach the
// inventory service.

#include "inventory/inventoryApi.h"
#include "inventory/models/iGroup.h"
#include "inventory/models/iMaterial.h"
#include "inventory/models/iProduct.h"
#include "inventoryWorld.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The materialId is fixed to the oid of sharedMaterial(), so a variant made here belongs to that
// material.
Imaterialitem recordVariant(const QString &oid, const QString &link, double size)
{
    Imaterialitem item;
    item.oid = oid;
    item.materialId = u"mat-1"_s;
    item.masterMaterialItemId = link;
    item.name = u"Улаан аяга"_s;
    item.color = u"улаан"_s;
    item.size = size;
    return item;
}

// Sets masterMaterialId and isGlobal on purpose: materialBodies() shows that neither is written,
// and copies() that neither is carried over.
IMaterial sharedMaterial()
{
    IMaterial material;
    material.oid = u"mat-1"_s;
    material.categoryId = u"cat-1"_s;
    material.masterMaterialId = u"mm-1"_s;
    material.name = u"Аяга"_s;
    material.measure = IMeasureType::unit;
    material.isGlobal = true;
    material.items = QList<Imaterialitem>{recordVariant(u"it-1"_s, u"mi-1"_s, 2)};
    return material;
}

}  // namespace

// Most cases build records and compare them in memory. After initTestCase(), queriesOnTheWire() is
// the one that sends requests, and it signs in afresh for each row.
class TestCatalogueRecords : public QObject {
    Q_OBJECT

    kelmtest::ScreenFixture world;
    // Declared after world because it keeps a pointer to it; members are destroyed in reverse
    // order, so the pointer's target outlives it.
    kelmtest::InventoryWorld inventory;

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, so they can rely on a started service.
    void initTestCase()
    {
        QVERIFY(world.ready());
        QVERIFY(inventory.start(world));
    }

    // Bodies are compared byte for byte, which pins the order of the keys, the missing blanks and
    // the form of numbers: a size of 2 goes out as 2.0, the unit measure as 4.
    void materialBodies()
    {
        const IMaterial material = sharedMaterial();
        // Without the variants the list goes out empty, whatever the material holds.
        QCOMPARE(material.toJson(false).toJson(),
                 QByteArray(R"({"oid":"mat-1","categoryId":"cat-1","name":"Аяга","measure":4,"items":[]})"));
        // The links to the business and the shared flag are set on the record but do not appear in
        // the body.
        QCOMPARE(material.toJson().toJson(),
                 QByteArray(R"({"oid":"mat-1","categoryId":"cat-1","name":"Аяга","measure":4,"items":[)"
                            R"({"oid":"it-1","materialId":"mat-1","name":"Улаан аяга","color":"улаан","size":2.0}]})"));
        // Unset fields are written as null instead of being left out. That holds for the list too:
        // null here, against the [] that toJson(false) gave above.
        IMaterial bare;
        QCOMPARE(bare.toJson().toJson(),
                 QByteArray(R"({"oid":null,"categoryId":null,"name":null,"measure":null,"items":null})"));
        // The oid tells which record to change and is not listed among the changed properties;
        // category and variants stay out of an update.
        QCOMPARE(material.toJsonUpdate().toJson(),
                 QByteArray(R"({"oid":"mat-1","name":"Аяга","measure":4,"propertiesToUpdate":["name","measure"]})"));
        const Imaterialitem item = recordVariant(u"it-1"_s, u"mi-1"_s, 0.5);
        QCOMPARE(item.toJsonUpdate().toJson(),
                 QByteArray(R"({"oid":"it-1","name":"Улаан аяга","color":"улаан","size":0.5,)"
                            R"("propertiesToUpdate":["name","color","size"]})"));
        QCOMPARE(item.toAddToMastJson().toJson(), QByteArray(R"({"oid":"it-1","materialId":"mat-1"})"));
    }

    // The copy of a material forgets the business's link and the shared flag; a variant's
    // copy keeps its link.
    void copies()
    {
        const IMaterial material = sharedMaterial();
        const IMaterial copy = IMaterial::fromItSelf(material);
        QCOMPARE(copy.oid, material.oid);
        QCOMPARE(copy.name, material.name);
        QCOMPARE(copy.measure, material.measure);
        QCOMPARE(copy.categoryId, material.categoryId);
        QVERIFY(!copy.masterMaterialId);
        QVERIFY(!copy.isGlobal);
        QCOMPARE(copy.variants().size(), 1);
        QCOMPARE(copy.variants().first().size, 2.0);
        const Imaterialitem item = Imaterialitem::fromItSelf(material.variants().first());
        QCOMPARE(item.masterMaterialItemId, u"mi-1"_s);
        // Comparing whole lists also covers the variants' links, which a copied list must keep.
        QCOMPARE(Imaterialitem::fromItSelfList(material.variants()), material.variants());
    }

    // A number and a text holding a number both read, and null reads as no size. A word or a flag
    // makes the variant unreadable, unlike the recipe line below, whose "abc" merely leaves the
    // quantity unset.
    void variantSizes_data()
    {
        QTest::addColumn<QJsonValue>("size");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<std::optional<double>>("expected");
        QTest::newRow("number") << QJsonValue(2) << true << std::optional<double>(2.0);
        QTest::newRow("text") << QJsonValue(u"12.5"_s) << true << std::optional<double>(12.5);
        QTest::newRow("null") << QJsonValue() << true << std::optional<double>();
        QTest::newRow("word") << QJsonValue(u"big"_s) << false << std::optional<double>();
        QTest::newRow("flag") << QJsonValue(true) << false << std::optional<double>();
    }

    void variantSizes()
    {
        QFETCH(QJsonValue, size);
        QFETCH(bool, reads);
        QFETCH(std::optional<double>, expected);
        const Parsed<Imaterialitem> item = Imaterialitem::fromJson(QJsonObject{{"oid", "it-1"}, {"size", size}});
        QCOMPARE(bool(item), reads);
        if (item) {
            // Both sides are optionals, so the null row checks that the size is unset, not that it
            // is 0.
            QCOMPARE(item->size, expected);
        }
        // A material whose variant does not read fails with it.
        const QJsonObject material{{"oid", "mat-1"}, {"items", QJsonArray{QJsonObject{{"size", size}}}}};
        // This variant has no oid, so the rows that expect a read also show that a variant does
        // without one.
        QCOMPARE(bool(IMaterial::fromJson(material)), reads);
    }

    void materialReads()
    {
        // A missing "items" reads as an empty list, not as an unset one, while a missing measure
        // stays unset.
        const Parsed<IMaterial> plain = IMaterial::fromJson(QJsonObject{{"oid", "mat-1"}, {"code", "X"}});
        QVERIFY(plain);
        QVERIFY(plain->items);
        QVERIFY(plain->items->isEmpty());
        QVERIFY(!plain->measure);
        // An unknown measure or an id that is not text fails the whole record; neither falls back
        // to an unset field.
        QVERIFY(!IMaterial::fromJson(QJsonObject{{"oid", "mat-1"}, {"measure", 5}}));
        QVERIFY(!IMaterial::fromJson(QJsonObject{{"oid", 7}}));
        // A material without a measure still gets a label to show.
        QCOMPARE(measureLabel(std::nullopt), u"ш"_s);
        QCOMPARE(measureLabel(IMeasureType::kilogram), u"кг"_s);
    }

    // Recipe lines: "materialName" stands in for a null "name"; numbers come as numbers or
    // texts, and a word reads as none.
    void recipeLines()
    {
        const Parsed<IProductMaterial> line = IProductMaterial::fromJson(QJsonObject{{"oid", "pm-1"},
                                                                                     {"name", QJsonValue()},
                                                                                     {"materialName", "Гурил"},
                                                                                     {"price", "12.5"},
                                                                                     {"size", 1},
                                                                                     {"qty", "abc"},
                                                                                     {"measure", 2}});
        QVERIFY(line);
        QCOMPARE(line->name, u"Гурил"_s);
        QCOMPARE(line->price, 12.5);
        QCOMPARE(line->size, 1.0);
        QVERIFY(!line->qty);
        // The JSON gives 2 as the measure, yet the line keeps none, and the body below accordingly
        // has null.
        QVERIFY(!line->measure);
        IProductMaterial own = *line;
        own.productId = u"p-own"_s;
        own.qty = 3;
        // The price was read as 12.5 but is not written; materialId was not in the JSON and goes
        // out as null.
        QCOMPARE(own.toJson().toJson(), QByteArray(R"({"oid":"pm-1","productId":"p-own","materialId":null,"measure":null,)"
                                                   R"("name":"Гурил","size":1.0,"qty":3.0,"color":null})"));
        // The product id passed in wins over the line's own: "p-own" goes out as "p-9".
        QVERIFY(IProductMaterial::toJsonList({own}, u"p-9"_s).toJson().startsWith(R"([{"oid":"pm-1","productId":"p-9")"));
        // Recipe lines spell this key with a capital P, material and variant updates with a small
        // one. The byte comparison tells them apart, so the two must not be unified.
        QCOMPARE(own.toUpdateQtyJson().toJson(), QByteArray(R"({"oid":"pm-1","qty":3.0,"PropertiesToUpdate":["qty"]})"));
        QCOMPARE(IProductMaterial::toUpdateItemJsonStatic(u"pm-1"_s, 0.5, u"red"_s).toJson(),
                 QByteArray(R"({"oid":"pm-1","size":0.5,"color":"red","PropertiesToUpdate":["size","color"]})"));
        // The same product reads once masterId is added, so that id is required; missing recipe
        // lines give an empty list.
        QVERIFY(!IProduct::fromJson(QJsonObject{{"oid", "p"}, {"name", "n"}, {"code", "c"}}));
        const Parsed<IProduct> product =
            IProduct::fromJson(QJsonObject{{"oid", "p"}, {"name", "n"}, {"code", "c"}, {"masterId", "m"}});
        QVERIFY(product);
        QVERIFY(product->productMaterials.isEmpty());
    }

    void groupsRead()
    {
        // A null list counts as no groups, not as a failed read; the check tests both the parse
        // and the emptiness.
        const Parsed<QList<IGroup>> none = IGroup::fromListJson(QJsonValue());
        QVERIFY(none && none->isEmpty());
        const Parsed<QList<IGroup>> groups = IGroup::fromListJson(QJsonArray{QJsonObject{
            {"oid", "g-1"}, {"code", "G"}, {"categories", QJsonArray{QJsonObject{{"oid", "c-1"}, {"name", "Гурил"}}}}}});
        QVERIFY(groups);
        QCOMPARE(groups->first().categories.first().name, u"Гурил"_s);
        // A category must carry its id.
        QVERIFY(!IGroup::fromListJson(QJsonArray{QJsonObject{{"categories", QJsonArray{QJsonObject{}}}}}));
        // Writing is laxer than reading: a category without an id goes out with a null oid, though
        // reading one back is refused.
        ICategory category;
        category.groupId = u"g-1"_s;
        category.name = u"Тос"_s;
        QCOMPARE(category.toJson().toJson(), QByteArray(R"({"oid":null,"groupId":"g-1","name":"Тос"})"));
    }

    // The calls are stored as functions and not as tasks, since a QCoro task starts running when
    // it is made: the request would leave while the table is built, before the row has signed in.
    void queriesOnTheWire_data()
    {
        QTest::addColumn<std::function<QCoro::Task<MyResult>()>>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");
        // Qt Test wants values of exactly the column's type, so the C strings are converted here.
        // A row that gives no body expects an empty one.
        const auto row = [](const char *name, std::function<QCoro::Task<MyResult>()> call, const char *method,
                            const QString &path, const char *query, const char *body = "") {
            QTest::newRow(name) << call << QByteArray(method) << path << QByteArray(query) << QByteArray(body);
        };
        // Queries are compared raw, so the leading "&" belongs to the expectation; some of the
        // DELETE rows have none.
        row("groups", [] { return IGroup::getGroups(u"m-1"_s); }, "GET", u"groups"_s, "&masterId=m-1");
        row("all groups", [] { return IGroup::getAllGroups(); }, "GET", u"groups/all"_s, "");
        row("group", [] { return IGroup::getGroup(u"m-1"_s, u"g-1"_s); }, "GET", u"group"_s,
            "&masterId=m-1&groupId=g-1");
        row("take group", [] { return IGroup::addGroupToMaster(u"m-1"_s, u"g-1"_s); }, "POST", u"masterGroup"_s, "",
            R"({"oid":null,"masterId":"m-1","groupId":"g-1"})");
        // The path differs in case from the POST above, "MasterGroup" against "masterGroup", and
        // the comparison is case-sensitive.
        row("leave group", [] { return IGroup::removeGroupFromMaster(u"mg-1"_s); }, "DELETE", u"MasterGroup"_s,
            "masterGroupId=mg-1");
        row("leave category", [] { return ICategory::deleteCategoryFromMaster(u"mc-1"_s); }, "DELETE",
            u"category"_s, "masterCategoryId=mc-1");
        row("materials", [] { return IMaterial::getMaterials(u"m-1"_s); }, "GET", u"materials"_s,
            "&masterId=m-1&page=0");
        // The "&", "=" and "#" of the text must arrive as %26, %3D and %23; left bare, "&" would
        // begin a new key and "#" would cut the query off. The empty category is still sent as a
        // key without a value.
        row("similar", [] { return IMaterial::searchMaterial(QString(), u"a&b=c#d"_s); }, "GET",
            u"materials/similar"_s, "&categoryId=&text=a%26b%3Dc%23d&count=5");
        row("delete material", [] { return IMaterial::deleteMaterial(u"mat-1"_s, QString()); }, "DELETE",
            u"material"_s, "&masterMaterialId=&materialId=mat-1");
        row("delete variant", [] { return Imaterialitem::deleteMaterialItem(u"it-1"_s, u"mi-1"_s); }, "DELETE",
            u"materialItem"_s, "materialItemId=it-1&masterMaterialItemId=mi-1");
        // The business's material id travels in the query, and the body holds the variant's two
        // ids; its name, colour and size are left behind.
        row("take variant", [] { return Imaterialitem::addMaterialItemToMaster(u"mm-1"_s, recordVariant(u"it-1"_s, QString(), 1)); },
            "POST", u"materialItem"_s, "&masterMaterialId=mm-1", R"({"oid":"it-1","materialId":"mat-1"})");
        row("products", [] { return IProduct::getProducts(u"m-1"_s); }, "GET", u"master/products"_s, "&masterId=m-1");
        row("delete line", [] { return IProductMaterial::deleteProductMaterial(u"pm-1"_s); }, "DELETE",
            u"productMaterial"_s, "&productMaterialId=pm-1");
        // Times keep their milliseconds, and the blank between date and time becomes %20 while the
        // colons stay as they are. No branch is given, so branchId goes out empty.
        row("prices", [] {
            const QDateTime start(QDate(2024, 5, 1), QTime(0, 0));
            const QDateTime end(QDate(2024, 5, 31), QTime(23, 59, 59, 999));
            return IProduct::setProductMaterialsPrice(u"m-1"_s, start, end);
        }, "PUT", u"productMaterial/price"_s,
            "&masterId=m-1&branchId=&startDate=2024-05-01%2000:00:00.000&endDate=2024-05-31%2023:59:59.999");
    }

    void queriesOnTheWire()
    {
        QFETCH(std::function<QCoro::Task<MyResult>()>, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        // Signing in also empties the service's record of requests, which is what lets the count
        // below be exactly one.
        QVERIFY(inventory.signIn());
        // The result is dropped: these ids are not seeded by the test, and what counts is the
        // request sent, not its answer.
        QCoro::waitFor(call());
        const QList<kelmtest::RecordedRequest> received = inventory.service->server().requests();
        // Checked before first() is used, which needs a list that is not empty; a second request,
        // such as a retry, would fail here too.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().method, method);
        QCOMPARE(received.first().path, path);
        QCOMPARE(received.first().query, query);
        QCOMPARE(received.first().body, body);
        // Shows that the call went to the inventory base and not to the office, which runs beside
        // it.
        QCOMPARE(world.office.requests().size(), 0);
    }
};

KELM_TEST(TestCatalogueRecords)
#include "tst_catalogueRecords.moc"
