// The sale around the cart: new sales, the sale id and cancellation, the take-away switch and
// the containers it needs, the counters screens watch, and creating the sale on the server.

#include "core/config.h"
#include "providers/dataProvider.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "support/testRegistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;

// Lets a FakeResponse be a test data column: create_data() stores one per row and create() fetches
// it back by value.
Q_DECLARE_METATYPE(kelmtest::FakeResponse)

namespace {

// Each unit asks for one container "pk" (packageQty 1, packageInQty 1), so the container counts in
// the tests equal the number of take-away units.
Product packagedProduct(const QString &id, bool toTake)
{
    Product product;
    product.id = id;
    product.discountedPrice = 4000;
    product.packageId = u"pk"_s;
    product.packageQty = 1;
    product.packageInQty = 1;
    product.toTake = toTake;
    return product;
}

// Product a is eaten in and b is taken away, and both use the same container, so the count of pk
// alone shows whose units were counted. The container starts at 0.
Menu menuWithContainer()
{
    Menu menu;
    menu.products = {packagedProduct(u"a"_s, false), packagedProduct(u"b"_s, true)};
    menu.packages = {ProductPackage{u"pk"_s, u"Сав"_s, 500, 0}};
    return menu;
}

// The server's answer to a successful creation. Its id s-1 differs from the "local" id that
// create() gives the sale beforehand, which shows whether the provider took the server's sale
// over.
QJsonObject createdSale()
{
    return {{u"id"_s, u"s-1"_s}, {u"no"_s, 12}, {u"dayNo"_s, 3}, {u"saleDeviceType"_s, 0},
            {u"printCount"_s, 1}, {u"branchId"_s, u"b-1"_s}, {u"date"_s, u"2024-05-01T12:00:00"_s},
            {u"orderType"_s, 1}, {u"price"_s, 8500.0}, {u"pricePay"_s, 8500.0},
            {u"pricePaid"_s, 0.0}, {u"orderStatus"_s, 1}};
}

}  // namespace

// Every test function makes its own DataProvider, so no cart carries over; the fake office and the
// installed configuration are what the functions share.
class TestCartState : public QObject {
    Q_OBJECT

    FakeBackOffice office;

private Q_SLOTS:
    // The configuration is built from the office, so the office has to be running first. If it
    // does not start, QVERIFY returns before the install and Qt Test runs none of the test
    // functions.
    void initTestCase()
    {
        QVERIFY(office.start());
        Config::install(kelmtest::peerConfig({.office = &office}));
    }

    // The installed configuration was built around this object's office, so another one takes its
    // place before the object goes away.
    void cleanupTestCase() { Config::install(kelmtest::loopbackConfig()); }

    // Runs before every test function and every data row. create() takes the office's first
    // request for its own, so requests of an earlier row must not be left over.
    void init() { office.reset(); }

    void startsEmpty()
    {
        const DataProvider provider;
        // A new provider already has a sale, with an empty id. A null sale is a different state,
        // which absentSale() brings about.
        QVERIFY(provider.memberSale());
        QCOMPARE(provider.memberSale()->id, QString());
        QCOMPARE(provider.memberSale()->orderType, OrderType::restaurant);
        QCOMPARE(provider.memberSale()->orderStatus, OrderStatus::pending);
        QCOMPARE(provider.memberSale()->printCount, 1);
        QVERIFY(provider.saleItems().isEmpty());
        QVERIFY(provider.menu().products.isEmpty());
        QCOMPARE(provider.saleGeneration(), 0);
        QCOMPARE(provider.cartAddCount(), 0);
    }

    void newSales()
    {
        DataProvider provider;
        QSignalSpy changed(&provider, &DataProvider::changed);
        provider.addMemberSaleItem(packagedProduct(u"a"_s, true));
        // A copy by value: QList shares its data until one side changes, so the provider emptying
        // its own list leaves this one with its single line.
        const QList<MemberSaleItem> kept = provider.saleItems();
        // Holding the pointer keeps the old sale alive, so its address cannot be reused and the
        // inequality below proves that initSale() made a new object instead of emptying the old
        // one.
        const std::shared_ptr<MemberSale> oldSale = provider.memberSale();
        provider.initSale();
        provider.initSale();
        // The generation counts calls, not sales that had something in them: the second initSale()
        // finds an empty cart and still raises it from 1 to 2.
        QCOMPARE(provider.saleGeneration(), 2);
        QVERIFY(provider.saleItems().isEmpty());
        QVERIFY(provider.memberSale()->items.isEmpty());
        QVERIFY(provider.memberSale() != oldSale);
        // Whoever kept the old lines keeps them.
        QCOMPARE(kept.size(), 1);
        QCOMPARE(oldSale->items.size(), 1);
        // One for the added line and one for each initSale().
        QCOMPARE(changed.count(), 3);
    }

