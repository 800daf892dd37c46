// The branch menu: what it keeps by app mode, order kind, PIN and options; its look; the
// selection its getters make; and the cart figures (containers, totals, sale lines, VIP charge).

#include "catalogueData.h"
#include "core/answerResult.h"
#include "models/memberSale.h"
#include "models/menu.h"
#include "support/testRegistry.h"

#include <QJsonDocument>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using catalogueTest::branchMenu;
using catalogueTest::ModeScope;
using catalogueTest::ids;
using catalogueTest::with;

namespace {

// A failed read is logged and gives an empty menu, so the caller's comparison fails with the
// reason printed above it. Tests that expect a failure call Menu::fromJson themselves.
Menu readMenu(const QJsonObject &json, const Menu::OwnsBusiness &owns = {})
{
    Parsed<Menu> menu = Menu::fromJson(json, owns);
    if (!menu) {
        qWarning().noquote() << menu.error().message();
        return Menu();
    }
    return std::move(menu).value();
}

// An answer envelope around `data`, big enough for the program to read it with the fast parser.
QByteArray bigAnswer(const QJsonValue &data)
{
    // The padding alone is 300 * 1024 = 307200 bytes, so the answer is big whatever the data is,
    // even a menu with no products. No menu key is involved, and the padding cannot change the
    // result.
    return QJsonDocument(QJsonObject{{u"status"_s, true},
                                     {u"message"_s, QJsonValue()},
                                     {u"padding"_s, QString(300 * 1024, u'x')},
                                     {u"data"_s, data}})
        .toJson(QJsonDocument::Compact);
}

// The menu of an answer read as the program reads a big one, and as it reads any other.
struct BothReads {
    Parsed<Menu> fast;
    Parsed<Menu> qt;
};

// Reads the same bytes along both ways, so any difference in the results comes from the readers.
// The ownership callback is handed to both reads.
BothReads readBoth(const QByteArray &answer, const Menu::OwnsBusiness &owns = {})
{
    const MyResult big = bigEnvelopeResult(answer);
    // Without fast parser data the two reads would be one reader compared with itself, and the
    // tests would pass while proving nothing. The run is stopped instead.
    if (!big.bigData) {
        qFatal("the answer was not read with the fast parser");
    }
    return {dataToMenu(big, owns), dataToMenu(envelopeResult(answer), owns)};
}

// `count` products made from the fixture's, each with its own id, price and date.
QJsonArray manyProducts(int count)
{
    // The products repeat in the fixture's order, so product i has the flags of fixture product i
    // % 6. Tests below rely on this to know which numbers survive the pickup filter.
    const QJsonArray fixture = branchMenu().value(u"products"_s).toArray();
    QJsonArray products;
    for (int i = 0; i < count; ++i) {
        QJsonObject product = fixture.at(i % fixture.size()).toObject();
        product.insert(u"id"_s, u"p-%1"_s.arg(i));
        // Odd numbers get a whole price and even ones a real, 1001 for i = 1 and 1001.5 for i = 2,
        // so both ways of writing a number are read.
        product.insert(u"price"_s, i % 2 ? QJsonValue(1000 + i) : QJsonValue(999.5 + i));
        // The day runs from 01 to 28 and starts over, i = 27 giving 28 and i = 28 giving 01, so
        // the date exists for any count.
        product.insert(u"modified"_s, u"2024-05-%1T10:00:00"_s.arg(1 + i % 28, 2, 10, QChar(u'0')));
        products.append(product);
    }
    return products;
}

// Equal menus, or failures worded alike.
bool sameRead(const Parsed<Menu> &fast, const Parsed<Menu> &qt)
{
    // Once either read failed, both must have failed with the same message. One success beside one
    // failure is a difference.
    if (!fast || !qt) {
        return !fast && !qt && fast.error().message() == qt.error().message();
    }
    return fast->style == qt->style && fast->groups == qt->groups && fast->categories == qt->categories
        && fast->products == qt->products && fast->packages == qt->packages;
}

// Price and discounted price are equal, so no discount plays a part in the figures. A parent id
// makes the line an option of that product's line; without one the line stands by itself.
MemberSaleItem line(const QString &productId, double qty, double discountedPrice,
                    const std::optional<QString> &parentId = std::nullopt)
{
    MemberSaleItem item;
    item.productId = productId;
    item.qty = qty;
    item.price = discountedPrice;
    item.discountedPrice = discountedPrice;
    item.parentId = parentId;
    return item;
}

// One container for each two pieces: 3 pieces need 2 containers and 1 piece needs 1. An empty
// package id means that the product needs none.
Product packaged(const QString &id, const QString &packageId, bool toTake)
{
    Product product;
    product.id = id;
    product.packageId = packageId;
    product.packageQty = 1;
    product.packageInQty = 2;
    product.toTake = toTake;
    return product;
}

// The count starts at zero; a test that wants containers sets it by hand or lets setPackages()
// work it out.
ProductPackage package(const QString &id, double price)
{
    return ProductPackage{id, u"Сав"_s, price, 0};
}

// Puts lines into one text such as "a 2x5000, pk2 2x800 take", so a single comparison covers
// order, quantity, price and the take-away flag, and a failure shows the whole list.
QString describe(const QList<MemberSaleItem> &lines)
{
    QStringList parts;
    for (const MemberSaleItem &item : lines) {
        parts.append(u"%1 %2x%3%4"_s.arg(item.productId, QString::number(item.qty),
                                          QString::number(item.discountedPrice),
                                          item.toTake ? u" take"_s : QString()));
    }
    return parts.join(u", "_s);
}

}  // namespace

