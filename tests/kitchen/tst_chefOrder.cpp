// Kitchen orders read from their rows: folding, places, roots with their options, and what the
// kitchen's requests send.

#include "support/kitchenRows.h"
#include "core/config.h"
#include "core/utils.h"
#include "models/chefOrder.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "support/onlyRequest.h"
#include "support/testRegistry.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using kitchenTest::orderRow;
using kelmtest::FakeBackOffice;

using ChefCall = std::function<QCoro::Task<MyResult>()>;
// Makes the function type known to Qt's meta-type system, so that requests_data() can declare a
// column of calls and requests() can fetch one per row.
Q_DECLARE_METATYPE(ChefCall)

namespace {

// Wraps the rows as the data of a successful result and parses them. A failed parse is logged and
// gives an empty list, so tests that must tell failure from "no orders" call dataToChefOrders()
// themselves.
QList<ChefOrder> foldRows(const QJsonArray &rows)
{
    MyResult result = MyResult::success();
    result.data = rows;
    Parsed<QList<ChefOrder>> orders = dataToChefOrders(result);
    if (!orders) {
        qWarning("%s", qPrintable(orders.error().message()));
        return {};
    }
    return *orders;
}

// One order "A" made of the single line "a1", with the given fields replaced. value(0) gives a
// default order instead of reading past the end when the row did not parse; the log then holds the
// reason.
ChefOrder orderOf(std::initializer_list<std::pair<QString, QJsonValue>> changes)
{
    return foldRows({orderRow(u"A"_s, u"a1"_s, changes)}).value(0);
}

// A line of order "A" that hangs under a parent and so is not a root itself. No row here has the
// id "root": the tests tie options to their root through setId alone.
QJsonObject option(const QString &id, const QString &name, int typeOrder, const QString &setId,
                   const QJsonValue &subSetId = QJsonValue::Null)
{
    return orderRow(u"A"_s, id,
                    {{u"name"_s, name}, {u"parentId"_s, u"root"_s}, {u"setId"_s, setId},
                     {u"subSetId"_s, subSetId}, {u"typeOrder"_s, typeOrder}});
}

QStringList names(const QList<ChefOrderItem> &items)
{
    QStringList result;
    for (const ChefOrderItem &item : items) {
        result.append(item.name);
    }
    return result;
}

}  // namespace

// Most tests fold rows in memory; only requests() goes through the fake office. The office, the
// provider and the signed-in chef are set up once and shared, so a test must not leave them
// changed.
class TestChefOrder : public QObject {
    Q_OBJECT

    FakeBackOffice office;
    std::unique_ptr<DataProvider> provider;

private Q_SLOTS:
    // The office starts before the config that is built over it, and the provider is made once
    // that config is installed. The member id set here is the "chef-1" that the expected queries
    // and bodies carry.
    void initTestCase()
    {
        QVERIFY(office.start());
        Config::install(kelmtest::peerConfig({.office = &office}));
        provider = std::make_unique<DataProvider>();
        DataProvider::setCurrent(provider.get());
        Member chef;
        chef.id = u"chef-1"_s;
        provider->setMember(chef);
        Utils::setToken(u"token-1"_s);
    }

    // The current-provider pointer is cleared before the provider is destroyed, so it never
    // dangles. The loopback config then replaces the one that refers to this object's office.
    void cleanupTestCase()
    {
        Utils::setToken(QString());
        DataProvider::setCurrent(nullptr);
        provider.reset();
        Config::install(kelmtest::loopbackConfig());
    }

    // QTest runs this before every test function and every data row, so each row of requests()
    // starts with an office that has recorded nothing.
    void init() { office.reset(); }

