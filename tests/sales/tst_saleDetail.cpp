// The sale detail against the fake back office and local service: the order card's rows, the
// map only for a point the back office sent, Pay with the sale's own branch, the receipt sent
// to this device's printer (and what a device without one says), and the line tiles' values.

#include "salesWorld.h"

#include "saleSamples.h"

#include "components/buttons/myIconButton.h"
#include "components/lists/saleDetailRowsModel.h"
#include "components/lists/saleLinesModel.h"
#include "components/tiles/defaultTile.h"
#include "components/map/mapPreview.h"
#include "components/widgets/myText.h"
#include "core/config.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/kiosk.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/manager/sales/managerMemberSaleDetail.h"
#include "widgets/manager/sales/saleDetailCards.h"
#include "widgets/menu/payment/paymentWidget.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::LocalServiceOperation;
using salesTest::SalesWorld;
using salesTest::saleJson;

// Lets QTest carry the struct through addColumn and QFETCH. It specialises a template of Qt's, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SaleTileSize)

namespace {

// Opens the detail screen on `sale` as the back office's only sale and waits until it has loaded.
// Returns null when no sale arrives in time or the screen is destroyed while waiting, so callers
// check the result before they use it.
ManagerMemberSaleDetail *openDetail(SalesWorld &world, const QJsonObject &sale)
{
    // Set before the screen exists, so that its request for this id finds the sale.
    world.sales = QJsonArray{sale};
    // QPointer turns null if the screen is deleted during the wait; a plain pointer would be left
    // dangling in the condition below.
    const QPointer<ManagerMemberSaleDetail> screen = new ManagerMemberSaleDetail(
        sale[u"id"_s].toString(), false, QString(), *world.provider, world.deviceHub);
    world.navigator->replaceAll(screen);
    const bool loaded = QTest::qWaitFor([&] { return screen && !screen->sale().id.isEmpty(); }, kelmtest::peerTimeout);
    return loaded ? screen.data() : nullptr;
}

// Cuts the rows down to their keys, so a test can compare which rows there are and in what order
// with a single list.
QStringList keys(const QList<saleDetail::InfoRow> &rows)
{
    QStringList list;
    for (const saleDetail::InfoRow &row : rows) {
        list.append(row.key);
    }
    return list;
}

// A sale line that hangs on "line-1" as its parent. `price` goes into the discounted price, the
// field that lineTileValues changes on the head line too.
QJsonObject option(const QString &id, const QString &name, double qty, double price)
{
    QJsonObject line = saleSamples::line();
    line.insert(u"imageUrl"_s, QJsonValue::Null);
    line.insert(u"id"_s, id);
    line.insert(u"itemName"_s, name);
    line.insert(u"qty"_s, qty);
    line.insert(u"discountedPrice"_s, price);
    line.insert(u"parentId"_s, u"line-1"_s);
    return line;
}

}  // namespace