// An edit made to a menu's product list after its cart figures were read once.
using ProductListEdit = std::function<void(QList<Product> &)>;
// Lets the edit function be a test data column, as QVariant needs the type declared.
Q_DECLARE_METATYPE(ProductListEdit)

class TestMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The remembered group lives outside any menu and several tests write it, so it is cleared
    // before each test and each data row.
    void init() { setSelectedGroupId(QString()); }

    // In the fixture p2 and p5 are the hidden products. p2 shares g1 with p1 and p6, so only its
    // category c2 goes with it, while p5 is alone in g4 and takes both g4 and c5 along.
    void filters_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<OrderType>("order");
        QTest::addColumn<bool>("ownsBusiness");
        QTest::addColumn<QString>("products");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<QString>("categories");

        QTest::newRow("kiosk drops hidden products and their empty groups")
            << AppMode::kiosk << OrderType::restaurant << false << u"p1,p3,p4,p6"_s
            << u"g1,g2,g3"_s << u"c1,c3,c4"_s;
        // p3 is the one product not meant for pickup. It is also the only one in g2, so the group
        // and the category c3 disappear with it.
        QTest::newRow("kiosk pickup drops products not for pickup")
            << AppMode::kiosk << OrderType::pickup << false << u"p1,p4,p6"_s << u"g1,g3"_s
            << u"c1,c4"_s;
        QTest::newRow("manager keeps everything")
            << AppMode::manager << OrderType::none << false << u"p1,p2,p3,p4,p5,p6"_s
            << u"g1,g2,g3,g4"_s << u"c1,c2,c3,c4,c5"_s;
        // The pickup rule holds in the manager mode too, but emptied groups stay there: p3 is gone
        // while g2 and c3 are still listed.
        QTest::newRow("manager pickup still drops products not for pickup")
            << AppMode::manager << OrderType::pickup << false << u"p1,p2,p4,p5,p6"_s
            << u"g1,g2,g3,g4"_s << u"c1,c2,c3,c4,c5"_s;
        // Dropping the PIN group g3 does not touch what belongs to it: product p4 and category c4
        // remain in their lists.
        QTest::newRow("user without a business loses PIN groups")
            << AppMode::user << OrderType::none << false << u"p1,p3,p4,p6"_s << u"g1,g2"_s
            << u"c1,c3,c4"_s;
        QTest::newRow("user owning a business keeps them")
            << AppMode::user << OrderType::none << true << u"p1,p3,p4,p6"_s << u"g1,g2,g3"_s
            << u"c1,c3,c4"_s;
        QTest::newRow("waiter keeps PIN groups")
            << AppMode::waiter << OrderType::restaurant << false << u"p1,p3,p4,p6"_s
            << u"g1,g2,g3"_s << u"c1,c3,c4"_s;
    }

    void filters()
    {
        QFETCH(AppMode, mode);
        QFETCH(OrderType, order);
        QFETCH(bool, ownsBusiness);
        QFETCH(QString, products);
        QFETCH(QString, groups);
        QFETCH(QString, categories);
        const ModeScope scope(mode, order);
        const Menu menu = readMenu(branchMenu(), [=] { return ownsBusiness; });
        QCOMPARE(ids(menu.products), products);
        QCOMPARE(ids(menu.groups), groups);
        QCOMPARE(ids(menu.categories), categories);
        // Containers are not filtered, so both are expected whatever the mode and the order kind.
        QCOMPARE(ids(menu.packages), u"pk1,pk2"_s);
        // Reading the menu also marks the products: all are to be taken away for a pickup order
        // and none for another kind.
        QVERIFY(std::all_of(menu.products.cbegin(), menu.products.cend(), [&](const Product &p) {
            return p.toTake == (order == OrderType::pickup);
        }));
        // The same menu goes through the fast parser, so each filter rule is checked on both
        // readers.
        const BothReads both = readBoth(bigAnswer(branchMenu()), [=] { return ownsBusiness; });
        QVERIFY(both.fast);
        QVERIFY(sameRead(both.fast, both.qt));
    }

    // The member's businesses are looked at only for a PIN group, in the user mode.
    void ownershipAskedOnlyForPinGroups()
    {
        // The count runs through the whole test without being reset. It has to reach 1 at the
        // first read and stay there.
        int asked = 0;
        const Menu::OwnsBusiness owns = [&] {
            ++asked;
            return false;
        };
        {
            // The inner block ends the user mode before the kiosk scope is opened below.
            const ModeScope scope(AppMode::user);
            QJsonObject json = branchMenu();
            readMenu(json, owns);
            QCOMPARE(asked, 1);
            // Only g1 is left, which has no PIN, so there is no reason to ask again and the count
            // stays at 1.
            json.insert(u"groups"_s, QJsonArray{json.value(u"groups"_s).toArray().at(0)});
            readMenu(json, owns);
            QCOMPARE(asked, 1);
        }
        const ModeScope scope(AppMode::kiosk);
        // The PIN group is back in this menu, but the kiosk keeps it without asking who owns what.
        readMenu(branchMenu(), owns);
        QCOMPARE(asked, 1);
    }

    // The style has the last word on options: a product that offers them in the fixture loses its
    // hasSubProducts flag as soon as the style turns them off.
    void optionsFollowTheStyle()
    {
        const ModeScope scope(AppMode::kiosk);
        QJsonObject json = branchMenu();
        QVERIFY(readMenu(json).products.first().hasSubProducts);
        QJsonObject style = json.value(u"style"_s).toObject();
        style.insert(u"hasSubProduct"_s, false);
        json.insert(u"style"_s, style);
        QVERIFY(!readMenu(json).products.first().hasSubProducts);
        // A menu without a style is still read. It gets an unnamed style with the gridText group
        // model and options off, and the four products the kiosk shows are there as before.
        json.remove(u"style"_s);
        const Menu unstyled = readMenu(json);
        QCOMPARE(unstyled.style.name, QString());
        QCOMPARE(unstyled.style.groupModel, MenuGroupModel::gridText);
        QVERIFY(!unstyled.products.first().hasSubProducts);
        QCOMPARE(unstyled.products.size(), 4);
    }

    // A null list and a missing one both read as empty. The same goes for a successful result
    // without data, which gives an empty menu and not an error.
    void emptyAndMissingLists()
    {
        const ModeScope scope(AppMode::kiosk);
        const Menu menu = readMenu(QJsonObject{{u"products"_s, QJsonValue()}});
        QVERIFY(menu.products.isEmpty() && menu.groups.isEmpty() && menu.categories.isEmpty()
                && menu.packages.isEmpty());
        QVERIFY(dataToMenu(MyResult::success())->products.isEmpty());
    }

    // Each row replaces one key of a good menu and names the place the error must point at: the
    // list, the index from zero, then the field. A list or object of the wrong type is named
    // without an index.
    void malformed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("path");

        const QJsonObject menu = branchMenu();
        QJsonArray products = menu.value(u"products"_s).toArray();
        // Index 1 is p2, which the kiosk hides. The filter comes after the reading, so its bad
        // price still fails the whole menu.
        products.replace(1, with(products.at(1).toObject(), u"price"_s, u"1000"_s));
        QJsonArray groups = menu.value(u"groups"_s).toArray();
        // Setting a key to Undefined takes it out of the object, so this group has no order at
        // all, which is different from a null one.
        groups.replace(0, with(groups.at(0).toObject(), u"order"_s, QJsonValue::Undefined));
        QJsonArray packages = menu.value(u"packages"_s).toArray();
        packages.replace(1, with(packages.at(1).toObject(), u"price"_s, u"800"_s));
        QJsonObject style = menu.value(u"style"_s).toObject();
        style.remove(u"currency"_s);

        QTest::newRow("products not a list") << u"products"_s << QJsonValue(QJsonObject())
                                             << u"products"_s;
        QTest::newRow("a hidden product is still read")
            << u"products"_s << QJsonValue(products) << u"products[1].price"_s;
        QTest::newRow("group without order") << u"groups"_s << QJsonValue(groups)
                                             << u"groups[0].order"_s;
        QTest::newRow("group that is not an object") << u"groups"_s << QJsonValue(QJsonArray{1})
                                                     << u"groups[0]"_s;
        QTest::newRow("category list of texts") << u"categories"_s
                                                << QJsonValue(QJsonArray{u"c1"_s})
                                                << u"categories[0]"_s;
        QTest::newRow("package price as text") << u"packages"_s << QJsonValue(packages)
                                               << u"packages[1].price"_s;
        QTest::newRow("style without currency") << u"style"_s << QJsonValue(style)
                                                << u"style.currency"_s;
        QTest::newRow("style as text") << u"style"_s << QJsonValue(u"dark"_s) << u"style"_s;
    }

    void malformed()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, path);
        const ModeScope scope(AppMode::kiosk);
        const Parsed<Menu> menu = Menu::fromJson(with(branchMenu(), key, value));
        QVERIFY(!menu);
        // Read on its own, the menu gives a path that starts at its own keys. Through dataToMenu()
        // the same fault is found under "data.", for example data.groups[0].order.
        QCOMPARE(menu.error().path, path);

        MyResult result = MyResult::success();
        result.data = with(branchMenu(), key, value);
        QCOMPARE(dataToMenu(result).error().path, u"data."_s + path);
        const BothReads both = readBoth(bigAnswer(result.data));
        // Only the wording is compared here; the message must not reveal which of the two readers
        // met the fault.
        QCOMPARE(both.fast.error().message(), both.qt.error().message());
    }

    // A big branch's answer read with the fast parser, products on every processor: the very
    // menu of the whole reader, or its very failure.
    void bigAnswerReadsAsTheWholeReader_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<QString>("change");
        QTest::newRow("kiosk") << AppMode::kiosk << QString();
        QTest::newRow("user") << AppMode::user << QString();
        QTest::newRow("manager") << AppMode::manager << QString();
        QTest::newRow("a product's key there twice") << AppMode::kiosk << u"twice"_s;
        QTest::newRow("a bad price in the middle") << AppMode::kiosk << u"bad price"_s;
        QTest::newRow("a product that is not an object") << AppMode::kiosk << u"not an object"_s;
        // The empty change reads the answer as it is. The rows with a bad price, a number for a
        // product and no list must fail in both readers, and the doubled key must not.
        QTest::newRow("products not a list") << AppMode::kiosk << u"no list"_s;
    }

    void bigAnswerReadsAsTheWholeReader()
    {
        QFETCH(AppMode, mode);
        QFETCH(QString, change);
        // Pickup order kind, so that the filter has real work in all modes and the order of the
        // kept products is compared as well.
        const ModeScope scope(mode, OrderType::pickup);
        QJsonObject menu = branchMenu();
        QJsonArray products = manyProducts(3000);
        QByteArray answer;
        if (change == u"no list") {
            menu.insert(u"products"_s, QJsonObject());
        } else {
            if (change == u"bad price") {
                products.replace(1700, with(products.at(1700).toObject(), u"price"_s, u"1000"_s));
            } else if (change == u"not an object") {
                // The last product of all, so a reader that shares the list out has to report a
                // fault found at the very end of it.
                products.replace(2999, 5);
            }
            menu.insert(u"products"_s, products);
        }
        // The answer is turned into bytes first because a QJsonObject cannot hold a key twice; the
        // doubling below has to be done on the text. Compact output has no spaces, which is why
        // the searched text matches.
        answer = bigAnswer(menu);
        if (change == u"twice") {
            // The last of two "name" keys counts, as in Qt's parser.
            answer.replace("\"name\":\"", "\"name\":\"first\",\"name\":\"");
        }
        const BothReads both = readBoth(answer, [] { return true; });
        QVERIFY(sameRead(both.fast, both.qt));
        // Agreement alone is not enough, since two wrong failures could agree. This says which
        // rows have to succeed.
        QCOMPARE(bool(both.fast), change.isEmpty() || change == u"twice");
        if (both.fast) {
            // The kiosk and the user keep p1, p4 and p6 of each six products for pickup, 1500 of
            // 3000, so the bound shows that a full list was compared and not two empty ones.
            QVERIFY(both.fast->products.size() > 1000);
        }
    }

    // A big answer read again takes the products that came back as they were from the last
    // read (their texts are the very ones read then) and reads the others anew; either way the
    // menu is the whole reader's.
    void readAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("anew");  // of the products on both menus, those read anew; -1: all
        QTest::newRow("the same answer") << QString() << 0;
        QTest::newRow("a price changed") << u"price"_s << 1;
        // The new product moves all the others on by one, so products must be recognised by their
        // text and not by their position.
        QTest::newRow("a product put in front") << u"in front"_s << 0;
        QTest::newRow("a product's key there twice") << u"twice"_s << 1;
        // The order kind changes which products are kept and their take-away flag, but not their
        // texts, so the products that were on the first menu are reused.
        QTest::newRow("another order kind") << u"order kind"_s << 0;
        QTest::newRow("another app mode") << u"app mode"_s << -1;
        // The number is not used here, as the test ends once the error has been checked.
        QTest::newRow("a bad price") << u"bad price"_s << -1;
    }

    void readAgain()
    {
        QFETCH(QString, change);
        QFETCH(int, anew);
        const ModeScope scope(AppMode::kiosk, OrderType::pickup);
        QJsonObject menu = branchMenu();
        QJsonArray products = manyProducts(3000);
        // Notes of their own, too long to be shared as a reader shares repeated short texts: the
        // same note's characters are the product kept.
        for (qsizetype i = 0; i < products.size(); ++i) {
            products.replace(i, with(products.at(i).toObject(), u"note"_s, u"Тайлбар №%1. "_s.arg(i).repeated(8)));
        }
        menu.insert(u"products"_s, products);
        // `first` has to stay alive until the end. The notes are compared by the address of their
        // characters, and freed memory could be handed out again and look like a reused product.
        const BothReads first = readBoth(bigAnswer(menu));
        QVERIFY(sameRead(first.fast, first.qt));
        QByteArray again;
        if (change == u"price") {
            // 1500 % 6 is 0, so this is a copy of p1, which stays on a pickup menu. The changed
            // product is therefore counted among those on both menus, as the expected 1 needs.
            products.replace(1500, with(products.at(1500).toObject(), u"price"_s, 7));
        } else if (change == u"in front") {
            // The new product copies the first one, note included, but under an id the first menu
            // does not have, so it is left out of the count.
            products.prepend(with(products.at(0).toObject(), u"id"_s, u"p-new"_s));
        } else if (change == u"bad price") {
            // 1700 % 6 is 2, a copy of p3, which pickup drops. The price is still read, and the
            // read fails.
            products.replace(1700, with(products.at(1700).toObject(), u"price"_s, u"1000"_s));
        } else if (change == u"order kind") {
            // The answer stays the same here and in the app mode case; only the setting changes
            // between the two reads.
            Utils::setOrderType(OrderType::restaurant);
        } else if (change == u"app mode") {
            Utils::setAppMode(AppMode::user);
        }
        menu.insert(u"products"_s, products);
        again = bigAnswer(menu);
        if (change == u"twice") {
            // The last of two "name" keys counts, as in Qt's parser.
            const qsizetype at = again.indexOf("\"id\":\"p-2999\"");
            again.replace(again.indexOf("\"name\":\"", at), 8, "\"name\":\"x\",\"name\":\"");
        }
        const BothReads second = readBoth(again);
        QVERIFY(sameRead(second.fast, second.qt));
        if (change == u"bad price") {
            QCOMPARE(second.fast.error().path, u"data.products[1700].price"_s);
            return;
        }
        QHash<QString, const QChar *> firstNotes;
        for (const Product &product : first.fast->products) {
            // A QString copy shares its characters, so an equal address later means that the note
            // was carried over, while a note read anew has characters of its own even when the
            // text is the same.
            firstNotes.insert(product.id, product.note.constData());
        }
        int inBoth = 0;
        int readAnew = 0;
        for (const Product &product : second.fast->products) {
            if (firstNotes.contains(product.id)) {
                ++inBoth;
                // The comparison adds 1 for a note at another address and 0 for the same one.
                readAnew += firstNotes.value(product.id) != product.note.constData();
            }
        }
        // Half of the products pass the pickup filter, about 1500. Without this bound an expected
        // 0 would also hold for menus that have nothing in common.
        QVERIFY(inBoth > 1000);
        // A negative number stands for all the products found on both menus, which is what a
        // change of app mode requires.
        QCOMPARE(readAnew, anew < 0 ? inBoth : anew);
    }

    void dataMustBeAnObject()
    {
        MyResult result = MyResult::success();
        // Data of the wrong kind is an error, even an empty list, while missing data gives an
        // empty menu.
        result.data = QJsonArray();
        QVERIFY(!dataToMenu(result));
    }

    void styleReader_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("outcome");

        // Put under a key, this value removes it. In the first two rows the key is empty, so the
        // style is read untouched.
        const QJsonValue absent(QJsonValue::Undefined);
        // The fixture holds both keys with different models, grid for the kiosk and gridText for
        // the others, so the outcome tells which key was read. The next rows take groupModel away:
        // the kiosk does not notice, the user mode fails.
        QTest::newRow("kiosk reads kioskGroupModel") << AppMode::kiosk << QString() << absent
                                                     << u"grid"_s;
        QTest::newRow("waiter reads groupModel") << AppMode::waiter << QString() << absent
                                                 << u"gridText"_s;
        QTest::newRow("kiosk ignores groupModel")
            << AppMode::kiosk << u"groupModel"_s << absent << u"grid"_s;
        QTest::newRow("user needs groupModel")
            << AppMode::user << u"groupModel"_s << absent << u"fails at groupModel"_s;
        QTest::newRow("group model outside the enum")
            << AppMode::kiosk << u"kioskGroupModel"_s << QJsonValue(7) << u"fails at kioskGroupModel"_s;
        QTest::newRow("fill type outside the enum")
            << AppMode::kiosk << u"menuFillType"_s << QJsonValue(2) << u"fails at menuFillType"_s;
        QTest::newRow("colour as number") << AppMode::kiosk << u"textColor"_s << QJsonValue(0)
                                          << u"fails at textColor"_s;
        // A whole number is fine where a real is read, but not the other way round: the currency
        // in the next row must be whole, and 496.5 is refused.
        QTest::newRow("whole padding") << AppMode::kiosk << u"productPadding"_s << QJsonValue(8)
                                       << u"grid"_s;
        QTest::newRow("currency as real") << AppMode::kiosk << u"currency"_s << QJsonValue(496.5)
                                          << u"fails at currency"_s;
    }

    void styleReader()
    {
        QFETCH(AppMode, mode);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, outcome);
        const ModeScope scope(mode);
        QJsonObject json = branchMenu().value(u"style"_s).toObject();
        if (!key.isEmpty()) {
            json = with(json, key, value);
        }
        const Parsed<MenuStyles> style = MenuStyles::fromJson(json);
        // One text covers both outcomes, the name of the group model that was read or the key at
        // which reading stopped.
        QCOMPARE(style ? enumName(style->groupModel) : u"fails at "_s + style.error().path, outcome);
    }

    // Both keys may be missing: the logo address becomes empty and options are off. Other keys are
    // required, as the row without a currency in malformed_data() shows.
    void styleDefaults()
    {
        const ModeScope scope(AppMode::kiosk);
        QJsonObject json = branchMenu().value(u"style"_s).toObject();
        json.remove(u"logoUrl"_s);
        json.remove(u"hasSubProduct"_s);
        const Parsed<MenuStyles> style = MenuStyles::fromJson(json);
        QVERIFY(style);
        QCOMPARE(style->logoUrl, QString());
        QVERIFY(!style->hasSubProduct);
        QCOMPARE(style->menuFillType, MenuFillType::fill);
        QCOMPARE(style->productRadius, 12.0);
    }

    void groupCrossAxisCount_data()
    {
        QTest::addColumn<MenuGroupModel>("model");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("count");
        // The widths 449 and 450 stand next to each other to show that the count stays at 2 across
        // that step; at 1280 it has grown to 7.
        QTest::newRow("gridText 449") << MenuGroupModel::gridText << 449.0 << 2;
        QTest::newRow("gridText 450") << MenuGroupModel::gridText << 450.0 << 2;
        QTest::newRow("gridText 1280") << MenuGroupModel::gridText << 1280.0 << 7;
        QTest::newRow("grid 449") << MenuGroupModel::grid << 449.0 << 4;
        QTest::newRow("grid 1280") << MenuGroupModel::grid << 1280.0 << 12;
        // These models do not follow the width: the count is 4 even at 1920.
        for (const MenuGroupModel model : {MenuGroupModel::listText, MenuGroupModel::listIcon,
                                           MenuGroupModel::stack, MenuGroupModel::fab,
                                           MenuGroupModel::list}) {
            QTest::addRow("%s 1920", qPrintable(enumName(model))) << model << 1920.0 << 4;
        }
    }

    void groupCrossAxisCount()
    {
        QFETCH(MenuGroupModel, model);
        QFETCH(double, width);
        QFETCH(int, count);
        MenuStyles style;
        // Only the model is set, so the count can depend on nothing but the model and the width
        // passed in.
        style.groupModel = model;
        QCOMPARE(style.groupCrossAxisCount(width), count);
    }

    void freshMenuSelectsFirstGroupAndCategory()
    {
        const ModeScope scope(AppMode::user);
        Menu menu = readMenu(branchMenu());
        // The order of these calls matters. This getter selects nothing by itself, so it is empty
        // on a fresh menu, while the next one selects the first group and category as a side
        // effect and also remembers the group.
        QVERIFY(menu.selectedGroupCategories().isEmpty());
        QCOMPARE(ids(menu.selectedCategoryItems()), u"p1,p6"_s);
        QVERIFY(menu.groups.at(0).selected);
        QCOMPARE(ids(menu.selectedGroupCategories()), u"c1"_s);
        QVERIFY(menu.categories.at(0).selected);
        QCOMPARE(selectedGroupId(), u"g1"_s);
        // The answer depends on what is selected: it is true for g1 here and false once g2 is
        // chosen below.
        QVERIFY(menu.isListModel());
        QCOMPARE(ids(menu.selectedGroupItems()), u"p1,p6"_s);

        // Choosing a group clears the old group and category, selects the new group's first
        // category at once and remembers the group.
        menu.setGroupItemSelected(u"g2"_s);
        QCOMPARE(selectedGroupId(), u"g2"_s);
        QVERIFY(!menu.groups.at(0).selected);
        QVERIFY(!menu.categories.at(0).selected);
        QVERIFY(menu.categories.at(1).selected);
        QCOMPARE(ids(menu.selectedCategoryItems()), u"p3"_s);
        QVERIFY(!menu.isListModel());
        QCOMPARE(menu.selectedGroupName(), u"Ундаа"_s);

        // A category of another group: the getter falls back to the group's first category.
        menu.setCategoryItemSelected(u"c1"_s);
        QCOMPARE(ids(menu.selectedCategoryItems()), u"p3"_s);
        QVERIFY(menu.categories.at(1).selected);
        QCOMPARE(selectedGroupId(), u"g2"_s);
    }

    void groupWithoutCategories()
    {
        const ModeScope scope(AppMode::manager);
        QJsonObject json = branchMenu();
        json.remove(u"categories"_s);
        Menu menu = readMenu(json);
        menu.setGroupItemSelected(u"g1"_s);
        // Without categories the getter gives all the products of the group. p2 is among them
        // because the manager mode keeps hidden products.
        QCOMPARE(ids(menu.selectedCategoryItems()), u"p1,p2,p6"_s);
    }

    void nameSelectsWithoutRemembering()
    {
        const ModeScope scope(AppMode::manager);
        Menu menu = readMenu(branchMenu());
        // An id that no group has, so any write to the remembered group during the calls below
        // would show.
        setSelectedGroupId(u"elsewhere"_s);
        // This getter selects the first group as the others do, but does not remember it.
        QCOMPARE(menu.selectedGroupName(), u"Хоол"_s);
        QVERIFY(menu.groups.first().selected);
        QCOMPARE(selectedGroupId(), u"elsewhere"_s);

        Menu empty;
        // On an empty menu there is nothing to select. The getters return empty results and leave
        // the remembered id alone.
        QCOMPARE(empty.selectedGroupName(), QString());
        QVERIFY(empty.selectedCategoryItems().isEmpty());
        QVERIFY(empty.selectedGroupItems().isEmpty());
        QCOMPARE(selectedGroupId(), u"elsewhere"_s);
    }

    void packages_data()
    {
        QTest::addColumn<bool>("firstToTake");
        QTest::addColumn<double>("firstQty");
        QTest::addColumn<double>("secondQty");
        QTest::addColumn<double>("containers");
        QTest::addColumn<QString>("packagedItems");

        // Containers are rounded up for each product and not for the sum: 3 pieces need 2 and 1
        // piece needs 1, together 3, where 4 pieces counted as one lot would need only 2.
        QTest::newRow("3 and 1 share one package") << true << 3.0 << 1.0 << 3.0 << u"a,b,c"_s;
        // a is not taken away, so only the single b needs a container, and a is missing from the
        // packaged items too.
        QTest::newRow("not taken away adds nothing") << false << 3.0 << 1.0 << 1.0 << u"b,c"_s;
        QTest::newRow("nothing ordered") << true << 0.0 << 0.0 << 0.0 << u"c"_s;
    }

    void packages()
    {
        QFETCH(bool, firstToTake);
        QFETCH(double, firstQty);
        QFETCH(double, secondQty);
        QFETCH(double, containers);
        QFETCH(QString, packagedItems);
        Menu menu;
        menu.products = {packaged(u"a"_s, u"pk"_s, firstToTake), packaged(u"b"_s, u"pk"_s, true),
                         packaged(u"c"_s, u"missing"_s, true)};
        menu.packages = {package(u"other"_s, 100), package(u"pk"_s, 500)};
        // A count left from an earlier cart. setPackages() must replace it, which the row with
        // nothing ordered shows by expecting 0.
        menu.packages[1].qty = 9;
        // c is in the cart in all rows, but its container is not on the menu, so its five pieces
        // add to no count.
        QList<MemberSaleItem> cart{line(u"c"_s, 5, 10)};
        if (firstQty > 0) {
            cart.append(line(u"a"_s, firstQty, 10));
        }
        if (secondQty > 0) {
            cart.append(line(u"b"_s, secondQty, 10));
        }
        menu.setPackages(cart);
        QCOMPARE(menu.packages.at(1).qty, containers);
        QCOMPARE(menu.packages.at(0).qty, 0.0);
        // c needs a container that the menu does not list.
        QCOMPARE(ids(menu.packagedItems(cart)), packagedItems);
    }

    void totals()
    {
        Menu menu;
        menu.products = {packaged(u"a"_s, u"pk"_s, true), packaged(u"o"_s, QString(), false)};
        menu.packages = {package(u"pk"_s, 500)};
        // A set of a at 2 with its option o at 2, and a line of a product not on the menu.
        const QList<MemberSaleItem> cart{line(u"a"_s, 2.5, 1000), line(u"o"_s, 2, 300, u"a"_s),
                                         line(u"gone"_s, 4, 100)};
        menu.setPackages(cart);
        // The quantity 2.5 counts as 2 pieces, which fit into one container; rounding it up to 3
        // would give two.
        QCOMPARE(menu.packages.first().qty, 1.0);
        // 2500 + 600 + 400 + 500 = 4000. The price takes in the option line, the product missing
        // from the menu and the one container.
        QCOMPARE(menu.totalPrice(cart), 2.5 * 1000 + 2 * 300 + 4 * 100 + 500.0);
        // The quantity is stricter than the price: the option and the missing product are left out
        // and 2.5 counts as 2. On an empty menu no line is known, so the sum is 0.
        QCOMPARE(menu.totalQty(cart), 2);
        QCOMPARE(Menu().totalQty(cart), 0);
    }

    // The figures read through the menu's index of product positions stay those of the list
    // as it is now, whatever was done to it since they were last read.
    void figuresFollowTheEditedList_data()
    {
        QTest::addColumn<ProductListEdit>("edit");
        QTest::addColumn<int>("totalQty");
        QTest::addColumn<QString>("packagedItems");
        QTest::addColumn<double>("containers");

        const Product x = packaged(u"x"_s, u"pk"_s, true);
        // Now b is taken away as well: a at 2 needs 1 container and b at 3 needs 2, which makes 3.
        // The total quantity does not depend on the flag and stays 5.
        QTest::newRow("take-away flag flipped in place")
            << ProductListEdit([](QList<Product> &list) { list[1].toTake = true; }) << 5
            << u"a,b"_s << 3.0;
        // x at 4 joins the total, 5 + 4 = 9, and its 2 containers join the 1 for a.
        QTest::newRow("the cart's product appended")
            << ProductListEdit([x](QList<Product> &list) { list.append(x); }) << 9 << u"a,x"_s
            << 3.0;
        // The list keeps its length, so a changed size cannot give the edit away. x takes the
        // place of c, whose only line is an option and did not count.
        QTest::newRow("the cart's product written over another in place")
            << ProductListEdit([x](QList<Product> &list) { list[2] = x; }) << 9 << u"a,x"_s
            << 3.0;
        // Without a only b at 3 counts, and b is not taken away, so there is neither a packaged
        // item nor a container.
        QTest::newRow("product removed")
            << ProductListEdit([](QList<Product> &list) { list.removeFirst(); }) << 3 << QString()
            << 0.0;
        // After the reversal the list is c, b, a, so index 1 is still b. Packaged items follow the
        // order of the menu and not that of the cart, hence "b,a".
        QTest::newRow("reordered in place")
            << ProductListEdit([](QList<Product> &list) {
                   std::reverse(list.begin(), list.end());
                   list[1].toTake = true;
               })
            << 5 << u"b,a"_s << 3.0;
        // A whole new list without b: x at 4 and a at 2 give 6 pieces and 2 + 1 containers.
        QTest::newRow("menu read again")
            << ProductListEdit([x](QList<Product> &list) {
                   list = {x, packaged(u"a"_s, u"pk"_s, true)};
               })
            << 6 << u"x,a"_s << 3.0;
        // The line for a counts once for each of the two products: 2 + 2 + 3 = 7 pieces and 1 + 1
        // containers.
        QTest::newRow("an id met twice counts twice")
            << ProductListEdit([](QList<Product> &list) {
                   list.append(packaged(u"a"_s, u"pk"_s, true));
               })
            << 7 << u"a,a"_s << 2.0;
    }

    void figuresFollowTheEditedList()
    {
        QFETCH(ProductListEdit, edit);
        QFETCH(int, totalQty);
        QFETCH(QString, packagedItems);
        QFETCH(double, containers);
        Menu menu;
        menu.products = {packaged(u"a"_s, u"pk"_s, true), packaged(u"b"_s, u"pk"_s, false),
                         packaged(u"c"_s, QString(), false)};
        menu.packages = {package(u"pk"_s, 500)};
        // x is not on the menu yet; the option line of a never counts.
        const QList<MemberSaleItem> cart{line(u"a"_s, 2, 10), line(u"b"_s, 3, 10),
                                         line(u"x"_s, 4, 10), line(u"c"_s, 2, 10, u"a"_s)};
        // These reads must come before the edit: they make the menu look up the positions once, so
        // that positions kept from the old list would show up in the figures below.
        QCOMPARE(menu.totalQty(cart), 5);
        QCOMPARE(ids(menu.packagedItems(cart)), u"a"_s);

        // The edit works straight on the public list, so no method of the menu is told that
        // something changed.
        edit(menu.products);
        // The container counts are stored in the packages and are worked out again only by this
        // call, unlike the two figures read next.
        menu.setPackages(cart);
        QCOMPARE(menu.totalQty(cart), totalQty);
        QCOMPARE(ids(menu.packagedItems(cart)), packagedItems);
        QCOMPARE(menu.packages.first().qty, containers);
    }

    void saleLines()
    {
        Menu menu;
        menu.packages = {package(u"pk1"_s, 500), package(u"pk2"_s, 800)};
        const QList<MemberSaleItem> cart{line(u"a"_s, 2, 5000)};
        // Containers with a count of zero give no line, so the cart comes back unchanged.
        QCOMPARE(describe(menu.itemsToSaleItems(cart)), u"a 2x5000"_s);
        menu.packages[1].qty = 2;
        const QList<MemberSaleItem> lines = menu.itemsToSaleItems(cart);
        // Only pk2 has a count, so one line is added after the cart's own, with the container's id
        // as product id and marked as taken away.
        QCOMPARE(describe(lines), u"a 2x5000, pk2 2x800 take"_s);
        const MemberSaleItem &container = lines.last();
        QCOMPARE(container.price, 800.0);
        QCOMPARE(container.discountPercent, 0.0);
        // The container line has no id, no name, no parent and no order status, so it stands as a
        // new line of its own and not as an option of the product.
        QCOMPARE(container.id, QString());
        QCOMPARE(container.itemName, QString());
        QCOMPARE(container.parentId, std::nullopt);
        QCOMPARE(container.orderStatus, OrderStatus::none);
    }

    void vipCharge_data()
    {
        QTest::addColumn<QString>("roomChargeProduct");
        QTest::addColumn<double>("vipPercent");
        QTest::addColumn<double>("lineTotal");
        QTest::addColumn<QString>("lines");

        // The charge is worked out on the products and the containers together: (10000 + 500) * 10
        // % = 1050.
        QTest::newRow("10 000 and a 500 container at 10 %")
            << u"room"_s << 10.0 << 10000.0 << u"a 1x10000, pk 1x500 take, room 1x1050"_s;
        // 10505 * 10 % is 1050.5 and is rounded to 1051, while the 1050.4 of the next row becomes
        // 1050.
        QTest::newRow("a half goes up") << u"room"_s << 10.0 << 10005.0
                                        << u"a 1x10005, pk 1x500 take, room 1x1051"_s;
        QTest::newRow("below a half goes down") << u"room"_s << 10.0 << 10004.0
                                                << u"a 1x10004, pk 1x500 take, room 1x1050"_s;
        // Without a product to book the charge on, no charge line is added, even though the
        // percentage is set.
        QTest::newRow("no room-charge product") << QString() << 10.0 << 10000.0
                                                << u"a 1x10000, pk 1x500 take"_s;
    }

    void vipCharge()
    {
        QFETCH(QString, roomChargeProduct);
        QFETCH(double, vipPercent);
        QFETCH(double, lineTotal);
        QFETCH(QString, lines);
        Menu menu;
        menu.packages = {package(u"pk"_s, 500)};
        // The count is set by hand because setPackages() is not called here; the menu has no
        // products from which to work it out.
        menu.packages.first().qty = 1;
        const QList<MemberSaleItem> result = menu.itemsToSaleItemsVipTable(
            {line(u"a"_s, 1, lineTotal)}, RoomChargeRate{roomChargeProduct, vipPercent});
        QCOMPARE(describe(result), lines);
        // The charge is the last line only if there is one; otherwise the last line is the
        // container, which is marked as taken away.
        if (!roomChargeProduct.isEmpty()) {
            QVERIFY(!result.last().toTake);
            QCOMPARE(result.last().price, result.last().discountedPrice);
        }
    }
};

KELM_TEST(TestMenu)
#include "tst_menu.moc"
