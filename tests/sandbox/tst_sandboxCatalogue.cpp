// The demo business's menu, options, pictures and sales, fetched from a running sandbox over
// HTTPS and read by the program's own records: what the program will accept when it runs
// against the sandbox.

#include "demoId.h"
#include "sandboxFixture.h"

#include "core/connection.h"
#include "core/utils.h"
#include "models/memberSale.h"
#include "models/menu.h"
#include "models/productGroup.h"
#include "models/subProduct.h"
#include "support/testRegistry.h"

#include <QCoroNetworkReply>
#include <QImage>
#include <QJsonArray>
#include <QNetworkReply>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::ModeScope;
using sandboxtest::SandboxFixture;

namespace {

QString branchId(SandboxFixture &fixture, bool pickup)
{
    const sandbox::Business &business = fixture.sandbox().world().business;
    return (pickup ? business.pickup : business.dineIn).value(u"id"_s).toString();
}

// A menu that cannot be read is logged and becomes an empty one, so a caller sees it as missing
// products or groups. Tests that only loop over the menu need a check of their own that it holds
// something.
Menu menuOf(const MyResult &result)
{
    Parsed<Menu> menu = dataToMenu(result);
    if (!menu) {
        qWarning().noquote() << menu.error().message();
        return {};
    }
    return *menu;
}

QByteArray fetch(const QString &url, QString *contentType)
{
    // Kept in a local until the end, because a reply belongs to the manager that made it and would
    // go with it.
    const std::shared_ptr<QNetworkAccessManager> client = Connection::plainClient();
    QNetworkReply *reply = client->get(QNetworkRequest(QUrl(url)));
    QCoro::waitFor(qCoro(reply).waitForFinished());
    *contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    // A failed request, an HTTP error status included, gives an empty body, while the content type
    // is still whatever the answer carried. Callers notice the failure by the body: it is no PNG
    // of the expected size and does not start with an SVG tag.
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    reply->deleteLater();
    return body;
}

}  // namespace

