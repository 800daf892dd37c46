// The stock documents, movements and counts as read and written, their requests on the wire,
// and the fake service's stock: balances from the documents, lists filtered by day.

#include "inventory/models/iBalance.h"
#include "inventory/models/iInvoice.h"
#include "inventory/models/iInvoiceItemDetail.h"
#include "inventoryWorld.h"
#include "support/testRegistry.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Local times without a zone. The expected queries carry the same digits, so the rows hold in
// whichever time zone the tests run.
const QDateTime mayFirst(QDate(2024, 5, 1), QTime(0, 0));
// The last millisecond of the month, so that the range covers the whole closing day.
const QDateTime mayEnd(QDate(2024, 5, 31), QTime(23, 59, 59, 999));

// A document line in the form the fake service stores. The name is the same for each material id,
// since the balances below are checked by quantity and not by name; measure 2 is the number
// bodies() expects for kilograms.
QJsonObject stockLine(const QString &materialId, double qty, const QJsonValue &size, const QString &color = QString())
{
    // An empty colour becomes a JSON null and not an empty text, which is how a line without a
    // variant travels.
    return QJsonObject{{u"materialId"_s, materialId},
                       {u"materialName"_s, u"Гурил"_s},
                       {u"measure"_s, 2},
                       {u"qty"_s, qty},
                       {u"price"_s, 0.0},
                       {u"size"_s, size},
                       {u"color"_s, color.isEmpty() ? QJsonValue() : QJsonValue(color)}};
}

}  // namespace

// Checks the stock records from the inside out: the bytes they write, what they accept when read,
// the requests their static calls make, and finally a whole round through the fake service. The
// first two parts touch no service. There is no init() here, so a test that needs the service
// signs in itself, and stockOnTheFake also reseeds because it counts documents.
class TestStockRecords : public QObject {
    Q_OBJECT