class TestSaleDetail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void orderRows_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QStringList>("keys");
        // The base case: price and amount to pay are equal, and there is no service charge,
        // voucher or customer. The other cases change only the fields they are about, so each
        // extra row can be traced to its field.
        const QJsonObject plain{{"price", 3000.0}, {"pricePay", 3000.0}, {"priceService", 0.0}, {"voucherPercent", 0.0},
                                {"customerNo", QJsonValue::Null}};
        QTest::newRow("price as paid, no service, no voucher")
            << plain << QStringList{"number", "type", "status", "pay_amount", "paid_amount"};
        // Four changes, four more rows: the customer number, the total, now that it differs from
        // the amount to pay (3,000 against 2,850), the service charge and the discount.
        QJsonObject charged = plain;
        charged.insert("pricePay", 2850.0);
        charged.insert("priceService", 150.0);
        charged.insert("voucherPercent", 10.0);
        charged.insert("customerNo", 42);
        QTest::newRow("service and voucher")
            << charged
            << QStringList{"number", "type", "status", "customer_no", "total_payment", "service_charge",
                           "discount_percentage", "pay_amount", "paid_amount"};
        // Pickup and delivery each add one row between type and status: the time for type 3, the
        // address for type 2.
        QJsonObject pickup = plain;
        pickup.insert("orderType", 3);
        QTest::newRow("pickup") << pickup << QStringList{"number", "type", "pickup_time", "status", "pay_amount", "paid_amount"};
        QJsonObject delivery = plain;
        delivery.insert("orderType", 2);
        QTest::newRow("delivery") << delivery << QStringList{"number", "type", "address", "status", "pay_amount", "paid_amount"};
    }

    void orderRows()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QStringList, keys);
        SalesWorld world;
        const MemberSale sale = *MemberSale::fromJson(saleJson(u"s1"_s, changes));
        const QList<saleDetail::InfoRow> rows = saleDetail::infoRows(sale);
        // The fetched `keys` hides the function of that name, hence the leading colons.
        QCOMPARE(::keys(rows), keys);
        // The paid amount closes the list in all four cases, whatever rows come before it.
        QCOMPARE(rows.last().value, ExtendedDouble::toMoneyWithCurrency(sale.pricePaid));
    }

    // The map shows a delivery's point only when the back office sent one.
    void mapOnlyForASentPoint_data()
    {
        QTest::addColumn<int>("orderType");
        QTest::addColumn<bool>("sendPoint");
        QTest::addColumn<bool>("shown");
        // Two conditions, each broken once: type 2 without a point and a point with type 1 both
        // show no map.
        QTest::newRow("delivery with its point") << 2 << true << true;
        QTest::newRow("delivery without a point") << 2 << false << false;
        QTest::newRow("table sale with a point") << 1 << true << false;
    }

    void mapOnlyForASentPoint()
    {
        QFETCH(int, orderType);
        QFETCH(bool, sendPoint);
        QFETCH(bool, shown);
        SalesWorld world;
        QJsonObject sale = saleJson(u"s1"_s, {{"orderType", orderType}, {"latitude", "47.91"}, {"longitude", "106.92"}});
        if (!sendPoint) {
            // The sample sale has a point of its own, so leaving the changes out would not do: the
            // keys must be taken away.
            sale.remove(u"latitude"_s);
            sale.remove(u"longitude"_s);
        }
        ManagerMemberSaleDetail *detail = openDetail(world, sale);
        QVERIFY(detail);
        QCOMPARE(detail->mapPreview() != nullptr, shown);
        if (shown) {
            // The fixed host pins the form of the link. The next check then shows that the screen
            // builds it from the configured host and the sale's own coordinates.
            QCOMPARE(MapPreview::searchLink(u"https://maps.example/"_s, u"47.91"_s, u"106.92"_s),
                     u"https://maps.example/maps/search/?api=1&query=47.91,106.92"_s);
            QCOMPARE(detail->mapPreview()->searchLink(),
                     Config::current().mapSearchHost + u"/maps/search/?api=1&query=47.91,106.92"_s);
        }
    }

    // A reload redraws the rows that changed and keeps the rest; the map is made once and moved.
    void reloadRedrawsChangedRowsOnly()
    {
        SalesWorld world;
        const QJsonObject first = saleJson(u"s1"_s, {{"orderType", 2}, {"latitude", "47.91"}, {"longitude", "106.92"}});
        ManagerMemberSaleDetail *detail = openDetail(world, first);
        QVERIFY(detail);
        SaleDetailCards *cards = detail->cards();
        // The testers stay attached through the reload and check that the models announce their
        // changes properly, not only that they end up with the right rows.
        QAbstractItemModelTester infoTester(cards->infoRows());
        QAbstractItemModelTester paymentTester(cards->paymentRows());
        QAbstractItemModelTester receiptTester(cards->receiptRows());
        MapPreview *map = detail->mapPreview();
        QVERIFY(map);
        QCOMPARE(cards->paymentRows()->rowCount(), 1);
        // A redrawn row gets a new tile and the old one is deleted, which turns its QPointer null.
        // The pointers taken here thus tell, after the reload, which rows were kept.
        const QPointer<DefaultTile> type = detail->findChild<DefaultTile *>(u"info-type"_s);
        const QPointer<DefaultTile> firstPayment = detail->findChild<DefaultTile *>(u"payment-0"_s);
        const QPointer<DefaultTile> paid = detail->findChild<DefaultTile *>(u"info-paid_amount"_s);
        QVERIFY(type && firstPayment && paid);

        // The second answer differs in three places: the latitude for the map, the paid amount for
        // one info row, and one more payment. The order type stays, so its row must not be
        // touched.
        QJsonObject second = first;
        second.insert(u"latitude"_s, u"47.92"_s);
        second.insert(u"pricePaid"_s, first[u"pricePaid"_s].toDouble() + 500);
        QJsonArray payments = first[u"payments"_s].toArray();
        payments.append(saleSamples::payment());
        second.insert(u"payments"_s, payments);
        world.sales = QJsonArray{second};
        // Attached after the first load, so it counts only what the reload inserts.
        QSignalSpy inserted(cards->paymentRows(), &QAbstractItemModel::rowsInserted);
        detail->refresh();
        // The payment count going from 1 to 2 is the sign that the new answer has arrived; the
        // checks below look at once and wait no more.
        QTRY_COMPARE_WITH_TIMEOUT(cards->paymentRows()->rowCount(), 2, kelmtest::peerTimeout);
        // One insertion means the new payment was added to the rows already there; refilling the
        // model from scratch would show otherwise.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(detail->mapPreview(), map);
        QCOMPARE(map->searchLink(), Config::current().mapSearchHost + u"/maps/search/?api=1&query=47.92,106.92"_s);
        QVERIFY(type);      // the same row, untouched
        QVERIFY(!paid);     // its value changed: made anew
        QVERIFY(!firstPayment);  // no longer the last: its divider shows now
        QVERIFY(detail->findChild<DefaultTile *>(u"payment-1"_s));
        const QModelIndex paidRow =
            cards->infoRows()->index(cards->infoRows()->rowOf(u"paid_amount"_s));
        // Read through the model's role, so the value is checked apart from the tile that shows
        // it.
        QCOMPARE(paidRow.data(SaleDetailRowsModel::ValueRole).toString(),
                 ExtendedDouble::toMoneyWithCurrency(second[u"pricePaid"_s].toDouble()));
    }

    // Pay takes the sale's branch, not the device's, and opens the payment of this sale.
    void payUsesTheSalesBranch()
    {
        SalesWorld world;
        // Sends back "b-2", while the helper's sales belong to "b-1" unless changed. The route
        // must be in place before Pay is tapped, since Pay asks for the branch.
        world.office.on("GET", u"branch"_s, FakeResponse::envelope(kelmtest::branchJson(u"b-2"_s, false)));
        ManagerMemberSaleDetail *detail =
            openDetail(world, saleJson(u"s1"_s, {{"orderType", 4}, {"orderStatus", 4}, {"branchId", "b-2"}}));
        QVERIFY(detail);
        QVERIFY(detail->payAction()->isVisibleTo(detail));
        QVERIFY(kelmtest::tap(detail->payAction()));
        // The payment opens only after the branch has been answered, so the test waits for the top
        // screen to change.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<PaymentWidget *>(world.navigator->top()), kelmtest::peerTimeout);
        // Only the last branch request counts; earlier ones may have been made for other reasons.
        QCOMPARE(world.office.requests("GET", u"branch"_s).last().query, "id=b-2"_ba);
        QCOMPARE(world.provider->memberSale()->id, u"s1"_s);
    }

    void payOnlyOnAnOpenTableSale_data()
    {
        QTest::addColumn<int>("orderType");
        QTest::addColumn<int>("orderStatus");
        QTest::addColumn<bool>("open");
        // Order type 4 with status 4 is the open case. The others change either the status or the
        // type, so neither is enough alone.
        QTest::newRow("table, under payment") << 4 << 4 << true;
        QTest::newRow("table, paid") << 4 << 5 << false;
        QTest::newRow("table, completed") << 4 << 7 << false;
        QTest::newRow("dine-in, under payment") << 1 << 4 << false;
    }

    // The pay action and the add tile belong to open table sales.
    void payOnlyOnAnOpenTableSale()
    {
        QFETCH(int, orderType);
        QFETCH(int, orderStatus);
        QFETCH(bool, open);
        SalesWorld world;
        ManagerMemberSaleDetail *detail =
            openDetail(world, saleJson(u"s1"_s, {{"orderType", orderType}, {"orderStatus", orderStatus}}));
        QVERIFY(detail);
        QCOMPARE(detail->payAction()->isVisibleTo(detail), open);
        QAbstractItemModelTester tester(detail->lines());
        // The sale has one line. When it is open the add tile comes before it, which makes two
        // rows with the placeholder at index 0; otherwise the line is the only row and index 0 is
        // no placeholder.
        QCOMPARE(detail->lines()->rowCount(), open ? 2 : 1);
        QCOMPARE(detail->lines()->index(0).data(SaleLinesModel::PlaceholderRole).toBool(), open);
    }

    // The receipt goes to the device's kiosk printer at the local service, once.
    void printSendsTheReceipt()
    {
        SalesWorld world;
        Kiosk kiosk;
        kiosk.printerName = u"Receipt-80"_s;
        kiosk.isNoVat = true;
        // The printer belongs to the device's kiosk, not to the sale. It is set before the screen
        // opens, and the values come back below as the request's Print and Novat headers.
        world.deviceHub->setCurrentDeviceKiosk(kiosk);
        ManagerMemberSaleDetail *detail = openDetail(world, saleJson(u"s1"_s));
        QVERIFY(detail);
        QVERIFY(kelmtest::tap(detail->printAction()));
        QTRY_COMPARE_WITH_TIMEOUT(world.localService.requests(LocalServiceOperation::print).size(), 1,
                                  kelmtest::peerTimeout);
        const kelmtest::RecordedRequest printed = world.localService.requests(LocalServiceOperation::print).first();
        QCOMPARE(printed.header("Print"), "Receipt-80"_ba);
        QCOMPARE(printed.header("Novat"), "true"_ba);
        // Compared as bytes, so the item's name must reach the local service as UTF-8 and not
        // escaped.
        QVERIFY(printed.body.contains("Бууз"));
    }

    void printWithoutAPrinterSaysSo()
    {
        // Unlike the test above, this one sets no kiosk, so there is no printer name to send to.
        SalesWorld world;
        ManagerMemberSaleDetail *detail = openDetail(world, saleJson(u"s1"_s));
        QVERIFY(detail);
        QVERIFY(kelmtest::tap(detail->printAction()));
        // The message is awaited first: once it shows, the tap has been dealt with, and the empty
        // list of print requests below is not merely looked at too early.
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(Lang::get(u"no_receipt_printer"_s)), kelmtest::peerTimeout);
        QVERIFY(world.localService.requests(LocalServiceOperation::print).isEmpty());
    }

    void lineTileValues()
    {
        SalesWorld world;
        QJsonObject head = saleSamples::line();
        head.insert(u"discountedPrice"_s, 12500.0);
        const MemberSale plain = *MemberSale::fromJson(saleJson(u"s1"_s, {{"items", QJsonArray{head}}}));
        QList<SaleLineEntry> entries = saleLines::entries(plain);
        QCOMPARE(entries.size(), 1);
        // 12,500 is shown in thousands with one decimal; the 10,000 further down shows none.
        QCOMPARE(saleLines::priceBadge(*entries.first().item, entries.first().subProducts), u"12.5к"_s);

        head.insert(u"discountedPrice"_s, 9000.0);
        // The badge adds the options to the head line: 9,000 + 500 + 500 + 0 = 10,000. The two
        // options named Cheese become one entry with a count, and the single Bacon gets no count,
        // though its price is 0.
        const QJsonArray lines{head, option(u"o1"_s, u"Cheese"_s, 1, 500.0), option(u"o2"_s, u"Cheese"_s, 1, 500.0),
                               option(u"o3"_s, u"Bacon"_s, 1, 0.0)};
        const MemberSale withOptions = *MemberSale::fromJson(saleJson(u"s1"_s, {{"items", lines}}));
        entries = saleLines::entries(withOptions);
        QCOMPARE(entries.size(), 1);  // options are no tiles of their own
        QCOMPARE(saleLines::optionSummary(entries.first().subProducts), u"Cheese x2, Bacon"_s);
        QCOMPARE(saleLines::priceBadge(*entries.first().item, entries.first().subProducts), u"10к"_s);
    }

    void tileSizes_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<SaleTileSize>("size");
        // The expected widths are 120 / n and the heights 1.4 times the width, both cut to whole
        // numbers: n = 7 gives 17.1, so 17, and 17 x 1.4 = 23.8, so 23. The rows fit n = (width -
        // 32) / 140 rounded down, but at least 1: 311 gives 1 and 312 gives 2. Most rows sit on
        // either side of such a step, so a limit moved by one pixel fails.
        QTest::newRow("under 172") << 160.0 << SaleTileSize{120, 168};
        QTest::newRow("311") << 311.0 << SaleTileSize{120, 168};
        QTest::newRow("312") << 312.0 << SaleTileSize{60, 84};
        QTest::newRow("452") << 452.0 << SaleTileSize{40, 56};
        QTest::newRow("731") << 731.0 << SaleTileSize{30, 42};
        QTest::newRow("732") << 732.0 << SaleTileSize{24, 33};
        QTest::newRow("1011") << 1011.0 << SaleTileSize{20, 28};
        QTest::newRow("1012") << 1012.0 << SaleTileSize{17, 23};
        QTest::newRow("1291") << 1291.0 << SaleTileSize{15, 21};
    }

    void tileSizes()
    {
        QFETCH(double, width);
        QFETCH(SaleTileSize, size);
        QCOMPARE(SaleTileSize::forWidth(width), size);
    }

    void pointSentIsKept()
    {
        QJsonObject sale = saleJson(u"s1"_s);
        QVERIFY(MemberSale::fromJson(sale)->pointSent);
        // One coordinate is missing and the other null, so both ways of sending nothing are
        // covered at once.
        sale.remove(u"latitude"_s);
        sale.insert(u"longitude"_s, QJsonValue::Null);
        const MemberSale read = *MemberSale::fromJson(sale);
        QVERIFY(!read.pointSent);
        // The latitude holds a number even when none was sent, so a reader that must know whether
        // there is a real point, as the map does, has to ask `pointSent`.
        QCOMPARE(read.latitude, 47.918814770915816);  // the stand-in stays for other readers
    }
};

KELM_TEST(TestSaleDetail)
#include "tst_saleDetail.moc"