// All the tests share one sandbox, started once for the kiosk role, so a test that changes its
// data has to put it back. The app mode is global too, which is why tests that depend on it hold a
// ModeScope for their whole length.
class TestSandboxCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        fixture = std::make_unique<SandboxFixture>(DemoRole::kiosk);
        QVERIFY(fixture->started());
    }

    // Destroying the fixture here puts the loopback configuration back at the end of this class's
    // run instead of whenever the test object goes.
    void cleanupTestCase() { fixture.reset(); }

    // Every mode reads the whole menu; the options' own products show only to a manager. The
    // staff's group is behind a PIN, which leaves it out for a customer who owns no business.
    void menuReads_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<bool>("pickup");
        QTest::addColumn<bool>("ownsBusiness");
        QTest::addColumn<int>("products");
        QTest::addColumn<int>("groups");
        QTest::newRow("kiosk at the dine-in branch") << AppMode::kiosk << false << false << 79 << 8;
        QTest::newRow("kiosk at the pickup branch") << AppMode::kiosk << true << false << 79 << 8;
        QTest::newRow("waiter") << AppMode::waiter << false << false << 79 << 8;
        QTest::newRow("chef") << AppMode::chef << false << false << 79 << 8;
        QTest::newRow("customer in the user mode") << AppMode::user << false << false << 79 << 7;
        QTest::newRow("owner in the user mode") << AppMode::user << false << true << 79 << 8;
        QTest::newRow("manager") << AppMode::manager << false << false << 89 << 8;
    }

    void menuReads()
    {
        QFETCH(AppMode, mode);
        QFETCH(bool, pickup);
        QFETCH(bool, ownsBusiness);
        QFETCH(int, products);
        QFETCH(int, groups);
        // Set before the request and held until the menu has been read and its groups selected,
        // since the expected counts differ by mode.
        const ModeScope scope(mode, pickup ? OrderType::pickup : OrderType::restaurant);
        const MyResult result = QCoro::waitFor(Menu::request(branchId(*fixture, pickup), 0));
        QVERIFY2(result.status, qPrintable(result.messageWS()));
        // The callback stands in for the question whether the customer owns a business. The two
        // user-mode rows differ only in its answer: false gives 7 groups, true gives 8.
        Parsed<Menu> menu = dataToMenu(result, [ownsBusiness] { return ownsBusiness; });
        QVERIFY2(menu, menu ? "" : qPrintable(menu.error().message()));
        // The 79 matches the group sizes checked below: six food groups of 10, the template
        // group's 15 and the staff's 4. The customer's row expects 79 as well, so leaving out the
        // PIN group does not take its products out of this list.
        QCOMPARE(menu->products.size(), products);
        QCOMPARE(menu->groups.size(), groups);
        // Two categories for each of 8 groups. It stays 16 in the row with 7 groups, so the
        // categories of the group left out remain in the menu.
        QCOMPARE(menu->categories.size(), 16);
        const auto pinGroups = std::count_if(menu->groups.cbegin(), menu->groups.cend(),
                                             [](const ProductGroup &group) { return group.hasPin; });
        // With 8 groups one must have a PIN, with 7 none, which proves that the group left out is
        // the PIN one and not some other.
        QCOMPARE(int(pinGroups), groups - 7);
        QCOMPARE(menu->packages.size(), 1);
        QCOMPARE(menu->style.branchName,
                 (pickup ? fixture->sandbox().world().business.pickup : fixture->sandbox().world().business.dineIn)
                     .value(u"name"_s)
                     .toString());
        // Each food group offers ten products in two categories, the staff's four; the template
        // group shows fifteen, one or two of each tile template.
        Menu selecting = *menu;
        // The loop walks the parsed menu while the selection changes on a copy, so selecting
        // cannot disturb the list being walked. The sizes are the same in every mode: the
        // manager's ten extra products turn up in no group.
        for (const ProductGroup &group : menu->groups) {
            selecting.setGroupItemSelected(group.id);
            QCOMPARE(selecting.selectedGroupItems().size(),
                     group.name == u"Загварууд"_s ? 15 : group.hasPin ? 4 : 10);
            QCOMPARE(selecting.selectedGroupCategories().size(), 2);
        }
    }

    // A product on sale whose default options cost extra: its tile strikes the base price, not
    // the price with the defaults, beside the discounted one.
    void saleProductWithPaidDefaults()
    {
        const ModeScope scope(AppMode::kiosk, OrderType::restaurant);
        const Menu menu = menuOf(QCoro::waitFor(Menu::request(branchId(*fixture, false), 0)));
        const auto found = std::find_if(menu.products.cbegin(), menu.products.cend(),
                                        [](const Product &p) { return p.name == u"Давхар бургер"_s; });
        QVERIFY(found != menu.products.cend());
        QVERIFY(found->hasSubProducts);
        // The three prices stay apart: the discount takes 3000 off the base, 24900 to 21900, and
        // the default options add 2000 to it, 24900 to 26900. A struck price of 26900 would
        // overstate the saving by those 2000.
        QCOMPARE(found->price, 24900.0);
        QCOMPARE(found->discountedPrice, 21900.0);
        QCOMPARE(found->priceWithDefaults, 26900.0);
    }

    // A published business's menu carries its own name. The first ones show their groups in the
    // list, stack and floating-button layouts, then in the others.
    void publishedMenusShowEveryGroupLayout_data()
    {
        QTest::addColumn<int>("business");
        QTest::addColumn<QString>("name");
        QTest::addColumn<MenuGroupModel>("model");
        QTest::newRow("first: list") << 1 << u"Нарны кафе"_s << MenuGroupModel::list;
        QTest::newRow("second: stack") << 2 << u"Хөх тэнгэр зоогийн газар"_s << MenuGroupModel::stack;
        QTest::newRow("third: floating button") << 3 << u"Алтан пицца"_s << MenuGroupModel::fab;
        QTest::newRow("second branch of the fourth: list of icons")
            << 4 << u"Говь кафе"_s << MenuGroupModel::listIcon;
        QTest::newRow("eighth: list again") << 8 << u"Мөнх зоогийн газар"_s << MenuGroupModel::list;
    }

    void publishedMenusShowEveryGroupLayout()
    {
        QFETCH(int, business);
        QFETCH(QString, name);
        QFETCH(MenuGroupModel, model);
        const ModeScope scope(AppMode::user, OrderType::pickup);
        // Odd businesses are read through their first branch and even ones through their second: 3
        // gives "public-3-1" and 4 gives "public-4-2". Both kinds of branch are covered without a
        // column for it.
        const QString branch = u"public-%1-%2"_s.arg(business).arg(business % 2 == 0 ? 2 : 1);
        const Menu menu = menuOf(QCoro::waitFor(Menu::request(sandbox::demoId(u"public-branch"_s, branch), 0)));
        QCOMPARE(menu.style.name, name);
        QCOMPARE(menu.style.groupModel, model);
    }

    // The order the owner's ordering page saves is the order the branch's menu comes in.
    void savedGroupOrderShowsInTheMenu()
    {
        const ModeScope scope(AppMode::kiosk, OrderType::restaurant);
        const Menu before = menuOf(QCoro::waitFor(Menu::request(branchId(*fixture, false), 0)));
        // Guards first(), last() and at(1) below, and catches the empty menu that menuOf gives
        // when reading fails.
        QVERIFY(before.groups.size() >= 3);
        ProductGroup moved = before.groups.first();
        const int kept = moved.order;
        // One more than the largest order puts the group strictly last. If the orders ran from 1
        // to 8, the first group would get 9 and the second would lead, which is what the two id
        // checks look for.
        moved.order = before.groups.last().order + 1;
        QVERIFY(QCoro::waitFor(moved.requestUpdate()).status);
        const Menu after = menuOf(QCoro::waitFor(Menu::request(branchId(*fixture, false), 0)));
        QCOMPARE(after.groups.size(), before.groups.size());
        QCOMPARE(after.groups.last().id, moved.id);
        QCOMPARE(after.groups.first().id, before.groups.at(1).id);
        // Back where it was, for the tests that follow.
        moved.order = kept;
        QVERIFY(QCoro::waitFor(moved.requestUpdate()).status);
        // Read once more, so that the restored order is proved from the server's answer and not
        // just from the update's status.
        const Menu back = menuOf(QCoro::waitFor(Menu::request(branchId(*fixture, false), 0)));
        QCOMPARE(back.groups.first().id, moved.id);
    }

    void unknownBranchHasNoMenu()
    {
        // An unknown branch has to be a failed result with a message to show, not a successful
        // answer with an empty menu.
        const MyResult result = QCoro::waitFor(Menu::request(u"no-such-branch"_s, 0));
        QVERIFY(!result.status);
        QVERIFY(!result.messageWS().isEmpty());
    }

    // The option selector groups each product's options by type with the type's range.
    void optionsRead()
    {
        const ModeScope scope(AppMode::kiosk, OrderType::restaurant);
        const Menu menu = menuOf(QCoro::waitFor(Menu::request(branchId(*fixture, false), 0)));
        int withOptions = 0;
        for (const Product &product : menu.products) {
            if (!product.hasSubProducts) {
                continue;
            }
            ++withOptions;
            const MyResult result = QCoro::waitFor(SubProduct::requestProductSubProducts(product.id, QString()));
            Parsed<QList<SubProduct>> links = dataToSubProducts(result);
            QVERIFY2(links, links ? "" : qPrintable(links.error().message()));
            QVERIFY2(!links->isEmpty(), qPrintable(product.name));
            for (const SubProduct &link : *links) {
                QCOMPARE(link.productId, product.id);
                // Price and type are optional in the record, so a link can be read without them;
                // their presence needs its own check.
                QVERIFY(link.price.has_value());
                QVERIFY(link.typeId.has_value());
            }
            if (product.name == u"Бургер сет"_s) {
                // One set is checked in detail, and the order of its groups matters: the locked
                // item comes first, the choice second.
                const QList<SubProductGroup> groups = SubProduct::groupByType(*links);
                QCOMPARE(groups.size(), 2);
                QCOMPARE(groups.at(0).items.size(), 1);  // the fries, locked in
                QVERIFY(groups.at(0).items.at(0).isLocked);
                QCOMPARE(groups.at(1).items.size(), 4);  // a drink to choose
                // A minimum and maximum of 1 mean exactly one of the four drinks. The maximum is
                // optional in the record, so it is compared with an optional holding 1.
                QCOMPARE(groups.at(1).min, 1);
                QCOMPARE(groups.at(1).max, std::optional<int>(1));
            }
        }
        // Shows that the loop really met products with options. Without it, a menu that could not
        // be read, or one whose products had lost their options, would pass with nothing checked.
        QCOMPARE(withOptions, 9);
    }

    // Every product's picture and every group's icon is served.
    void picturesServed()
    {
        const ModeScope scope(AppMode::kiosk, OrderType::restaurant);
        const Menu menu = menuOf(QCoro::waitFor(Menu::request(branchId(*fixture, false), 0)));
        // With an empty menu both loops would pass without fetching a single picture.
        QVERIFY(!menu.products.isEmpty());
        for (const Product &product : menu.products) {
            QVERIFY(product.imageUrl.has_value());
            QString type;
            // Naming the format makes the decoder expect a PNG. Other or empty data gives a null
            // image of size 0 by 0, which fails the size check below.
            const QImage image = QImage::fromData(fetch(*product.imageUrl, &type), "PNG");
            QCOMPARE(type, u"image/png"_s);
            QCOMPARE(image.size(), QSize(480, 360));
        }
        for (const ProductGroup &group : menu.groups) {
            QString type;
            // The body must begin with the tag itself; even an XML declaration before it would
            // fail.
            QVERIFY(fetch(group.svgUrl, &type).startsWith("<svg"));
            QCOMPARE(type, u"image/svg+xml"_s);
        }
    }

    // Status and type filters of the sales list; each sale also reads on its own.
    void salesRead_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        // The kiosk's six, the five open table sales and the two served ones.
        QTest::newRow("all") << 0 << 0 << 20 << 13;
        // A status or type of 0 leaves that filter off, so each filtered row narrows the 13 sales
        // of the first row by one condition.
        QTest::newRow("completed") << int(OrderStatus::completed) << 0 << 20 << 3;
        QTest::newRow("pending") << int(OrderStatus::pending) << 0 << 20 << 1;
        QTest::newRow("pickup") << 0 << int(OrderType::pickup) << 20 << 2;
        // The expected number is what the page holds, not the total: a count of 4 cuts the 13
        // matching sales to 4.
        QTest::newRow("first page of four") << 0 << 0 << 4 << 4;
    }

    void salesRead()
    {
        QFETCH(int, status);
        QFETCH(int, type);
        QFETCH(int, count);
        QFETCH(int, expected);
        const MyResult result =
            QCoro::waitFor(MemberSalesPaging::request(branchId(*fixture, false), count, 1, 1, status, type, QString()));
        QVERIFY2(result.status, qPrintable(result.messageWS()));
        Parsed<MemberSalesPaging> page = dataToMemberSalesPaging(result);
        QVERIFY2(page, page ? "" : qPrintable(page.error().message()));
        QCOMPARE(page->items.size(), expected);
        for (const MemberSale &sale : page->items) {
            QVERIFY(!sale.items.isEmpty());
            const MyResult one = QCoro::waitFor(MemberSale::requestGet(sale.id));
            // Two layers are checked in turn: the outer one fails when the answer cannot be read,
            // the inner one is empty when the answer holds no sale. Only then is the id reached
            // through both.
            Parsed<std::optional<MemberSale>> read = dataToMemberSale(one);
            QVERIFY2(read, read ? "" : qPrintable(read.error().message()));
            QVERIFY(read->has_value());
            QCOMPARE((*read)->id, sale.id);
        }
    }

    // The set sold with its options: the option lines point at the set's line.
    void saleWithOptionsHoldsTogether()
    {
        const MyResult result = QCoro::waitFor(
            MemberSalesPaging::request(branchId(*fixture, true), 20, 0, 1, 0, int(OrderType::pickup), QString()));
        Parsed<MemberSalesPaging> page = dataToMemberSalesPaging(result);
        QVERIFY(page);
        // Looks for a sale of three lines whose first carries a set id, meaning the set and its
        // two options. The size is tested first, so at(0) is not reached on a sale without lines.
        const auto set = std::find_if(page->items.cbegin(), page->items.cend(),
                                      [](const MemberSale &sale) {
                                          return sale.items.size() == 3 && sale.items.at(0).setId.has_value();
                                      });
        QVERIFY(set != page->items.cend());
        const MemberSaleItem &parent = set->items.at(0);
        QVERIFY(parent.setId.has_value());
        // Skips the set's own line at the front. Each line after it must name that line as its
        // parent and carry the same set id.
        for (const MemberSaleItem &option : set->items.mid(1)) {
            QCOMPARE(option.parentId, std::optional(parent.id));
            QCOMPARE(option.setId, parent.setId);
        }
        double total = 0;
        for (const MemberSaleItem &line : set->items) {
            total += line.priceTotal;
        }
        // The options are priced on lines of their own, so the sale's price is the sum of all
        // three and not the set's alone. The sale is fully paid, so the paid amount equals it.
        // QCOMPARE allows for rounding between doubles.
        QCOMPARE(set->price, total);
        QCOMPARE(set->pricePaid, total);
    }

    // The kitchen lists the lines of the orders in the asked status, each with its order.
    void kitchenRows_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("rows");
        // The numbers count order lines, not orders, so one order with several lines adds several
        // rows.
        QTest::newRow("paid, to cook") << int(OrderStatus::paid) << 3;
        QTest::newRow("ready") << int(OrderStatus::ready) << 2;
        QTest::newRow("cancelled") << int(OrderStatus::cancelled) << 0;
    }

    void kitchenRows()
    {
        QFETCH(int, status);
        QFETCH(int, rows);
        // Requested by address and checked as plain JSON, without one of the program's records in
        // between, so the field names below are part of what is tested.
        const MyResult result = QCoro::waitFor(Utils::request(utils::myUrl(
            u"chef/orders"_s, u"chefId=&orderStatus=%1&isAll=false"_s.arg(status))));
        QVERIFY(result.status);
        const QJsonArray list = result.data.toArray();
        QCOMPARE(list.size(), rows);
        for (const QJsonValue row : list) {
            QCOMPARE(row[u"orderStatus"_s].toInt(), status);
            // A missing key reads as an undefined value, which is neither a string nor a number,
            // so these checks prove the fields are present as well as of the right type.
            QVERIFY(row[u"no"_s].isString());
            QVERIFY(row[u"qty"_s].isDouble());
            QVERIFY(!row[u"memberSaleItemId"_s].toString().isEmpty());
        }
    }

private:
    std::unique_ptr<SandboxFixture> fixture;
};

KELM_TEST(TestSandboxCatalogue)
#include "tst_sandboxCatalogue.moc"