    kelmtest::ScreenFixture world;
    kelmtest::InventoryWorld inventory;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(world.ready());
        QVERIFY(inventory.start(world));
    }

    // Compares raw bytes, so key order, explicit nulls and the decimal in 3.0 are part of the
    // contract. A QJsonObject would sort the keys and write 3, and a comparison of parsed values
    // would hide both.
    void bodies()
    {
        // Price and colour are left unset on purpose: one goes out as 0.0, the other as null.
        IInvoiceItem line;
        line.materialId = u"mat-1"_s;
        line.name = u"Гурил"_s;
        line.measure = IMeasureType::kilogram;
        line.qty = 3;
        line.size = 1;
        // No price (a sale, a loss) goes out as 0.0.
        QCOMPARE(line.toCreateJson().toJson(),
                 QByteArray(R"({"materialId":"mat-1","materialName":"Гурил","measure":2,"qty":3.0,"price":0.0,)"
                            R"("size":1.0,"color":null})"));
        IInvoice invoice;
        invoice.masterId = u"m-1"_s;
        invoice.type = InvoiceType::sale;
        // Fields without a value are written as null and not left out; the items too, as long as
        // no list was set.
        QCOMPARE(invoice.toCreateJson().toJson(),
                 QByteArray(R"({"masterId":"m-1","branchId":null,"memberId":null,"type":2,"note":null,"items":null})"));

        IInventoryItem counted;
        // The same kind of line with a balance but no counted quantity.
        counted.materialId = u"mat-1"_s;
        counted.balance = 4;
        // A line never counted goes out as 0.0.
        QCOMPARE(counted.toJson().toJson(),
                 QByteArray(R"({"oid":null,"materialId":"mat-1","materialName":null,"size":null,"balance":4.0,)"
                            R"("qty":0.0,"measure":null,"color":null})"));
        IInventory sheet;
        // Given in UTC, it goes out with a Z and three digits of milliseconds, even when they are
        // zero.
        sheet.startDate = QDateTime(QDate(2024, 5, 1), QTime(9, 30), Qt::UTC);
        // An empty list is set here, so items goes out as []; the invoice above had no list and
        // wrote null.
        sheet.items = QList<IInventoryItem>();
        QCOMPARE(sheet.toJson().toJson(),
                 QByteArray(R"({"oid":null,"startDate":"2024-05-01T09:30:00.000Z","endDate":null,"masterId":null,)"
                            R"("branchId":null,"note":null,"items":[]})"));
    }

    // A Parsed result tests true when the record could be read. The cases draw the line between a
    // value that is merely dropped and one that makes the whole record fail.
    void readers()
    {
        // The document line's name falls back on "name"; a size and a quantity may be texts.
        const Parsed<IInvoiceItem> line = IInvoiceItem::fromJson(
            QJsonObject{{"materialName", QJsonValue()}, {"name", "Сүү"}, {"size", "1.5"}, {"qty", "abc"}, {"att", 3}});
        // The null materialName counts as missing, so "name" is used. The text "1.5" becomes a
        // number, while "abc" leaves the quantity unset without failing the line.
        QVERIFY(line);
        QCOMPARE(line->name, u"Сүү"_s);
        QCOMPARE(line->size, 1.5);
        QCOMPARE(line->qty, std::nullopt);
        // The count line reads "materialName" only, and numbers as numbers.
        const Parsed<IInventoryItem> counted = IInventoryItem::fromJson(QJsonObject{{"name", "Сүү"}, {"balance", 3}});
        QVERIFY(counted);
        QCOMPARE(counted->name, std::nullopt);
        QCOMPARE(counted->balance, 3.0);
        // The same 3 that reads as a number fails the whole line when it comes as a text.
        QVERIFY(!IInventoryItem::fromJson(QJsonObject{{"balance", "3"}}));

        const Parsed<IInvoice> invoice =
            IInvoice::fromJson(QJsonObject{{"oid", "i-1"}, {"type", 1}, {"date", "2024-03-05 14:07:00.123456Z"}});
        QVERIFY(invoice);
        // Missing items read as an empty list here, while a count sheet without them, further
        // down, keeps them unset.
        QCOMPARE(invoice->items, QList<IInvoiceItem>());
        // The date has a blank in place of the T and six decimals; it is read as UTC and cut to
        // milliseconds, .123456 becoming 123.
        QCOMPARE(invoice->date->toUTC().time(), QTime(14, 7, 0, 123));
        // An unreadable date or an unknown type number refuses the document, since neither has a
        // fallback.
        QVERIFY(!IInvoice::fromJson(QJsonObject{{"created", "not a date"}}));
        QVERIFY(!IInvoice::fromJson(QJsonObject{{"type", 7}}));

        const Parsed<IInventory> sheet = IInventory::fromJson(QJsonObject{{"oid", "c-1"}, {"isClosed", true}});
        QVERIFY(sheet);
        QCOMPARE(sheet->items, std::nullopt);
        // This sheet came with an id. The balance sheet read in stockOnTheFake is not stored,
        // which is how the two are told apart.
        QVERIFY(sheet->isStored());

        QVERIFY(IInvoiceItemDetail::fromJson(QJsonObject{{"type", 2}, {"size", "2"}}));
        // A movement must have its type; the line above passes with one, even though its size is a
        // text.
        QVERIFY(!IInvoiceItemDetail::fromJson(QJsonObject{{"qty", 1}}));
        // One unreadable entry refuses the whole list, so a list is never shown with a movement
        // silently missing.
        QVERIFY(!IInvoiceItemDetail::fromJsonList(QJsonArray{QJsonObject{{"type", 1}}, QJsonObject{}}));
    }

    void queriesOnTheWire_data()
    {
        // The call is kept as a function and not as a started task: rows are built before the test
        // body signs in, so the request must not go out until the body runs it.
        QTest::addColumn<std::function<QCoro::Task<MyResult>()>>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        // Columns are strictly typed. A plain const char * streamed into a row would be stored as
        // a QString, so the method and query are turned into QByteArray here.
        const auto row = [](const char *name, std::function<QCoro::Task<MyResult>()> call, const char *method,
                            const QString &path, const char *query) {
            QTest::newRow(name) << call << QByteArray(method) << path << QByteArray(query);
        };
        // An absent branch goes out as the word null, and this query starts with an ampersand,
        // which is compared like the rest of it.
        row("documents, no branch", [] { return IInvoice::getInvoices(u"m-1"_s, std::nullopt, 3, mayFirst, mayEnd); },
            "GET", u"invoices"_s,
            "&masterId=m-1&branchId=null&type=3&startDate=2024-05-01%2000:00:00.000&endDate=2024-05-31%2023:59:59.999");
        // An absent colour and size are sent as empty values: neither the word null nor left out.
        row("movements, no variant", [] {
            return IInvoiceItemDetail::getInvoiceItemDetails(u"m-1"_s, u"b-1"_s, u"mat-1"_s, std::nullopt, std::nullopt,
                                                             mayFirst, mayEnd);
        }, "GET", u"Invoice/item/detail"_s,
            "masterId=m-1&branchId=b-1&materialId=mat-1&color=&size=&startDate=2024-05-01%2000:00:00.000"
            "&endDate=2024-05-31%2023:59:59.999");
        // The blank in the colour is written as a plus, while the blank in the dates is %20; the
        // Cyrillic letters are percent-encoded UTF-8. The size keeps its decimal, 2.0.
        row("movements, variant", [] {
            return IInvoiceItemDetail::getInvoiceItemDetails(u"m-1"_s, u"b-1"_s, u"mat-1"_s, u"хар цэнхэр"_s, 2.0,
                                                             mayFirst, mayEnd);
        }, "GET", u"Invoice/item/detail"_s,
            "masterId=m-1&branchId=b-1&materialId=mat-1&color=%D1%85%D0%B0%D1%80+%D1%86%D1%8D%D0%BD%D1%85%D1%8D%D1%80"
            "&size=2.0&startDate=2024-05-01%2000:00:00.000&endDate=2024-05-31%2023:59:59.999");
        row("balance", [] { return IInventory::getInventory(u"m-1"_s, u"b-1"_s); }, "GET", u"balance"_s,
            "masterId=m-1&branchId=b-1");
        // Closing a count is a GET although it changes the record. The call is given no branch,
        // and the query says null for it.
        row("close count", [] { return IInventory::endInventory(u"c-1"_s, u"m-1"_s); }, "GET", u"Inventory/end"_s,
            "inventoryId=c-1&masterId=m-1&branchId=null");
        row("counts", [] { return IInventory::getInventories(u"m-1"_s, u"b-1"_s, mayFirst, mayEnd); }, "GET",
            u"Inventories"_s, "masterId=m-1&branchId=b-1&startDate=2024-05-01%2000:00:00.000&endDate=2024-05-31%2023:59:59.999");
    }

    // The query is compared undecoded: once decoded, a plus and %20 would look the same, and so
    // would 2 and 2.0 if read as numbers.
    void queriesOnTheWire()
    {
        QFETCH(std::function<QCoro::Task<MyResult>()>, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QVERIFY(inventory.signIn());
        // The answer is ignored; what counts is the request the service recorded.
        QCoro::waitFor(call());
        const QList<kelmtest::RecordedRequest> received = inventory.service->server().requests();
        // One request in the log after signing in and the call, so the sign-in itself must leave
        // nothing there.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().method, method);
        QCOMPARE(received.first().path, path);
        QCOMPARE(received.first().query, query);
        // The parameters travel in the query alone.
        QVERIFY(received.first().body.isEmpty());
    }

    // Balances follow the documents; the lists take whole days, so "now → now" lists today.
    void stockOnTheFake()
    {
        // The earlier rows used the same world, so the stock starts from a fresh service.
        inventory.reseed();
        QVERIFY(inventory.signIn());
        kelmtest::FakeInventoryStock &stock = inventory.service->stock();
        const QDateTime morning(QDate::currentDate(), QTime(8, 0));
        // Incoming stock: 10 of the first material, and 5 of the second in "Red".
        stock.addInvoice(inventory.masterId, inventory.branchId, InvoiceType::purchase,
                         {stockLine(u"mat-1"_s, 10, 1.0), stockLine(u"mat-2"_s, 5, 1.0, u"Red"_s)}, morning);
        // Dated yesterday, so it lowers the balance to 10 - 3 = 7 but stays out of a list of
        // today's documents.
        stock.addInvoice(inventory.masterId, inventory.branchId, InvoiceType::sale, {stockLine(u"mat-1"_s, 3, 1.0)},
                         morning.addDays(-1));
        // The loss names the colour "red" and the purchase "Red". They must count as one variant,
        // 5 - 1 = 4; otherwise the sheet would have a third line.
        stock.addInvoice(inventory.masterId, inventory.branchId, InvoiceType::loss,
                         {stockLine(u"mat-2"_s, 1, 1.0, u"red"_s)}, morning);

        const MyResult balance = QCoro::waitFor(IInventory::getInventory(inventory.masterId, inventory.branchId));
        const Parsed<IInventory> sheet = IInventory::fromJson(balance.data.toObject());
        QVERIFY(sheet);
        // A balance has the shape of a count sheet but has not been stored as one.
        QVERIFY(!sheet->isStored());
        QCOMPARE(sheet->items->size(), 2);
        QCOMPARE(sheet->items->at(0).balance, 7.0);
        QCOMPARE(sheet->items->at(1).balance, 4.0);

        const QDateTime now = QDateTime::currentDateTime();
        // Start and end are the same moment, yet the purchase of eight in the morning is listed,
        // because the range is widened to the whole day.
        const MyResult today = QCoro::waitFor(IInvoice::getInvoices(inventory.masterId, inventory.branchId, 1, now, now));
        QCOMPARE(IInvoice::fromJsonList(today.data)->size(), 1);
        // The sale is from yesterday, so today's list has none; going back seven days, the next
        // query finds it.
        const MyResult sales = QCoro::waitFor(IInvoice::getInvoices(inventory.masterId, std::nullopt, 2, now, now));
        QCOMPARE(IInvoice::fromJsonList(sales.data)->size(), 0);
        const MyResult week =
            QCoro::waitFor(IInvoice::getInvoices(inventory.masterId, std::nullopt, 2, now.addDays(-7), now));
        QCOMPARE(IInvoice::fromJsonList(week.data)->size(), 1);

        // A stored count is listed by its day and closed by the GET.
        IInventory count = *sheet;
        // The balance sheet itself is sent as a new count, with no quantity filled in.
        const MyResult stored = QCoro::waitFor(IInventory::createInventory(count, inventory.masterId, inventory.branchId));
        const Parsed<IInventory> kept = IInventory::fromJson(stored.data.toObject());
        QVERIFY(kept && kept->isStored());
        // The quantity was never set and was sent as 0.0, so it comes back as a number.
        QCOMPARE(kept->items->at(0).qty, 0.0);
        // Closed without naming a branch; the id of the count is enough.
        QVERIFY(QCoro::waitFor(IInventory::endInventory(*kept->oid, inventory.masterId)).status);
        const MyResult counts = QCoro::waitFor(IInventory::getInventories(inventory.masterId, inventory.branchId, now, now));
        const Parsed<QList<IInventory>> listed = IInventory::fromJsonList(counts.data);
        QVERIFY(listed);
        QCOMPARE(listed->size(), 1);
        // Read again through the list, which shows that the closing was kept by the service and
        // not just answered.
        QCOMPARE(listed->first().isClosed, true);
    }
};

// Registers the class with the test runner; the moc include below belongs to its Q_OBJECT.
KELM_TEST(TestStockRecords)
#include "tst_stockRecords.moc"