    void saleIdAndCancellation()
    {
        DataProvider provider;
        provider.addMemberSaleItem(packagedProduct(u"a"_s, false));
        // This sale has no lines of its own, while the provider's cart still holds one unit of a.
        // Setting the sale does not empty the cart, as the last checks show.
        MemberSale sale;
        sale.id = u"s-9"_s;
        sale.no = 41;
        provider.setMemberSale(sale);
        QCOMPARE(provider.memberSale()->no, 41);
        // Cancelling clears the number, 41 to 0, but keeps the id.
        provider.setMemberSaleCancelled();
        QCOMPARE(provider.memberSale()->no, 0);
        QCOMPARE(provider.memberSale()->id, u"s-9"_s);
        provider.setMemberSaleId(u"s-10"_s);
        QCOMPARE(provider.memberSale()->id, u"s-10"_s);
        // The next cart change puts the cart back into the sale.
        provider.addMemberSaleItem(packagedProduct(u"a"_s, false));
        QCOMPARE(provider.memberSale()->items.size(), 1);
        // One unit from before the sale was replaced plus the one just added: the whole cart is
        // copied into the sale, not just the latest change.
        QCOMPARE(provider.memberSale()->items.first().qty, 2.0);
    }

    void counters()
    {
        DataProvider provider;
        QSignalSpy changed(&provider, &DataProvider::changed);
        // The count rises by the call itself, with no line added to the cart, and each call gives
        // one changed signal.
        provider.notifyCartAdd();
        provider.notifyCartAdd();
        QCOMPARE(provider.cartAddCount(), 2);
        QCOMPARE(provider.saleGeneration(), 0);
        QCOMPARE(changed.count(), 2);
    }

    // Containers are counted again after every cart change and every take-away switch; lines
    // already in the cart keep their own flag.
    void takeAwayAndContainers()
    {
        DataProvider provider;
        // menu() hands out a reference, so this assignment replaces the provider's own menu.
        provider.menu() = menuWithContainer();
        // A copy that keeps toTake false. Switching the menu's product later does not touch it,
        // and it still serves to remove the lines at the end.
        const Product a = provider.menu().products.at(0);
        provider.addMemberSaleItem(a);
        provider.addMemberSaleItem(a);
        QCOMPARE(provider.menu().packages.first().qty, 0.0);

        QSignalSpy changed(&provider, &DataProvider::changed);
        provider.changeToTake(u"a"_s);
        QVERIFY(provider.menu().products.at(0).toTake);
        // The count goes by the flag of the menu's product, not of the line: both units of a now
        // need a container although their line, added earlier, still says it is not to take.
        QCOMPARE(provider.menu().packages.first().qty, 2.0);
        QVERIFY(!provider.saleItems().first().toTake);
        provider.changeToTake(u"missing"_s);
        // An id that the menu does not have changes no product but is still announced, so two
        // calls give two signals.
        QCOMPARE(changed.count(), 2);

        provider.addMemberSaleItem(provider.menu().products.at(1));
        // The two containers of a plus one for b, whose line was added with the flag already set.
        QCOMPARE(provider.menu().packages.first().qty, 3.0);
        QVERIFY(provider.saleItems().last().toTake);
        provider.removeAllMemberSaleItem(a);
        // Removing a takes both its units out, 3 - 2 = 1, which leaves the container of b.
        QCOMPARE(provider.menu().packages.first().qty, 1.0);
        QCOMPARE(provider.getPackagePrice(u"pk"_s), 500.0);
        // An unknown container costs 0 and is not an error.
        QCOMPARE(provider.getPackagePrice(u"none"_s), 0.0);
    }

    // Changes made in a batch (nested ones too) are told once when the outermost ends, with
    // the sale's lines and the containers already counted; an empty batch tells nothing.
    void batchTellsOnce()
    {
        DataProvider provider;
        provider.menu() = menuWithContainer();
        const Product b = provider.menu().products.at(1);
        QSignalSpy cart(&provider, &DataProvider::cartChanged);
        QSignalSpy changed(&provider, &DataProvider::changed);
        {
            // The batch lasts as long as this object's scope. The inner one ends first and must
            // stay silent, because this one is still open.
            const DataProvider::CartBatch outer(provider);
            provider.addMemberSaleItem(b);
            {
                const DataProvider::CartBatch inner(provider);
                provider.addMemberSaleItem(b);
            }
            QCOMPARE(cart.count(), 0);
            // Only the signals wait for the end of the batch. The sale and the containers are
            // already current here: two units of b make one line and two containers.
            QCOMPARE(provider.memberSale()->items.size(), 1);
            QCOMPARE(provider.menu().packages.first().qty, 2.0);
        }
        QCOMPARE(cart.count(), 1);
        QCOMPARE(changed.count(), 1);
        { const DataProvider::CartBatch nothing(provider); }
        QCOMPARE(cart.count(), 1);
    }

