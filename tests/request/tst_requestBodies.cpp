// The bytes of the request bodies as the back office receives them: keys in the order the back
// office documents, integers without a fraction, and whole amounts still written as reals.

#include "requestTestSupport.h"

#include "models/branch.h"
#include "models/device.h"
#include "models/giftcard.h"
#include "models/master.h"
#include "models/memberSale.h"
#include "models/product.h"
#include "support/loopbackConfig.h"
#include "support/onlyRequest.h"
#include "support/testRegistry.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;

using BodyCall = std::function<QCoro::Task<MyResult>()>;
// Lets the std::function type travel in a QVariant, which is how Qt Test stores a column and
// QFETCH reads it back. The macro has to stand outside any namespace, hence its place above the
// unnamed one.
Q_DECLARE_METATYPE(BodyCall)

namespace {

// Sets only some fields, so the expected body also pins the defaults of the rest: customerNo is 0,
// arrivalTime is "00:00:00", and the subSetId left alone becomes null. The same line serves two
// rows, once inside a sale and once in a bare list.
MemberSale bodiesSale()
{
    MemberSale sale;
    sale.branchId = u"br-1"_s;
    sale.orderType = OrderType::pickup;
    sale.tableNo = u"A 7"_s;
    MemberSaleItem line;
    line.productId = u"p-1"_s;
    line.price = 12500;
    line.discountedPrice = 12500;
    line.qty = 2;
    line.setId = u"set-1"_s;
    sale.items = {line};
    return sale;
}

// Mixes both kinds of number on purpose of the check: the price 12500 is written as 12500.0, the
// calories 640 as 640. The discounted price is set by hand to fit the discount, 12500 less 10
// percent being 11250; nothing here derives it.
Product bodiesProduct()
{
    Product product;
    product.id = u"p-1"_s;
    product.masterId = u"ms-1"_s;
    product.name = u"Цуйван"_s;
    product.price = 12500;
    product.discountPercent = 10;
    product.discountedPrice = 11250;
    product.calories = 640;
    return product;
}

Branch bodiesBranch()
{
    Branch branch;
    branch.id = u"br-1"_s;
    branch.name = u"Төв"_s;
    branch.masterId = u"ms-1"_s;
    // The hours are durations and go out as clock texts: 9 hours become "09:00:00" and 22 become
    // "22:00:00".
    branch.openHour = std::chrono::hours(9);
    branch.closedHour = std::chrono::hours(22);
    branch.basePrice = 3000;
    branch.unitPrice = 500;
    branch.latitude = 47.9191;
    // A whole number in a real-valued field: it has to arrive as 106.0, not 106.
    branch.longitude = 106;
    // An empty optional is written as null; its key is not left out of the body.
    branch.conusEndNo = std::nullopt;
    branch.floors = {BranchFloor{u"f-1"_s, u"br-1"_s, 1, 1, 99}};
    return branch;
}

// Sets the two amounts of padding and radius as whole numbers, which must arrive as 8.0 and 12.0,
// next to the integer currency, which stays 496. The empty bankId must arrive as null.
Master bodiesMaster()
{
    Master master;
    master.id = u"ms-1"_s;
    master.name = u"Nomin"_s;
    master.currency = 496;
    master.giveVat = true;
    master.bankId = std::nullopt;
    master.productPadding = 8;
    master.productRadius = 12;
    return master;
}

GiftCardGroup bodiesGiftCards()
{
    GiftCardGroup group;
    group.masterId = u"ms-1"_s;
    // No time zone is given, so this is local time and is written without a suffix, "2024-05-01
    // 09:30:00.000". The end date is UTC and gets a "Z", so the pair covers both forms.
    group.date = QDateTime(QDate(2024, 5, 1), QTime(9, 30));
    group.endDate = QDateTime(QDate(2024, 6, 30), QTime(23, 59, 59), Qt::UTC);
    group.amount = 50000;
    group.qty = 10;
    group.note = u"Хавар"_s;
    // Only two of the three strings show up in the body, as groupId and branchId.
    group.branches = {{QString(), u"br-1"_s, QString()}};
    return group;
}

}  // namespace

// One office serves all rows and is reset between them, unlike TestRequest, which makes a new one
// each time. Each row makes a single model call and compares the request it caused byte for byte.
class TestRequestBodies : public QObject {
    Q_OBJECT

