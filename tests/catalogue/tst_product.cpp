// The product record: what its reader keeps in each app mode and order kind, what it sends, and
// what it derives (containers, quantities, tile spans, sale lines).

#include "catalogueData.h"
#include "models/memberSale.h"
#include "models/product.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using catalogueTest::ModeScope;
using catalogueTest::productJson;
using catalogueTest::with;

namespace {

// Builds a cart line with just the fields the quantity tests vary; the rest keep the defaults of
// MemberSaleItem. With parentId left out the line is top-level, which decides whether
// Product::qty() counts it.
MemberSaleItem line(const QString &productId, double qty,
                    const std::optional<QString> &parentId = std::nullopt)
{
    MemberSaleItem item;
    item.productId = productId;
    item.qty = qty;
    item.parentId = parentId;
    return item;
}

// Folds a parse result into one string, so a single "expected" column can hold either a model name
// such as "staggered" or a failure such as "fails at model".
QString outcome(const Parsed<Product> &product)
{
    return product ? enumName(product->model) : u"fails at "_s + product.error().path;
}

}  // namespace

// Qt Test finds these private slots through the meta-object. For a slot with a partner named with
// the suffix _data, the partner runs first to fill the table, then the test runs once per row, so
// the two names must stay in step. Each test builds its own Product, so none depends on a record
// left by another.
class TestProduct : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void absentKeysTakeTheirDefaults()
    {
        // The reader's result depends on the app mode, so the mode has to be set before fromJson()
        // runs. The scope needs a name: an unnamed temporary would be destroyed at the end of this
        // statement, before the parse.
        const ModeScope scope(AppMode::user);
        const Parsed<Product> product = Product::fromJson(productJson());
        // The message argument is evaluated even when the check passes, so the conditional asks
        // for error() only if the parse failed.
        QVERIFY2(product, qPrintable(product ? QString() : product.error().message()));
        QVERIFY(product->showOnMenu);
        QVERIFY(!product->noPickup);
        QCOMPARE(product->productType, ProductType::food);
        QCOMPARE(product->order, 0);
        QVERIFY(product->ingreds.isEmpty());
        // priceWithDefaults takes the value of price when its own key is absent.
        // wholeNumbersReadAsReals shows the link: changing only price to 1500 makes both 1500.
        QCOMPARE(product->priceWithDefaults, 15000.0);
        QCOMPARE(product->masterId, std::nullopt);
        QCOMPARE(product->groupId, std::nullopt);
        QCOMPARE(product->packageId, std::nullopt);
        QCOMPARE(product->categoryId, QString());
        QCOMPARE(product->startTime, std::nullopt);
        QCOMPARE(product->modified, std::nullopt);
        QVERIFY(!product->hasSubProducts);
        QVERIFY(!product->toTake);
    }

    void readsEveryKey()
    {
        const ModeScope scope(AppMode::user);
        QJsonObject json = productJson();
        // The "unknown" entry is there on purpose: the parse must still succeed, so a key the
        // reader does not know is ignored rather than reported.
        const QJsonObject extra{
            {u"masterId"_s, u"m-1"_s}, {u"groupId"_s, u"g-1"_s}, {u"groupName"_s, u"Хоол"_s},
            {u"categoryId"_s, u"c-1"_s}, {u"priceWithDefaults"_s, 16500},
            {u"productType"_s, 1}, {u"model"_s, 13}, {u"order"_s, 4},
            {u"modified"_s, u"2024-03-05T10:20:30"_s}, {u"discountPercent"_s, 10},
            {u"discountedPrice"_s, 13500.0}, {u"refundAmount"_s, 500.5},
            {u"hasSubProducts"_s, true}, {u"startTime"_s, 30600}, {u"endTime"_s, 79200},
            {u"ingreds"_s, QJsonArray{QJsonObject{{u"url"_s, u"u/a.svg"_s}, {u"name"_s, u"a.svg"_s},
                                                  {u"size"_s, u"m"_s}}}},
            {u"ingred"_s, u"m---a.svg,"_s}, {u"unknown"_s, u"ignored"_s}};
        // QJsonObject::insert() replaces a key that already exists, so values here win over those
        // of the base record, "model" among them.
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            json.insert(it.key(), it.value());
        }
        const Parsed<Product> product = Product::fromJson(json);
        QVERIFY2(product, qPrintable(product ? QString() : product.error().message()));
        QCOMPARE(product->masterId, u"m-1"_s);
        QCOMPARE(product->groupName, u"Хоол"_s);
        QCOMPARE(product->priceWithDefaults, 16500.0);
        QCOMPARE(product->productType, ProductType::drink);
        // 13 comes out as list because user mode reads the key; in kiosk mode the same record
        // would give staggered.
        QCOMPARE(product->model, MenuModel::list);
        // The sent text has no zone offset, and the QDateTime built here from a date and a time is
        // in local time, so the two match in whatever zone the test runs.
        QCOMPARE(product->modified, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
        QCOMPARE(product->discountPercent, 10.0);
        QCOMPARE(product->refundAmount, 500.5);
        // 30600 s is 8 * 3600 + 30 * 60, hence 8:30. The parentheses around the braced value are
        // needed because the preprocessor would otherwise split the macro's arguments at its
        // comma.
        QCOMPARE(product->startTimeOfDay(), (TimeOfDay{8, 30}));
        QCOMPARE(product->ingreds.size(), 1);
        QCOMPARE(product->ingreds.first().size, u"m"_s);
        QVERIFY(product->hasSubProducts);
    }

    // "model" is required outside the kiosk, waiter and manager modes, which tile everything
    // as staggered without looking at it.
    void modelByMode_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<QJsonValue>("model");
        QTest::addColumn<QString>("expected");

        // An Undefined value stands for a key that is not there, which differs from a null one:
        // inserting Undefined into a QJsonObject removes the key.
        const QJsonValue absent = QJsonValue(QJsonValue::Undefined);
        // All three rows expect the same tile, even for 99, which is no model at all: in these
        // modes a bad value must not fail the record.
        for (const AppMode mode : {AppMode::kiosk, AppMode::waiter, AppMode::manager}) {
            // addRow() formats like printf and needs a plain char pointer, so the bytes are kept
            // in a local that outlives the calls using it.
            const QByteArray name = enumName(mode).toLatin1();
            QTest::addRow("%s with model", name.constData()) << mode << QJsonValue(5) << u"staggered"_s;
            QTest::addRow("%s without model", name.constData()) << mode << absent << u"staggered"_s;
            QTest::addRow("%s with a bad model", name.constData()) << mode << QJsonValue(99) << u"staggered"_s;
        }
        // Here the key is checked strictly. 14 lies one past list, which is 13, and the text "5"
        // is refused rather than converted to the number 5.
        for (const AppMode mode : {AppMode::user, AppMode::business, AppMode::chef}) {
            const QByteArray name = enumName(mode).toLatin1();
            QTest::addRow("%s with model", name.constData()) << mode << QJsonValue(5) << u"r2W2H3f"_s;
            QTest::addRow("%s without model", name.constData()) << mode << absent << u"fails at model"_s;
            QTest::addRow("%s outside the enum", name.constData()) << mode << QJsonValue(14) << u"fails at model"_s;
            QTest::addRow("%s as text", name.constData()) << mode << QJsonValue(u"5"_s) << u"fails at model"_s;
        }
    }

    void modelByMode()
    {
        // QFETCH finds a column by the variable's name and checks its type, so both must match the
        // addColumn() calls in the _data slot.
        QFETCH(AppMode, mode);
        QFETCH(QJsonValue, model);
        QFETCH(QString, expected);
        const ModeScope scope(mode);
        QCOMPARE(outcome(Product::fromJson(with(productJson(), u"model"_s, model))), expected);
    }

    void toTakeFromTheOrderKind_data()
    {
        QTest::addColumn<OrderType>("order");
        QTest::addColumn<bool>("toTake");
        // Rows come from the enum's own values, so a new order kind gets a row by itself and is
        // expected to give false unless this condition is changed.
        for (const OrderType order : enumValues<OrderType>()) {
            QTest::addRow("%s", qPrintable(enumName(order))) << order << (order == OrderType::pickup);
        }
    }

    void toTakeFromTheOrderKind()
    {
        QFETCH(OrderType, order);
        QFETCH(bool, toTake);
        const ModeScope scope(AppMode::kiosk, order);
        // Every row parses the same JSON, so the difference in toTake can come only from the order
        // kind given to the scope.
        const Parsed<Product> product = Product::fromJson(productJson());
        QVERIFY(product);
        QCOMPARE(product->toTake, toTake);
    }

    // Each row spoils one key of a record that otherwise reads well, and names the path the error
    // must report. A key that may be left out is still checked when it is sent: a record without
    // "modified" reads, one with "yesterday" fails.
    void malformed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("path");

        const QJsonValue absent = QJsonValue(QJsonValue::Undefined);
        QTest::newRow("no id") << u"id"_s << absent << u"id"_s;
        // A default QJsonValue is JSON null, so this row covers a required key that is present but
        // empty of a value.
        QTest::newRow("null name") << u"name"_s << QJsonValue() << u"name"_s;
        QTest::newRow("price as text") << u"price"_s << QJsonValue(u"1500"_s) << u"price"_s;
        QTest::newRow("no note") << u"note"_s << absent << u"note"_s;
        // An integer field refuses 1.5 instead of cutting it to 1.
        QTest::newRow("fractional calories") << u"calories"_s << QJsonValue(1.5) << u"calories"_s;
        QTest::newRow("no packageQty") << u"packageQty"_s << absent << u"packageQty"_s;
        QTest::newRow("product type outside") << u"productType"_s << QJsonValue(3) << u"productType"_s;
        QTest::newRow("unparsable modified") << u"modified"_s << QJsonValue(u"yesterday"_s)
                                             << u"modified"_s;
        QTest::newRow("ingred as number") << u"ingred"_s << QJsonValue(1) << u"ingred"_s;
        // The path leads into nested data: list name, index counted from zero, then the key
        // missing from that element.
        QTest::newRow("ingredient without url")
            << u"ingreds"_s << QJsonValue(QJsonArray{QJsonObject{{u"name"_s, u"a.svg"_s}}})
            << u"ingreds[0].url"_s;
        QTest::newRow("showOnMenu as text") << u"showOnMenu"_s << QJsonValue(u"true"_s)
                                            << u"showOnMenu"_s;
    }

    void malformed()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, path);
        const ModeScope scope(AppMode::user);
        const Parsed<Product> product = Product::fromJson(with(productJson(), key, value));
        // This check must come before error() is read; QVERIFY leaves the function on failure, so
        // a record that parsed never reaches the next line.
        QVERIFY(!product);
        QCOMPARE(product.error().path, path);
    }

    // A price sent as a whole number must not fail a menu.
    void wholeNumbersReadAsReals()
    {
        const ModeScope scope(AppMode::kiosk);
        const Parsed<Product> product = Product::fromJson(with(productJson(), u"price"_s, 1500));
        QVERIFY(product);
        QCOMPARE(product->price, 1500.0);
        QCOMPARE(product->priceWithDefaults, 1500.0);
    }

    void writesTheBody()
    {
        Product product;
        product.id = u"p-1"_s;
        // Cleared explicitly because a new product holds an empty string here; only nullopt is
        // written as null.
        product.masterId = std::nullopt;
        product.code = u"C1"_s;
        product.name = u"Цай"_s;
        product.groupId = u"g-1"_s;
        product.price = 2500;
        product.productType = ProductType::drink;
        product.model = MenuModel::r3W1H1;
        product.packageId = std::nullopt;
        // Each ingredient is given as name, url, size. The body flattens the list into one
        // "ingred" text of size, three dashes, name and a comma, so these two become
        // "m---a.svg,s---b.svg,". The url is not sent.
        product.ingreds = {{u"a.svg"_s, u"u/a.svg"_s, u"m"_s}, {u"b.svg"_s, u"u/b.svg"_s, u"s"_s}};
        // The comparison is byte for byte, so key order counts as well as values. Reals keep a
        // decimal part (2500.0) while integers do not, and unset optionals appear as null instead
        // of being dropped. Fields such as priceWithDefaults, groupName and startTime are read but
        // not sent.
        QCOMPARE(product.toMap().toJson(),
                 QByteArray(R"({"id":"p-1","masterId":null,"code":"C1","name":"Цай","subTitle":"",)"
                            R"("categoryId":"","groupId":"g-1","typeId":"","showOnMenu":true,)"
                            R"("noPickup":false,"bestSeller":false,"price":2500.0,"imageId":"",)"
                            R"("imageBase64":null,"note":"","isActive":true,"productType":1,)"
                            R"("isService":false,"isPackage":false,"packageId":null,"packageQty":0,)"
                            R"("packageInQty":0,"model":7,"calories":0,"order":0,"portion":"",)"
                            R"("discountPercent":0.0,"discountedPrice":0.0,)"
                            R"("ingred":"m---a.svg,s---b.svg,"})"));
        // Without ingredients the key is still written, as an empty text.
        QCOMPARE(Product().toMap().value(u"ingred"_s), OrderedJson(u""_s));
        // A new product starts with an empty business, not a missing one.
        QCOMPARE(Product().toMap().value(u"masterId"_s), OrderedJson(u""_s));
    }

    void imageBodies()
    {
        Product product;
        product.imageId = u"i-1"_s;
        product.imageBase64 = u"QUJD"_s;
        product.imageUrl = u"https://img/p.png"_s;
        // The "id" in this body is the image's id, not the product's, which is left unset here.
        QCOMPARE(product.toMapMyImage().toJson(), QByteArray(R"({"id":"i-1","imageBase64":"QUJD"})"));
        QCOMPARE(product.toMapMyImageDelete().toJson(), QByteArray("{\"url\":\"https://img/p.png\"}"));
    }

    void timeOfDay_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        // 45296 s gives 12 whole hours with 2096 s left, then 34 whole minutes; the last 56 s are
        // dropped.
        QTest::newRow("12:34:56") << 12 * 3600 + 34 * 60 + 56 << 12 << 34;
        // Zero seconds is a real time and must give 0:00, not the missing value that an unset
        // startTime gives.
        QTest::newRow("midnight") << 0 << 0 << 0;
        // 90060 s stays hour 25, minute 1; it does not roll over to 1:01.
        QTest::newRow("not wrapped") << 25 * 3600 + 60 << 25 << 1;
    }

    void timeOfDay()
    {
        QFETCH(int, seconds);
        QFETCH(int, hour);
        QFETCH(int, minute);
        Product product;
        product.startTime = seconds;
        QCOMPARE(product.startTimeOfDay(), (TimeOfDay{hour, minute}));
        product.setEndTimeOfDay(product.startTimeOfDay());
        // Going through TimeOfDay loses the seconds: 45296 comes back as 45240 in the first row.
        QCOMPARE(product.endTime, hour * 3600 + minute * 60);
        product.setEndTimeOfDay(std::nullopt);
        QCOMPARE(product.endTime, std::nullopt);
        QCOMPARE(Product().startTimeOfDay(), std::nullopt);
    }

    void totalPackage_data()
    {
        QTest::addColumn<double>("ordered");
        QTest::addColumn<int>("packageQty");
        QTest::addColumn<int>("packageInQty");
        QTest::addColumn<int>("containers");
        // The expected count is the whole units ordered divided by packageInQty, rounded up, times
        // packageQty. Here 3 / 2 rounds up to 2 containers.
        QTest::newRow("3 in twos") << 3.0 << 1 << 2 << 2;
        QTest::newRow("4 in twos") << 4.0 << 1 << 2 << 2;
        // 5 / 3 rounds up to 2 groups, with 2 containers each, giving 4.
        QTest::newRow("5, two per three") << 5.0 << 2 << 3 << 4;
        // A packageInQty of 0 must give 0 containers instead of a division by zero.
        QTest::newRow("no packageInQty") << 3.0 << 1 << 0 << 0;
        QTest::newRow("nothing ordered") << 0.0 << 1 << 2 << 0;
        // 2.5 is cut to 2 units first, so one container is enough; rounding 2.5 / 2 up directly
        // would give 2.
        QTest::newRow("2.5 counts 2") << 2.5 << 1 << 2 << 1;
    }

    void totalPackage()
    {
        QFETCH(double, ordered);
        QFETCH(int, packageQty);
        QFETCH(int, packageInQty);
        QFETCH(int, containers);
        Product product;
        product.id = u"p"_s;
        product.packageQty = packageQty;
        product.packageInQty = packageInQty;
        // The cart line carries the product's own id, because lines of other products do not
        // count.
        QCOMPARE(product.totalPackage({line(u"p"_s, ordered)}), containers);
    }

    // Only top-level lines count, each cut to whole units.
    void qtyCountsTopLevelLines()
    {
        Product product;
        product.id = u"p"_s;
        // 2.5 counts as 2, the line under "root" and the line for "q" are skipped, and the last
        // adds 1, giving 3. An empty parentId is treated as top-level, just like a missing one.
        const QList<MemberSaleItem> cart{line(u"p"_s, 2.5), line(u"p"_s, 3, u"root"_s),
                                         line(u"q"_s, 4), line(u"p"_s, 1, u""_s)};
        QCOMPARE(product.qty(cart), 3);
        QCOMPARE(product.qty({}), 0);
    }

    void cellCounts_data()
    {
        QTest::addColumn<MenuModel>("model");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<bool>("anySubTitle");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("along");

        // Staggered is the model whose rows vary by screen. At 1920 without subtitles, portrait is
        // one unit longer than landscape (16 against 15, or 15 against 14 in full screen);
        // subtitles add 3 units to landscape, or 2 in full screen.
        const MenuModel s = MenuModel::staggered;
        QTest::newRow("1920 portrait") << s << 1920.0 << false << true << false << 13 << 16;
        QTest::newRow("1920 with subtitles") << s << 1920.0 << false << false << true << 13 << 18;
        QTest::newRow("1920 landscape") << s << 1920.0 << false << false << false << 13 << 15;
        QTest::newRow("1920 full portrait") << s << 1920.0 << true << true << false << 12 << 15;
        QTest::newRow("1920 full subtitles") << s << 1920.0 << true << false << true << 12 << 16;
        QTest::newRow("1920 full landscape") << s << 1920.0 << true << false << false << 12 << 14;
        QTest::newRow("fractional width") << s << 799.9 << false << false << false << 40 << 48;
        QTest::newRow("r1W1H1") << MenuModel::r1W1H1 << 1920.0 << false << true << false << 120 << 120;
        // Not an exact ratio: 120 * 2 / 7 is about 34, yet 36 is expected. Compare r2W2H3h, where
        // 60 * 3 / 2 gives exactly 90.
        QTest::newRow("r1W7H2") << MenuModel::r1W7H2 << 800.0 << false << true << false << 120 << 36;
        QTest::newRow("r2W2H3h") << MenuModel::r2W2H3h << 800.0 << false << true << false << 60 << 90;
        QTest::newRow("r3W2H3") << MenuModel::r3W2H3 << 800.0 << false << true << false << 40 << 60;
        QTest::newRow("r4W1H1") << MenuModel::r4W1H1 << 800.0 << false << true << false << 30 << 30;
        QTest::newRow("list") << MenuModel::list << 800.0 << false << true << false << 120 << 28;
    }

    void cellCounts()
    {
        QFETCH(MenuModel, model);
        QFETCH(double, width);
        QFETCH(bool, fullScreen);
        QFETCH(bool, portrait);
        QFETCH(bool, anySubTitle);
        QFETCH(int, across);
        QFETCH(int, along);
        Product product;
        product.model = model;
        // The cross count takes neither orientation nor subtitles, so those two columns can affect
        // only the main axis.
        QCOMPARE(product.crossAxisCellCount(width, fullScreen), across);
        QCOMPARE(product.mainAxisCellCount(width, fullScreen, portrait, anySubTitle), along);
    }

    void becomesASaleLine()
    {
        Product product;
        product.id = u"p-1"_s;
        product.name = u"Бууз"_s;
        product.imageUrl = u"https://img/b.png"_s;
        product.groupId = std::nullopt;
        product.categoryId = u"c-1"_s;
        product.price = 1000;
        product.discountPercent = 10;
        product.discountedPrice = 900;
        product.toTake = true;

        const MemberSaleItem plain = product.toSaleItem();
        QCOMPARE(plain.id, QString());
        QCOMPARE(plain.memberSaleId, QString());
        QCOMPARE(plain.productId, u"p-1"_s);
        QCOMPARE(plain.itemName, u"Бууз"_s);
        QCOMPARE(plain.imageUrl, u"https://img/b.png"_s);
        // A missing group becomes an empty text on the line. QString treats null and empty as
        // equal, so this check accepts either.
        QCOMPARE(plain.groupId, QString());
        QCOMPARE(plain.categoryId, u"c-1"_s);
        QCOMPARE(plain.price, 1000.0);
        QCOMPARE(plain.discountPercent, 10.0);
        QCOMPARE(plain.discountedPrice, 900.0);
        QCOMPARE(plain.qty, 1.0);
        // The total is not worked out here: it stays 0 although the line has price 1000 and
        // quantity 1.
        QCOMPARE(plain.priceTotal, 0.0);
        QCOMPARE(plain.orderStatus, OrderStatus::none);
        QVERIFY(plain.toTake);
        QCOMPARE(plain.returnedQty, 0.0);
        QCOMPARE(plain.date, std::nullopt);
        // With no parent the new line is top-level, so Product::qty() would count it.
        QCOMPARE(plain.parentId, std::nullopt);
        QCOMPARE(plain.setId, std::nullopt);

        // Designated initialisers must follow the order in which the members are declared, so
        // reordering that struct breaks this call. rowId becomes the id of the line.
        const MemberSaleItem option = product.toSaleItem(
            {.parentId = u"root"_s, .rowId = u"r-1"_s, .setId = u"s-1"_s, .subSetId = u"r-1"_s});
        QCOMPARE(option.id, u"r-1"_s);
        QCOMPARE(option.parentId, u"root"_s);
        QCOMPARE(option.setId, u"s-1"_s);
        QCOMPARE(option.subSetId, u"r-1"_s);
    }

    void derivedTexts()
    {
        Product product;
        product.subTitle = u"sub"_s;
        // The steps share one product, so the fallback to the subtitle has to be checked before a
        // note is set; after that the note wins.
        QCOMPARE(product.getNoteOrSubtitle(), u"sub"_s);
        product.note = u"note"_s;
        QCOMPARE(product.getNoteOrSubtitle(), u"note"_s);
        // Both a new product's imageUrl and a missing one, set next, count as having no image.
        QVERIFY(product.isNoImage());
        product.imageUrl = std::nullopt;
        QVERIFY(product.isNoImage());
        QVERIFY(!product.isPackaged());
        product.packageId = u"pk"_s;
        // Setting packageId alone is enough to make the product packaged.
        QVERIFY(product.isPackaged());
    }
};

// The moc output is included after this because a Q_OBJECT class defined in a .cpp file needs its
// generated code compiled in the same file, after the class definition.
KELM_TEST(TestProduct)
#include "tst_product.moc"