    void create_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("sale");  // the current sale's id afterwards, or "absent"
        QTest::addColumn<int>("notifications");

        QTest::newRow("created") << FakeResponse::envelope(createdSale()) << true << u"s-1"_s << 1;
        // Success without a sale in the answer drops the local sale, whereas a refusal or a server
        // error leaves it in place.
        QTest::newRow("created without data") << FakeResponse::envelope() << true << u"absent"_s
                                              << 1;
        QTest::newRow("refused") << FakeResponse::error(u"Ширээ олдсонгүй"_s) << false
                                 << u"local"_s << 1;
        QTest::newRow("server error") << FakeResponse::raw(500) << false << u"local"_s << 1;
        // The id is a number where a string is expected. The result is a failure that keeps the
        // local sale and, unlike the other failures, sends no changed signal.
        QTest::newRow("unreadable sale")
            << FakeResponse::envelope(QJsonObject{{u"id"_s, 5}}) << false << u"local"_s << 0;
    }

    void create()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, status);
        QFETCH(QString, sale);
        QFETCH(int, notifications);
        office.on("POST", u"member/sale/create"_s, answer);

        DataProvider provider;
        provider.menu() = menuWithContainer();
        provider.addMemberSaleItem(provider.menu().products.at(1));
        provider.addMemberSaleItem(provider.menu().products.at(1));
        provider.setMemberSaleId(u"local"_s);
        // The request gets its own copy of the sale, so filling in the branch and the lines here
        // leaves the provider's sale alone.
        MemberSale toCreate = *provider.memberSale();
        toCreate.branchId = u"b-1"_s;
        // Turns the cart into what the server receives: the product lines followed by a line for
        // the containers they need.
        toCreate.items = provider.menu().itemsToSaleItems(provider.saleItems());

        // Made after the cart is filled, so that it counts the signals of the request alone.
        QSignalSpy changed(&provider, &DataProvider::changed);
        // waitFor() runs an event loop until the coroutine has finished, so the answer is fully
        // handled before the checks.
        const MyResult result = QCoro::waitFor(provider.reqCreateMemberSale(toCreate));
        QCOMPARE(result.status, status);
        QCOMPARE(provider.memberSale() ? provider.memberSale()->id : u"absent"_s, sale);
        QCOMPARE(changed.count(), notifications);
        if (!status) {
            QVERIFY(!result.messageWS().isEmpty());
        }

        // The body is the same in every row, since it is sent before the answer is known. Two
        // units of b become a line of 2 and a container line of 2 × 1 = 2, itself marked to take.
        const QJsonArray items = office.requests().first().json().toObject().value(u"items"_s).toArray();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).toObject().value(u"productId"_s), QJsonValue(u"b"_s));
        QCOMPARE(items.at(0).toObject().value(u"qty"_s), QJsonValue(2.0));
        QCOMPARE(items.at(1).toObject().value(u"productId"_s), QJsonValue(u"pk"_s));
        QCOMPARE(items.at(1).toObject().value(u"qty"_s), QJsonValue(2.0));
        QCOMPARE(items.at(1).toObject().value(u"toTake"_s), QJsonValue(true));
    }

    // A sale that the server created without sending it back leaves no sale; the operations
    // that touch the sale accept that.
    void absentSale()
    {
        office.on("POST", u"member/sale/create"_s, FakeResponse::envelope());
        DataProvider provider;
        QVERIFY(QCoro::waitFor(provider.reqCreateMemberSale(MemberSale())).status);
        QVERIFY(!provider.memberSale());
        // Adding a line or cancelling must neither fail on the null sale nor create one.
        provider.addMemberSaleItem(packagedProduct(u"a"_s, false));
        provider.setMemberSaleCancelled();
        QVERIFY(!provider.memberSale());
        // Setting an id is what makes a sale again, a fresh one with number 0.
        provider.setMemberSaleId(u"s-2"_s);
        QCOMPARE(provider.memberSale()->id, u"s-2"_s);
        QCOMPARE(provider.memberSale()->no, 0);
    }
};

KELM_TEST(TestCartState)
#include "tst_cartState.moc"
