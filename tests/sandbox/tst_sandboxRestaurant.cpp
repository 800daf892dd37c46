// One sandbox restaurant for several devices: the kiosk's paid order reaches the kitchen PC (the
// program itself), which prints its label once, and counts in the reports; a product, price or
// group the owner saves is on the kiosk's next menu read.

#include "kitchenDevice.h"
#include "sandboxFixture.h"

#include "core/utils.h"
#include "models/menu.h"
#include "models/branchProduct.h"
#include "models/memberSale.h"
#include "models/product.h"
#include "models/productGroup.h"
#include "models/reportHome.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"
#include "widgets/products/productDetail.h"

#include <QDir>
#include <QJsonArray>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::KitchenDevice;
using sandboxtest::SandboxFixture;

namespace {

constexpr int cashPayment = 10;

// A dine-in order of one portion of the demo product, made and paid in cash as the kiosk's
// payment screen does; the sale's id, empty when either failed.
QString kioskPaysOrder(SandboxFixture &fixture, const QString &productName)
{
    const QJsonObject product = fixture.sandbox().world().catalogue.product(productName);
    MemberSale sale;
    sale.branchId = fixture.dineInId();
    sale.orderType = OrderType::restaurant;
    MemberSaleItem line;
    line.productId = product.value(u"id"_s).toString();
    line.price = product.value(u"price"_s).toDouble();
    line.discountedPrice = line.price;
    line.qty = 1;
    sale.items = {line};
    const MyResult created = QCoro::waitFor(MemberSale::requestCreate(sale));
    const QString id = created.data.toObject().value(u"id"_s).toString();
    if (!created.status || id.isEmpty()) {
        qWarning().noquote() << "the sale was not made:" << created.messageWS();
        return {};
    }
    const MyResult paid =
        QCoro::waitFor(MemberSale::requestPay(MemberSale::toMapPay(id, sale.branchId, cashPayment, line.price)));
    if (!paid.status) {
        qWarning().noquote() << "the sale was not paid:" << paid.messageWS();
        return {};
    }
    return id;
}

qsizetype savedLabels(const QString &folder)
{
    return QDir(folder + u"/labels"_s).entryList({u"label-*.png"_s}, QDir::Files).size();
}

// Lines waiting in the kitchen's new orders: one label each.
qsizetype paidLines(const sandbox::DemoWorld &world)
{
    constexpr int paidStatus = 5;
    qsizetype lines = 0;
    for (const QJsonValue sale : world.sales) {
        for (const QJsonValue line : sale[u"items"_s].toArray()) {
            lines += line[u"orderStatus"_s].toInt() == paidStatus ? 1 : 0;
        }
    }
    return lines;
}

// What today's dashboard says the dine-in branch sold.
double todaysTakings(const QString &masterId, const QString &branchId)
{
    const QDate today = QDate::currentDate();
    Parsed<ReportHome> home = dataToReportHome(QCoro::waitFor(
        ReportHome::request(masterId, branchId, today.startOfDay(), today.endOfDay(), false, false)));
    return home && home->totalPrice ? home->totalPrice->price : -1;
}

Menu kioskMenu(SandboxFixture &fixture)
{
    Parsed<Menu> menu = dataToMenu(QCoro::waitFor(Menu::request(fixture.dineInId(), 0)));
    if (!menu) {
        qWarning().noquote() << menu.error().message();
        return {};
    }
    return *menu;
}

}  // namespace

