// The smaller catalogue records: groups and categories with their badges, option types and
// their overrides, option links and their grouping, branch rows, ingredient icons and images.

#include "catalogueData.h"
#include "models/memberSale.h"
#include "models/myImage.h"
#include "models/product.h"
#include "models/subProduct.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using catalogueTest::with;

namespace {

// Builds small JSON rows and cart lines, reads them through the records' fromJson and dataTo...
// functions, and compares the resulting fields, error paths and toMap bodies with literal values.
// The helpers in this namespace make minimal valid input, and each test changes one key at a time
// through with(), so a failure points at that key. Payload getters take a MyResult, which is why
// this helper wraps bare JSON in a successful one. Link grouping goes one step further: links are
// read as a list, grouped by type, then flattened to text by describe() for one string comparison.
// The tests share no mutable state and can run in any order.
MyResult withData(const QJsonValue &data)
{
    MyResult result = MyResult::success();
    result.data = data;
    return result;
}

// Holds no hasPin, masterName, svgName or categories, so groupDefaults() can check what the reader
// fills in for absent keys. Adding one of them here would weaken that test.
QJsonObject groupJson()
{
    return {{u"id"_s, u"g-1"_s}, {u"name"_s, u"Хоол"_s}, {u"svgUrl"_s, u"https://svg/g.svg"_s},
            {u"order"_s, 2}};
}

// Carries exactly the keys that ProductCategory::toMap() writes, because categoryBody() expects
// this object back unchanged. The id can vary, although the group stays g-1.
QJsonObject categoryJson(const QString &id = u"c-1"_s)
{
    return {{u"id"_s, id}, {u"groupId"_s, u"g-1"_s}, {u"name"_s, u"Шөл"_s}, {u"order"_s, 1}};
}

// A link of one type with its four range ends; a null typeId leaves the key out.
QJsonObject link(const QString &id, const QJsonValue &typeId, const QJsonValue &overrideMin = {},
                 const QJsonValue &typeMin = {}, const QJsonValue &overrideMax = {},
                 const QJsonValue &typeMax = {})
{
    // The defaulted range ends are null rather than undefined, so their keys are present with a
    // null value. typeName repeats typeId, and only type A is multiple, which lets the expected
    // strings tell the two kinds of group apart.
    QJsonObject json{{u"id"_s, id}, {u"typeId"_s, typeId}, {u"typeName"_s, typeId},
                     {u"overrideMinSelect"_s, overrideMin}, {u"typeMinSelect"_s, typeMin},
                     {u"overrideMaxSelect"_s, overrideMax}, {u"typeMaxSelect"_s, typeMax},
                     {u"isMultiple"_s, typeId == QJsonValue(u"A"_s)}};
    // With a null typeId the typeId key stays, holding null, while typeName is removed. The group
    // made from such a link is expected to have an empty name.
    if (typeId.isNull()) {
        json.remove(u"typeName"_s);
    }
    return json;
}

// Flattens groups to text such as A "A" 2..3 multiple [1]: type id, quoted name, range, kind, then
// link ids in order. A missing type id prints as none and a missing maximum as any, so an absent
// maximum can't be mistaken for 0. No groups give an empty string.
QString describe(const QList<SubProductGroup> &groups)
{
    QStringList parts;
    for (const SubProductGroup &group : groups) {
        QStringList ids;
        for (const SubProduct &item : group.items) {
            ids.append(item.id);
        }
        // All values go into a single arg() call, which replaces the markers in one pass; chained
        // calls could substitute again inside a name that contains a percent marker.
        parts.append(u"%1 \"%2\" %3..%4 %5 [%6]"_s.arg(
            group.typeId.value_or(u"none"_s), group.typeName, QString::number(group.min),
            group.max ? QString::number(*group.max) : u"any"_s,
            group.isMultiple ? u"multiple"_s : u"single"_s, ids.join(u',')));
    }
    return parts.join(u" | "_s);
}

// A line with a parentId stands for an item attached to another line; without one it is top-level.
// Quantity is a double so that fractional amounts can be tested.
MemberSaleItem cartLine(double qty, const QString &groupId, const QString &categoryId,
                        const std::optional<QString> &parentId = std::nullopt)
{
    MemberSaleItem line;
    line.productId = u"p"_s;
    line.qty = qty;
    line.groupId = groupId;
    line.categoryId = categoryId;
    line.parentId = parentId;
    return line;
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name. A failed QVERIFY or QCOMPARE returns from its slot at once, so
// the check on a Parsed value has to come before the lines that dereference it.
class TestCatalogueRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupDefaults()
    {
        const Parsed<ProductGroup> group = ProductGroup::fromJson(groupJson());
        QVERIFY(group);
        QCOMPARE(group->masterName, QString());
        QVERIFY(!group->hasPin);
        QVERIFY(!group->selected);
        QCOMPARE(group->svgName, std::nullopt);
        // The comparison is on bytes, so key order counts as well as content. An unset svgName is
        // written as null instead of being left out.
        QCOMPARE(group->toMap().toJson(), QByteArray(R"({"id":"g-1","name":"Хоол","svgName":null,"order":2})"));
    }

    void groupReader_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("failure");  // empty: reads

        QTest::newRow("with categories")
            << with(groupJson(), u"categories"_s, QJsonArray{categoryJson()}) << QString();
        // QJsonValue() is null, not undefined, so with() stores the key with a null value; this
        // row covers a present but null list, not a missing one.
        QTest::newRow("null categories") << with(groupJson(), u"categories"_s, QJsonValue())
                                         << QString();
        // The first category is valid and the second lacks order, so the expected path shows that
        // indexes count from zero and that one bad element fails the whole group.
        QTest::newRow("category without order")
            << with(groupJson(), u"categories"_s,
                    QJsonArray{categoryJson(), with(categoryJson(), u"order"_s, QJsonValue::Undefined)})
            << u"categories[1].order"_s;
        QTest::newRow("hasPin as text") << with(groupJson(), u"hasPin"_s, u"true"_s) << u"hasPin"_s;
        QTest::newRow("no svgUrl") << with(groupJson(), u"svgUrl"_s, QJsonValue::Undefined)
                                   << u"svgUrl"_s;
    }