    void interleavedRowsFoldByNumber()
    {
        // The second row of "A" comes after "B" yet joins the first order, and the orders keep the
        // sequence in which their numbers first appear. Its table 9 is ignored.
        const QList<ChefOrder> orders =
            foldRows({orderRow(u"A"_s, u"a1"_s), orderRow(u"B"_s, u"b1"_s),
                      orderRow(u"A"_s, u"a2"_s, {{u"tableNo"_s, u"9"_s}})});
        QCOMPARE(orders.size(), 2);
        QCOMPARE(orders[0].no, u"A"_s);
        QCOMPARE(names(orders[0].items), (QStringList{u"Бууз a1"_s, u"Бууз a2"_s}));
        QCOMPARE(orders[0].tableNo, u"5"_s);  // the first row's header
        QCOMPARE(orders[1].no, u"B"_s);
        QCOMPARE(orders[1].items.size(), 1);
        QCOMPARE(orders[0].arrivalTime, std::chrono::minutes(90));
    }

    void emptyAndNullDataGiveNoOrders()
    {
        QVERIFY(foldRows({}).isEmpty());
        // A success without any data, parsed directly so that ok() proves it was accepted;
        // foldRows() would give an empty list for a failure too.
        const Parsed<QList<ChefOrder>> none = dataToChefOrders(MyResult::success());
        QVERIFY(none.ok());
        QVERIFY(none->isEmpty());
    }