class TestSandboxRestaurant : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Utils::setToken(QString()); }

    // The kitchen PC runs the program against the shared sandbox; the kiosk pays an order of
    // one portion: the kitchen takes it as an order of one label and prints that label once
    // (also when the hub pushes it again with the next order), and the owner's dashboard
    // counts both.
    void aKioskOrderReachesTheKitchen()
    {
        SandboxFixture fixture({DemoRole::kiosk, DemoRole::chef});
        QVERIFY(fixture.started());
        sandbox::DemoWorld &world = fixture.sandbox().world();
        KitchenDevice kitchen(fixture.settingsPath(DemoRole::chef));
        QVERIFY(kitchen.start());
        const QString chefId = world.staff.chef().member.value(u"id"_s).toString();
        // Joined, it prints the day's orders still waiting first.
        constexpr int programStarts = 3 * kelmtest::peerTimeout;
        QTRY_COMPARE_WITH_TIMEOUT(fixture.sandbox().hub().groupMembers(u"chefHub"_s, chefId).size(), 1,
                                  programStarts);
        const QString chefFolder = fixture.folder(DemoRole::chef);
        const qsizetype before = paidLines(world);
        QVERIFY(before > 0);
        QTRY_COMPARE_WITH_TIMEOUT(savedLabels(chefFolder), before, programStarts);
        fixture.signInAs(world.staff.owner());
        const double takingsBefore = todaysTakings(world.business.id, fixture.dineInId());
        QVERIFY(takingsBefore >= 0);

        fixture.signInAs(world.staff.kiosk());
        const QString saleId = kioskPaysOrder(fixture, u"Бууз"_s);
        QVERIFY(!saleId.isEmpty());
        QCOMPARE(paidLines(world), before + 1);
        QTRY_COMPARE_WITH_TIMEOUT(savedLabels(chefFolder), before + 1, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(kitchen.labelsSent(saleId), 1, kelmtest::peerTimeout);

        // The hub pushes every paid order with the next one: the first is not printed again.
        const QString nextId = kioskPaysOrder(fixture, u"Сүүтэй цай"_s);
        QVERIFY(!nextId.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(savedLabels(chefFolder), before + 2, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(kitchen.labelsSent(nextId), 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(kitchen.idle(), kelmtest::peerTimeout);
        kitchen.stop();
        QCOMPARE(kitchen.labelsSent(saleId), 1);
        QCOMPARE(kitchen.labelsSent(nextId), 1);
        QCOMPARE(kitchen.labelsSentTwice(), QStringList());
        QCOMPARE(savedLabels(chefFolder), before + 2);

        fixture.signInAs(world.staff.owner());
        const double price = world.catalogue.product(u"Бууз"_s).value(u"price"_s).toDouble()
            + world.catalogue.product(u"Сүүтэй цай"_s).value(u"price"_s).toDouble();
        QCOMPARE(todaysTakings(world.business.id, fixture.dineInId()), takingsBefore + price);
    }

    // The owner adds a group and a product sold at the dine-in branch and changes a price; the
    // kiosk's next menu read shows all three, each sold at its new price.
    void theOwnersChangesAreOnTheKiosksMenu()
    {
        SandboxFixture fixture({DemoRole::owner, DemoRole::kiosk});
        QVERIFY(fixture.started());
        sandbox::DemoWorld &world = fixture.sandbox().world();
        const QString masterId = world.business.id;
        fixture.signInAs(world.staff.owner());

        ProductGroup group;
        group.name = u"Өглөөний цай"_s;
        const MyResult groupMade = QCoro::waitFor(group.requestCreate(masterId));
        QVERIFY2(groupMade.status, qPrintable(groupMade.messageWS()));
        const QString groupId = groupMade.data.toObject().value(u"id"_s).toString();
        QVERIFY(!groupId.isEmpty());

        Parsed<Product> read = Product::fromJson(world.catalogue.product(u"Бууз"_s));
        QVERIFY(read);
        Product added = *read;
        added.id.clear();
        added.name = u"Банш"_s;
        added.price = 6500;
        added.groupId = groupId;
        const MyResult productMade = QCoro::waitFor(saveProductRequest(added));
        QVERIFY2(productMade.status, qPrintable(productMade.messageWS()));
        BranchProduct sold;
        sold.branchId = fixture.dineInId();
        sold.productId = productMade.data.toObject().value(u"id"_s).toString();
        sold.matched = true;
        sold.isActive = true;
        sold.price = added.price;
        const MyResult soldThere = QCoro::waitFor(sold.requestCreate());
        QVERIFY2(soldThere.status, qPrintable(soldThere.messageWS()));

        Product dearer = *read;
        dearer.price = read->price + 500;
        const MyResult priced = QCoro::waitFor(saveProductRequest(dearer));
        QVERIFY2(priced.status, qPrintable(priced.messageWS()));

        QVERIFY(fixture.installSettings(DemoRole::kiosk));
        fixture.signInAs(world.staff.kiosk());
        const Menu menu = kioskMenu(fixture);
        const Product *shown = menu.findProduct(*sold.productId);
        QVERIFY(shown);
        QCOMPARE(shown->name, u"Банш"_s);
        QCOMPARE(shown->price, 6500.0);
        // Sold at its price: the owner's record carries no discounted price of its own.
        QCOMPARE(shown->discountedPrice, 6500.0);
        QCOMPARE(shown->groupId, std::optional(groupId));
        QVERIFY(std::any_of(menu.groups.cbegin(), menu.groups.cend(),
                            [&groupId](const ProductGroup &shownGroup) { return shownGroup.id == groupId; }));
        const Product *changed = menu.findProduct(read->id);
        QVERIFY(changed);
        QCOMPARE(changed->price, read->price + 500);
        QCOMPARE(changed->discountedPrice, read->price + 500);
    }
};

KELM_TEST(TestSandboxRestaurant)
#include "tst_sandboxRestaurant.moc"