    FakeBackOffice office;

private Q_SLOTS:
    // The office is started before the config is built from it. If it does not start, QVERIFY ends
    // this function and Qt Test runs none of the rows.
    void initTestCase()
    {
        QVERIFY(office.start());
        Config::install(requesttest::officeConfig(office));
    }

    // Without the reset, requests recorded for an earlier row would still be there when
    // sentAsWritten checks that its own is the only one.
    void init() { office.reset(); }

    void cleanupTestCase() { Config::install(kelmtest::loopbackConfig()); }

    // The calls are stored here and run later in sentAsWritten, so what they need is either
    // captured by value or built inside the lambda. The expected bodies are raw strings, compared
    // with key order and number format included.
    void sentAsWritten_data()
    {
        QTest::addColumn<BodyCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");

        Device device;
        device.name = u"KIOSK 1"_s;
        device.code = u"machine-7"_s;
        device.version = u"1.4.8"_s;
        device.platform = DevicePlatform::windows;
        // Captures the device by value, because the local variable is gone by the time the call
        // runs. The platform is expected as the number 3, not as a name.
        QTest::newRow("device") << BodyCall([device] { return device.register_(); }) << QByteArray("POST")
                                << u"device"_s << QByteArray()
                                << QByteArray(R"({"id":"","name":"KIOSK 1","userName":"","code":"machine-7",)"
                                              R"("version":"1.4.8","platform":3,"hasSpeaker":false,)"
                                              R"("useSearch":false,"newOrderSpeaker":false})");

        // Shared by the next two rows, so the form of a sale line is pinned in one place: inside
        // "items" for a new sale, and in a bare list when lines are added.
        const QByteArray line = R"({"productId":"p-1","price":12500.0,"discountPercent":0.0,)"
                                R"("discountedPrice":12500.0,"qty":2.0,"toTake":false,"parentId":null,)"
                                R"("setId":"set-1","subSetId":null})";
        QTest::newRow("sale with its lines")
            << BodyCall([] { return MemberSale::requestCreate(bodiesSale()); }) << QByteArray("POST")
            << u"member/sale/create"_s << QByteArray()
            << R"({"id":"","branchId":"br-1","customerNo":0,"tableNo":"A 7","orderType":3,)"
               R"("arrivalTime":"00:00:00","posApiBillType":1,"posApiCustomerNo":null,)"
               R"("posApiCustomerName":null,"items":[)"
                   + line + "]}";
        // The sale id travels in the query only; the body is the list itself, with no object
        // around it.
        QTest::newRow("lines added to a sale")
            << BodyCall([] { return MemberSale::requestAddSaleItems(u"s-1"_s, bodiesSale().items); })
            << QByteArray("POST") << u"member/sale/add/items"_s << QByteArray("saleId=s-1")
            << "[" + line + "]";
        QTest::newRow("payment of a whole amount")
            << BodyCall([] {
                   // The payment type comes before the price in the arguments but after it in the
                   // body. The formats keep them apart: 12 stays an integer and 12500 becomes
                   // 12500.0.
                   return MemberSale::requestPay(MemberSale::toMapPay(u"s-1"_s, u"br-1"_s, 12, 12500));
               })
            << QByteArray("POST") << u"member/sale/pay"_s << QByteArray()
            << QByteArray(R"({"memberSaleId":"s-1","branchId":"br-1","price":12500.0,"paymentType":12})");
        QTest::newRow("product") << BodyCall([] { return bodiesProduct().requestCreate(); })
                                 << QByteArray("POST") << u"product"_s << QByteArray()
                                 << QByteArray(R"({"id":"p-1","masterId":"ms-1","code":"","name":"Цуйван",)"
                                               R"("subTitle":"","categoryId":"","groupId":"","typeId":"",)"
                                               R"("showOnMenu":true,"noPickup":false,"bestSeller":false,)"
                                               R"("price":12500.0,"imageId":"","imageBase64":null,"note":"",)"
                                               R"("isActive":true,"productType":0,"isService":false,)"
                                               R"("isPackage":false,"packageId":"","packageQty":0,)"
                                               R"("packageInQty":0,"model":0,"calories":640,"order":0,)"
                                               R"("portion":"","discountPercent":10.0,)"
                                               R"("discountedPrice":11250.0,"ingred":""})");
        // The query names one field, but the body still carries the whole branch, nested floors
        // included.
        QTest::newRow("branch") << BodyCall([] { return bodiesBranch().requestUpdate(u"location"_s); })
                                << QByteArray("PUT") << u"branch"_s << QByteArray("field=location")
                                << QByteArray(R"({"id":"br-1","name":"Төв","masterId":"ms-1",)"
                                              R"("openHour":"09:00:00","closedHour":"22:00:00",)"
                                              R"("pickupOpenHour":"00:00:00","pickupClosedHour":"00:00:00",)"
                                              R"("deliveryOpenHour":"00:00:00",)"
                                              R"("deliveryClosedHour":"00:00:00","isPickup":true,)"
                                              R"("basePrice":3000.0,"unitPrice":500.0,"latitude":47.9191,)"
                                              R"("longitude":106.0,"isPackageAutoSelected":false,)"
                                              R"("isDelivery":false,"conusStartNo":1,"conusEndNo":null,)"
                                              R"("saleNoType":0,"floors":[{"id":"f-1","branchId":"br-1",)"
                                              R"("floorNo":1,"startTableNo":1,"endTableNo":99}],)"
                                              R"("restaurantTitle":"","pickupTitle":""})");
        // As with the branch, the field named in the query does not shorten the body.
        QTest::newRow("business") << BodyCall([] { return bodiesMaster().requestUpdate(u"giveVat"_s); })
                                  << QByteArray("PUT") << u"master"_s << QByteArray("field=giveVat")
                                  << QByteArray(R"({"id":"ms-1","name":"Nomin","code":"","isDefault":false,)"
                                                R"("vipProductId":"","currency":496,"giveVat":true,)"
                                                R"("entityType":0,"entityCode":"","entityName":"",)"
                                                R"("isVatPayer":false,"isCityPayer":false,"bankId":null,)"
                                                R"("bankAccount":"","bankAccountName":"","logoUrl":"",)"
                                                R"("defaultColor":"","backgroundColor":"","textColor":"",)"
                                                R"("productModel":4,"productPadding":8.0,)"
                                                R"("productRadius":12.0,"kioskGroupModel":1,)"
                                                R"("groupModel":0,"groupId":"","groupPadding":0.0,)"
                                                R"("groupRadius":0.0,"groupIconColor":"","password":"",)"
                                                R"("lang":"mn"})");
        // The key order belongs to the model, not to the order of assignment: qty comes before
        // amount although bodiesGiftCards sets amount first.
        QTest::newRow("gift card group")
            << BodyCall([] { return GiftCardGroup::requestCreate(bodiesGiftCards()); }) << QByteArray("POST")
            << u"giftcard/group"_s << QByteArray()
            << QByteArray(R"({"masterId":"ms-1","date":"2024-05-01 09:30:00.000",)"
                          R"("endDate":"2024-06-30 23:59:59.000Z","qty":10,"amount":50000.0,)"
                          R"("note":"Хавар","branches":[{"groupId":"","branchId":"br-1"}]})");
        Giftcard card;
        card.id = u"gc-1"_s;
        card.amount = 50000;
        // The same card is passed twice and must appear twice, so the list is not freed of
        // duplicates. Only the id and the new status are written; the card's amount is not.
        QTest::newRow("gift card status")
            << BodyCall([card] { return Giftcard::requestUpdate({card, card}, 2); }) << QByteArray("PUT")
            << u"giftcards"_s << QByteArray()
            << QByteArray(R"([{"id":"gc-1","status":2},{"id":"gc-1","status":2}])");
    }

    void sentAsWritten()
    {
        QFETCH(BodyCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        // A payment or a round is told on its sale as read just before it goes.
        office.on("GET", u"member/sale/get"_s, FakeResponse::envelope());
        // Prepared after the general sale answer above, for the one path this row is about. The
        // empty envelope is enough, since only the request is looked at.
        office.on(method, path, FakeResponse::envelope());

        const MyResult result = QCoro::waitFor(call());

        QVERIFY2(result.status, qPrintable(result.messageWS()));
        // The sale reads are taken out first, because a payment or added lines may cause one
        // besides the request under test. What remains has to be exactly one request with this
        // method, path, query and body.
        kelmtest::verifyOnlyRequest(kelmtest::withoutSaleReads(office, path), method, path, query, body);
    }
};

KELM_TEST(TestRequestBodies)
#include "tst_requestBodies.moc"