    // Each row breaks one field only, so a failure points at the check for that field.
    void badRowFailsTheWholeList_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::newRow("status outside the enum") << orderRow(u"B"_s, u"b1"_s, {{u"orderStatus"_s, 8}});
        // Text is not converted: "12" is refused where a JSON number is expected.
        QTest::newRow("number as text") << orderRow(u"B"_s, u"b1"_s, {{u"dayNo"_s, u"12"_s}});
        // A default QJsonValue is JSON null, the same as QJsonValue::Null in the next row.
        QTest::newRow("no line id") << orderRow(u"B"_s, u"b1"_s, {{u"memberSaleItemId"_s, QJsonValue()}});
        QTest::newRow("no date") << orderRow(u"B"_s, u"b1"_s, {{u"date"_s, QJsonValue::Null}});
        QTest::newRow("bad arrival") << orderRow(u"B"_s, u"b1"_s, {{u"arrivalTime"_s, u"soon"_s}});
    }

    void badRowFailsTheWholeList()
    {
        QFETCH(QJsonObject, row);
        MyResult result = MyResult::success();
        // The good row goes first, so the bad one has the zero-based index 1 that the error must
        // name, and the good order must not survive on its own.
        result.data = QJsonArray{orderRow(u"A"_s, u"a1"_s), row};
        const Parsed<QList<ChefOrder>> orders = dataToChefOrders(result);
        QVERIFY(!orders.ok());
        QVERIFY(orders.error().message().contains(u"[1]"_s));
    }

    void missingHeaderTexts()
    {
        const ChefOrder order = orderOf({{u"tableNo"_s, u""_s}, {u"address"_s, QJsonValue::Null},
                                         {u"typeOrder"_s, QJsonValue()}, {u"arrivalTime"_s, QJsonValue()}});
        QCOMPARE(order.tableNo, u"None"_s);
        QCOMPARE(order.located(), QString());  // no "ТТ: None" on the card
        QCOMPARE(order.address, u"Хоосон"_s);
        QCOMPARE(order.items.first().typeOrder, 999);
        QCOMPARE(order.arrivalTime, std::chrono::microseconds(0));
    }

    void located_data()
    {
        QTest::addColumn<int>("orderType");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("tableNo");
        QTest::addColumn<QString>("place");
        QTest::newRow("eat-in, desktop") << 1 << 1 << u"5"_s << u"ТТ: 5"_s;
        QTest::newRow("eat-in, mobile") << 1 << 0 << u"5"_s << u"Ширээ: 5"_s;
        // Pickup orders keep either a code or a table in tableNo: "AB12CD34" is shown bare, while
        // "12" gets the same device-dependent prefix as an eat-in table.
        QTest::newRow("pickup code") << 3 << 1 << u"AB12CD34"_s << u"AB12CD34"_s;
        QTest::newRow("pickup table, desktop") << 3 << 1 << u"12"_s << u"ТТ: 12"_s;
        QTest::newRow("pickup table, mobile") << 3 << 0 << u"12"_s << u"Ширээ: 12"_s;
        // VIP orders read the same on both devices, unlike eat-in ones.
        QTest::newRow("vip, desktop") << 4 << 1 << u"3"_s << u"VIP ширээ: 3"_s;
        QTest::newRow("vip, mobile") << 4 << 0 << u"3"_s << u"VIP ширээ: 3"_s;
        QTest::newRow("delivery") << 2 << 0 << u"Хан-Уул 4"_s << u"Хан-Уул 4"_s;
        // Order type 0 gives a fixed text and ignores the table number 5.
        QTest::newRow("none") << 0 << 1 << u"5"_s << u"Хүргэлт"_s;
        // An empty table number is folded to "None", which located() must turn into an empty place
        // and not show after a prefix.
        QTest::newRow("eat-in without a table") << 1 << 1 << QString() << QString();
        QTest::newRow("vip without a table") << 4 << 0 << QString() << QString();
        QTest::newRow("pickup without a code") << 3 << 1 << QString() << QString();
    }

    void located()
    {
        QFETCH(int, orderType);
        QFETCH(int, deviceType);
        QFETCH(QString, tableNo);
        QFETCH(QString, place);
        const ChefOrder order = orderOf({{u"orderType"_s, orderType},
                                         {u"deviceType"_s, deviceType},
                                         {u"tableNo"_s, tableNo}});
        QCOMPARE(order.located(), place);
    }

    void rootsWithPlaceholders()
    {
        // o1 and o2 name set S, which no root has; o3 belongs to r1 through set R; o4 has an empty
        // set. r2 has an empty parentId, which counts as having no parent.
        const ChefOrder order = foldRows({
            option(u"o1"_s, u"x"_s, 1, u"S"_s),
            orderRow(u"A"_s, u"r1"_s, {{u"setId"_s, u"R"_s}}),
            option(u"o2"_s, u"y"_s, 1, u"S"_s),
            option(u"o3"_s, u"z"_s, 1, u"R"_s),
            option(u"o4"_s, u"free"_s, 1, u""_s),
            orderRow(u"A"_s, u"r2"_s, {{u"parentId"_s, u""_s}}),
        }).value(0);
        // Real roots come first in row order and the placeholder last, even though o1 of set S is
        // the very first row.
        const QList<ChefOrderItem> roots = order.displayRoots();
        QCOMPARE(roots.size(), 3);  // two real roots, one placeholder for S; none for no set
        QCOMPARE(roots[0].memberSaleItemId, u"r1"_s);
        QCOMPARE(roots[1].memberSaleItemId, u"r2"_s);
        QCOMPARE(roots[2].setId, std::optional(u"S"_s));
        QCOMPARE(roots[2].name, QString());
        QCOMPARE(roots[2].typeOrder, 999);
        QCOMPARE(names(order.modifiersFor(roots[2])), (QStringList{u"x"_s, u"y"_s}));
        QCOMPARE(names(order.modifiersFor(roots[0])), QStringList{u"z"_s});
        QVERIFY(order.modifiersFor(roots[1]).isEmpty());  // a root without a set has none
    }

    void modifiersSortedThenClustered()
    {
        // Options sort by typeOrder, so "a" with 2 follows both options with 1. Between those, "B"
        // precedes "b" although its row came later. "c" is in set T and must not appear.
        const ChefOrder order = foldRows({
            orderRow(u"A"_s, u"r"_s, {{u"setId"_s, u"S"_s}}),
            option(u"1"_s, u"a"_s, 2, u"S"_s, u"X"_s),
            option(u"2"_s, u"b"_s, 1, u"S"_s, u""_s),
            option(u"3"_s, u"B"_s, 1, u"S"_s),
            option(u"4"_s, u"c"_s, 3, u"T"_s),
        }).value(0);
        const ChefOrderItem root = order.displayRoots().first();
        QCOMPARE(names(order.modifiersFor(root)), (QStringList{u"B"_s, u"b"_s, u"a"_s}));
        // Clusters keep the sorted sequence. The empty subSetId of "b" and the null one of "B"
        // fall into a single cluster with an empty key, ahead of "X".
        const auto clusters = order.modifierClustersFor(root);
        QCOMPARE(clusters.size(), std::size_t(2));
        QCOMPARE(clusters[0].first, QString());
        QCOMPARE(names(clusters[0].second), (QStringList{u"B"_s, u"b"_s}));
        QCOMPARE(clusters[1].first, u"X"_s);
        QCOMPARE(names(clusters[1].second), QStringList{u"a"_s});
    }

    // Queries and bodies are written out as exact bytes, so the sequence of the parameters and
    // JSON keys is part of what is checked.
    void requests_data()
    {
        QTest::addColumn<ChefCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");

        // The lambdas below capture this order by value, because they run in requests() after this
        // function has returned.
        const ChefOrder order = orderOf({});
        QTest::newRow("own paid orders")
            << ChefCall([] { return ChefOrder::requestOrders(OrderStatus::paid); }) << QByteArray("GET")
            << u"chef/orders"_s << QByteArray("chefId=chef-1&orderStatus=5&isAll=false") << QByteArray();
        // An empty branch id leaves branchId out of the query altogether, while isAll stays true.
        QTest::newRow("branch, empty id")
            << ChefCall([] { return ChefOrder::requestOrders(OrderStatus::ready, true, QString()); })
            << QByteArray("GET") << u"chef/orders"_s
            << QByteArray("chefId=chef-1&orderStatus=6&isAll=true") << QByteArray();
        // The space in "b 1" is form-encoded as a plus sign.
        QTest::newRow("branch")
            << ChefCall([] { return ChefOrder::requestOrders(OrderStatus::ready, true, u"b 1"_s); })
            << QByteArray("GET") << u"chef/orders"_s
            << QByteArray("chefId=chef-1&orderStatus=6&isAll=true&branchId=b+1") << QByteArray();
        // The ampersand must become %26, or the id would be cut into two parameters.
        QTest::newRow("call waiters")
            << ChefCall([] { return ChefOrder::requestCallToWaiters(u"s&1"_s); }) << QByteArray("GET")
            << u"call/waiters"_s << QByteArray("saleId=s%261") << QByteArray();
        // Called without arguments, this sends status 6, the value of OrderStatus::ready. dayNo
        // carries the text "A" here, although the rows hold dayNo as a number.
        QTest::newRow("order ready")
            << ChefCall([order] { return order.requestMenuUpdateStatus(); }) << QByteArray("POST")
            << u"chef/menu/update/status"_s << QByteArray()
            << QByteArray(R"({"memberSaleId":"sale-A","memberId":"customer-1","memberSaleNo":"A",)"
                          R"("dayNo":"A","chefId":"chef-1","orderStatus":6})");
        QTest::newRow("lines completed")
            << ChefCall([order] {
                   // Both ids go into memberSaleItemIds, and the first one, "a1", is repeated
                   // alone in memberSaleItemId.
                   return order.requestItemUpdateStatus({u"a1"_s, u"a2"_s}, OrderStatus::completed);
               })
            << QByteArray("POST") << u"chef/item/update/status"_s << QByteArray()
            << QByteArray(R"({"memberSaleId":"sale-A","memberId":"customer-1","memberSaleItemId":"a1",)"
                          R"("memberSaleItemIds":["a1","a2"],"chefId":"chef-1","dayNo":"A","orderStatus":7})");
    }

    void requests()
    {
        QFETCH(ChefCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        // The answer has to be in place before the call starts. waitFor() then runs an event loop
        // until the coroutine ends, which lets the request and its reply pass through.
        office.on(method, path, kelmtest::FakeResponse::envelope());
        const MyResult result = QCoro::waitFor(call());
        QVERIFY(result.status);
        kelmtest::verifyOnlyRequest(office, method, path, query, body);
    }
};

KELM_TEST(TestChefOrder)
#include "tst_chefOrder.moc"