    void groupReader()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, failure);
        const Parsed<ProductGroup> group = ProductGroup::fromJson(json);
        // Success maps to an empty string, so one comparison covers both outcomes. error() is only
        // reached when the read failed.
        QCOMPARE(group ? QString() : group.error().path, failure);
    }

    void groupGettersAgree()
    {
        // Both list getters read the same payload; comparing the second ids shows that they keep
        // the same row order.
        const MyResult result = withData(QJsonArray{groupJson(), with(groupJson(), u"id"_s, u"g-2"_s)});
        const auto groups = dataToProductGroups(result);
        const auto categorys = dataToCategorys(result);
        QVERIFY(groups && categorys);
        QCOMPARE(groups->size(), 2);
        QCOMPARE(categorys->at(1).id, groups->at(1).id);
        // A success without data gives a default record or an empty list, not an error. By
        // contrast, a single element that isn't an object, such as the 5 below, makes the whole
        // list fail.
        QCOMPARE(dataToProductGroup(MyResult::success())->id, QString());
        QVERIFY(dataToProductCategories(MyResult::success())->isEmpty());
        QVERIFY(!dataToProductGroups(withData(QJsonArray{groupJson(), 5})));
    }

    void categoryBody()
    {
        const Parsed<ProductCategory> category = ProductCategory::fromJson(categoryJson());
        QVERIFY(category);
        QCOMPARE(category->toMap().toJsonValue(), QJsonValue(categoryJson()));
    }

    // Badges count the whole units of top-level lines only.
    void badges()
    {
        // For g-1 the top-level lines hold 2 and 1.5 units, which give 3. The second line has a
        // parent and adds nothing, and the 4 units belong to another group. By category, c-1 gets
        // 2 and c-2 gets 1, the half unit being dropped.
        const QList<MemberSaleItem> cart{cartLine(2, u"g-1"_s, u"c-1"_s),
                                         cartLine(2, u"g-1"_s, u"c-1"_s, u"p"_s),
                                         cartLine(1.5, u"g-1"_s, u"c-2"_s),
                                         cartLine(4, u"g-2"_s, QString())};
        ProductGroup group;
        group.id = u"g-1"_s;
        ProductCategory first;
        first.id = u"c-1"_s;
        ProductCategory second;
        second.id = u"c-2"_s;
        QCOMPARE(group.itemsQty(cart), 3);
        QCOMPARE(first.itemsQty(cart), 2);
        QCOMPARE(second.itemsQty(cart), 1);
        // A line that came from the server has no category and never counts.
        QCOMPARE(first.itemsQty({cartLine(3, u"g-1"_s, QString())}), 0);
    }

    void packageReader_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("failure");
        // Has no qty key, so the reading rows also check that qty starts at 0.
        const QJsonObject package{{u"id"_s, u"pk"_s}, {u"code"_s, u"P1"_s}, {u"name"_s, u"Сав"_s},
                                  {u"price"_s, 500.0}};
        QTest::newRow("reads") << package << QString();
        // JSON from a server may carry a whole price without a fraction; it must still read into
        // the double field.
        QTest::newRow("whole price") << with(package, u"price"_s, 500) << QString();
        QTest::newRow("no code") << with(package, u"code"_s, QJsonValue::Undefined) << u"code"_s;
        QTest::newRow("code as number") << with(package, u"code"_s, 1) << u"code"_s;
    }

    void packageReader()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, failure);
        const Parsed<ProductPackage> package = ProductPackage::fromJson(json);
        QCOMPARE(package ? QString() : package.error().path, failure);
        if (package) {
            // Each row that reads has to keep the price at 500, since this check is shared by all
            // of them.
            QCOMPARE(package->price, 500.0);
            QCOMPARE(package->qty, 0.0);
        }
    }

    void addingType()
    {
        const QJsonObject json{{u"id"_s, u"t-1"_s}, {u"name"_s, u"Соус"_s}, {u"order"_s, 3}};
        const Parsed<AddingType> type = AddingType::fromJson(json);
        QVERIFY(type);
        QVERIFY(!type->isMultiple);
        QCOMPARE(type->minSelect, 0);
        QCOMPARE(type->maxSelect, std::nullopt);
        QCOMPARE(type->toMap().toJson(), QByteArray(R"({"id":"t-1","name":"Соус","isMultiple":false,)"
                                                    R"("order":3,"minSelect":0,"maxSelect":null})"));
        // masterId may be absent, as in the object above, but when present it has to be text: 5
        // fails and "m" reads.
        QVERIFY(!AddingType::fromJson(with(json, u"masterId"_s, 5)));
        QVERIFY(AddingType::fromJson(with(json, u"masterId"_s, u"m"_s)));
        QCOMPARE(dataToAddingType(MyResult::success())->id, QString());
    }

    void typeLimit()
    {
        // typeMaxSelect is given while maxSelect is not. The checks below show that the type's 3
        // isn't copied into the limit's own maximum, which stays unset and is written as null.
        const Parsed<ProductAddingTypeLimit> limit = ProductAddingTypeLimit::fromJson(
            {{u"id"_s, u"l-1"_s}, {u"productId"_s, u"p-1"_s}, {u"typeId"_s, u"t-1"_s},
             {u"typeMaxSelect"_s, 3}, {u"minSelect"_s, 1}, {u"typeName"_s, u"Соус"_s}});
        QVERIFY(limit);
        QCOMPARE(limit->typeMinSelect, 0);
        QCOMPARE(limit->maxSelect, std::nullopt);
        QCOMPARE(limit->toMap().toJson(), QByteArray(R"({"id":"l-1","minSelect":1,"maxSelect":null})"));
        // The create body names the product and type in place of the limit's id; the update body
        // above carries only the id and the two range ends.
        QCOMPARE(limit->toMapCreate().toJson(),
                 QByteArray(R"({"productId":"p-1","typeId":"t-1","minSelect":1,"maxSelect":null})"));
        QVERIFY(!ProductAddingTypeLimit::fromJson({{u"typeName"_s, 1}}));
    }

    void subProductReader()
    {
        const Parsed<SubProduct> link = SubProduct::fromJson(
            {{u"id"_s, u"l-1"_s}, {u"price"_s, 1500}, {u"maxQty"_s, 2}, {u"parentTypeId"_s, u"x"_s}});
        QVERIFY(link);
        QCOMPARE(link->price, 1500.0);
        QCOMPARE(link->imageUrl, std::nullopt);
        QVERIFY(link->isNoImage());
        // An object with no keys reads, so the two failures below come from the value's type
        // alone: a number where text belongs, and 1.5 where a whole count is needed.
        QCOMPARE(SubProduct::fromJson({})->price, std::nullopt);
        QVERIFY(!SubProduct::fromJson({{u"parentTypeName"_s, 1}}));
        QVERIFY(!SubProduct::fromJson({{u"maxQty"_s, 1.5}}));

        // The record for a success without data differs from one read from JSON: its image URLs
        // hold empty strings, whereas a missing imageUrl key leaves the optional unset. typeId is
        // unset here too.
        const SubProduct empty = *dataToSubProduct(MyResult::success());
        QCOMPARE(empty.imageUrl, QString());
        QCOMPARE(empty.productImageUrl, QString());
        QCOMPARE(empty.typeId, std::nullopt);
    }

    void subProductBodies()
    {
        SubProduct link;
        link.id = u"l-1"_s;
        link.masterId = u"m-1"_s;
        link.productId = u"p-1"_s;
        link.subProductId = u"o-1"_s;
        link.maxQty = 2;
        // Both bodies end with the same settings and differ only in how they identify the link: by
        // its own id when updating, by master, product and sub-product ids when creating.
        const QByteArray settings = R"("isDefault":false,"maxQty":2,"price":null,"isLocked":false,)"
                                    R"("isShowImage":false,"orderNo":0,"defaultQty":0,"minQty":0})";
        QCOMPARE(link.toMap().toJson(), R"({"id":"l-1",)" + settings);
        QCOMPARE(link.toMapCreate().toJson(),
                 R"({"masterId":"m-1","productId":"p-1","subProductId":"o-1",)" + settings);
        // A price set from the integer 500 is written as 500.0, because the field is floating
        // point; while unset it was null.
        link.price = 500;
        QVERIFY(link.toMap().toJson().contains(R"("price":500.0,)"));
    }

    void groupByType_data()
    {
        QTest::addColumn<QJsonArray>("links");
        QTest::addColumn<QString>("groups");

        const QJsonValue none;
        // Links of one type are gathered even when they aren't adjacent: 1 and 3 go to A, 2 and 5
        // to B, each in input order. The untyped link 4 gets a group of its own.
        QTest::newRow("types A B A none B")
            << QJsonArray{link(u"1"_s, u"A"_s), link(u"2"_s, u"B"_s), link(u"3"_s, u"A"_s),
                          link(u"4"_s, none), link(u"5"_s, u"B"_s)}
            << u"A \"A\" 0..any multiple [1,3] | B \"B\" 0..any single [2,5] | none \"\" 0..any single [4]"_s;
        // The ends are resolved separately: the minimum takes the override 2 over the type's 1,
        // while the maximum has no override and falls back to the type's 3, giving 2..3.
        QTest::newRow("override wins at each end")
            << QJsonArray{link(u"1"_s, u"A"_s, 2, 1, none, 3)} << u"A \"A\" 2..3 multiple [1]"_s;
        // The mirror case: no minimum override leaves the type's 1, and the maximum override 4
        // beats the type's 3.
        QTest::newRow("type's own range")
            << QJsonArray{link(u"1"_s, u"A"_s, none, 1, 4, 3)} << u"A \"A\" 1..4 multiple [1]"_s;
        // The second link's 0..5 is ignored, since the group takes its range from the first link
        // of that type; the result stays 1..2.
        QTest::newRow("first link decides")
            << QJsonArray{link(u"1"_s, u"B"_s, none, 1, none, 2), link(u"2"_s, u"B"_s, none, 0, none, 5)}
            << u"B \"B\" 1..2 single [1,2]"_s;
        // Zero counts as a set override. Testing the value for truth instead of presence would
        // fall back to the type's 2..3.
        QTest::newRow("override of zero") << QJsonArray{link(u"1"_s, u"B"_s, 0, 2, 0, 3)}
                                          << u"B \"B\" 0..0 single [1]"_s;
        QTest::newRow("no links") << QJsonArray{} << QString();
    }

    void groupByType()
    {
        QFETCH(QJsonArray, links);
        QFETCH(QString, groups);
        const Parsed<QList<SubProduct>> read = dataToSubProducts(withData(links));
        // The message expression may be evaluated even when the check passes, so the conditional
        // keeps error() from being called on a successful read.
        QVERIFY2(read, qPrintable(read ? QString() : read.error().message()));
        QCOMPARE(describe(SubProduct::groupByType(*read)), groups);
    }

    void branchProduct()
    {
        const QJsonObject json{{u"branchId"_s, u"b-1"_s}, {u"branchName"_s, u"Төв"_s},
                               {u"matched"_s, false}, {u"price"_s, 0.0}, {u"isActive"_s, false}};
        const Parsed<BranchProduct> row = BranchProduct::fromJson(json);
        QVERIFY(row);
        QCOMPARE(row->productId, std::nullopt);
        QCOMPARE(row->startTimeOfDay(), std::nullopt);
        // The row read from JSON is const, so the times are set on a copy before its body is
        // checked.
        BranchProduct window = *row;
        window.productId = u"p-1"_s;
        window.setStartTimeOfDay(TimeOfDay{8, 30});
        window.setEndTimeOfDay(TimeOfDay{22, 0});
        // Times are written as seconds since midnight: 8:30 is 8 * 3600 + 30 * 60 = 30600, and
        // 22:00 is 79200. branchName and matched are read but not sent back.
        QCOMPARE(window.toMap().toJson(),
                 QByteArray(R"({"branchId":"b-1","productId":"p-1","price":0.0,"isActive":false,)"
                            R"("startTime":30600,"endTime":79200})"));
        QVERIFY(!BranchProduct::fromJson(with(json, u"matched"_s, QJsonValue::Undefined)));
        // A success without data gives an empty productId, unlike the unset one above that came
        // from JSON without the key.
        QCOMPARE(dataToBranchProduct(MyResult::success())->productId, QString());
    }

    void ingredientIcons()
    {
        const QJsonObject icon{{u"name"_s, u"a.svg"_s}, {u"url"_s, u"u/a.svg"_s}};
        // The first group has no files key and reads with an empty list. The second has three
        // icons: no size, size "m" and an empty size; only the one with a non-empty size counts as
        // selected.
        const Parsed<QList<ProductIngredGroup>> groups = dataToProductIngredGroups(withData(QJsonArray{
            QJsonObject{{u"name"_s, u"meat"_s}, {u"selection"_s, 1}},
            QJsonObject{{u"name"_s, u"spice"_s}, {u"selection"_s, 1},
                        {u"files"_s, QJsonArray{icon, with(icon, u"size"_s, u"m"_s),
                                                with(icon, u"size"_s, u""_s)}}}}));
        QVERIFY(groups);
        QVERIFY(groups->at(0).files.isEmpty());
        QVERIFY(groups->at(0).selected().isEmpty());
        QCOMPARE(groups->at(1).selected().size(), 1);
        QCOMPARE(groups->at(1).selected().first().size, u"m"_s);
        QVERIFY(ProductIngredGroup::filesMapToJson(QJsonValue())->isEmpty());
        // Unlike files, selection is required: this row has a name only and makes the list fail.
        QVERIFY(!dataToProductIngredGroups(withData(QJsonArray{QJsonObject{{u"name"_s, u"x"_s}}})));
    }

    void images()
    {
        // No data gives a default image, but an object that is present must be complete: the last
        // check has a name without a url and fails.
        QCOMPARE(*dataToMyImage(MyResult::success()), MyImage());
        const auto images = dataToMyImages(withData(QJsonArray{QJsonObject{{u"name"_s, u"a.svg"_s},
                                                            {u"url"_s, u"u/a.svg"_s}}}));
        QVERIFY(images);
        QCOMPARE(images->first(), (MyImage{u"a.svg"_s, u"u/a.svg"_s}));
        QVERIFY(!dataToMyImage(withData(QJsonObject{{u"name"_s, u"a"_s}})));
    }
};

// The class uses Q_OBJECT inside a source file, so the generated .moc has to be included after it;
// without that include the class's meta-object code would be missing at link time.
KELM_TEST(TestCatalogueRecords)
#include "tst_catalogueRecords.moc"
