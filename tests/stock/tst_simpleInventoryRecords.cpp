// The simple stock's records: readers that give every absent key its default, and every request
// as it reaches the back office (verb, path, query, body bytes with keys in order; a document's
// create after the read of its list).

#include "models/simpleInventory.h"
#include "support/onlyRequest.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"

#include <QHash>
#include <QJsonArray>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;

using StockCall = std::function<QCoro::Task<MyResult>()>;
// Lets the callable be stored as a test data column and fetched back by type. It has to stay
// outside the unnamed namespace because it specialises a Qt template.
Q_DECLARE_METATYPE(StockCall)

namespace {

// Wraps data in a successful result, the form the readers take, so they can be tested without a
// request to the fake office.
MyResult answerWith(const QJsonValue &data)
{
    MyResult result = MyResult::success();
    result.data = data;
    return result;
}

QList<SimpleInventoryCreateItem> twoLines()
{
    return {{u"p-2"_s, 3, 0}, {u"p-1"_s, 2.5, 1500}};
}

// The list a document's create reads just before it goes, to tell its document by when the
// answer is lost (models/creating/); empty for the other requests.
QString listReadFirst(const QByteArray &method, const QString &path)
{
    // A path without an entry gives an empty string, which requests() takes to mean a single
    // request. A new kind of document whose create reads a list first needs its pair here, or its
    // row is checked as one request.
    static const QHash<QString, QString> lists{{u"simpleInventory/purchase"_s, u"simpleInventory/purchases"_s},
                                               {u"simpleInventory/loss"_s, u"simpleInventory/losses"_s},
                                               {u"simpleInventory/movement"_s, u"simpleInventory/movements"_s},
                                               {u"simpleInventory/count"_s, u"simpleInventory/counts"_s}};
    // The method has to be tested as well, because updates and deletes share the create's path:
    // PUT on simpleInventory/purchase sends no list read.
    return method == "POST" ? lists.value(path) : QString();
}

// The streaming order must follow the columns declared in requests_data(), and the StockCall
// parameter gives each lambda the exact column type. Leaving out the body means an empty one is
// expected.
void addRow(const char *name, StockCall call, const QByteArray &method, const QString &path,
            const QByteArray &query, const QByteArray &body = QByteArray())
{
    QTest::newRow(name) << call << method << path << query << body;
}

}  // namespace

// The first slots feed hand-made results straight to the readers; requests() and
// failuresComeBack() go through the fixture's fake office, which is cleared before each test and
// data row.
class TestSimpleInventoryRecords : public QObject {
    Q_OBJECT

    kelmtest::ScreenFixture world;

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.ready()); }
    // The exact counts of recorded requests further down hold only if nothing remains from the row
    // before.
    void init() { world.office.reset(); }

    void balanceWithOnlyIdAndBalance()
    {
        const auto items = SimpleInventoryBalanceItem::listFromResult(
            answerWith(QJsonArray{QJsonObject{{"productId", "p-1"}, {"balance", 5}}}));
        QVERIFY(items);
        QCOMPARE(items->size(), 1);
        // The integer 5 is read as the double 5.0, the missing text becomes an empty string, and
        // the missing optional stays unset rather than turning into 0.
        QCOMPARE(items->at(0), (SimpleInventoryBalanceItem{u"p-1"_s, QString(), std::nullopt, 5.0}));
    }

    void headerDefaults()
    {
        // Three cases in one list: an empty object, an object with a null branch and an unreadable
        // date, and one with a good date and a null note. Together they show that one poor element
        // does not spoil its neighbours.
        const auto headers = SimpleInventoryHeader::listFromResult(answerWith(QJsonArray{
            QJsonObject{},
            QJsonObject{{"id", "c-1"},
                        {"branchId", QJsonValue()},
                        {"date", "yesterday"},
                        {"items", QJsonArray{QJsonObject{{"id", "l-1"}, {"systemQty", 5}}}}},
            QJsonObject{{"date", "2025-03-05T14:30:00"}, {"note", QJsonValue()}}}));
        QVERIFY(headers);
        // An empty object must equal a default-built header, so a change to a member's default
        // changes what an absent key means.
        QCOMPARE(headers->at(0), SimpleInventoryHeader());
        // A date that does not read leaves only the date out; a line without a count reads 0.
        QCOMPARE(headers->at(1).date, std::nullopt);
        QCOMPARE(headers->at(1).items.size(), 1);
        QCOMPARE(headers->at(1).items.at(0).systemQty, 5.0);
        QCOMPARE(headers->at(1).items.at(0).countedQty, 0.0);
        QCOMPARE(headers->at(2).date, QDateTime(QDate(2025, 3, 5), QTime(14, 30)));
        QVERIFY(!headers->at(2).isFinalized);
    }

    // Null data counts as a valid answer with nothing in it: the list reader returns an empty list
    // and the permission reader a default object, where a failed parse would have no value to
    // dereference.
    void nullDataIsAnEmptyList()
    {
        QVERIFY(SimpleInventoryHeader::listFromResult(answerWith(QJsonValue::Null))->isEmpty());
        QCOMPARE(*SimpleInventoryMyPermission::fromResult(answerWith(QJsonValue::Null)),
                 SimpleInventoryMyPermission());
    }

    // The strict side of the readers: an absent or null key takes its default, but text in place
    // of a number fails the whole list, and the number 1 is not accepted as a boolean.
    void wrongTypeFailsTheList()
    {
        QVERIFY(!SimpleInventoryBalanceItem::listFromResult(
            answerWith(QJsonArray{QJsonObject{{"balance", "five"}}})));
        QVERIFY(!SimpleInventoryMyPermission::fromResult(answerWith(QJsonObject{{"isEnabled", 1}})));
    }

    // The new count's id may arrive as text or as a number, and both must end up as text. An empty
    // expected id marks the rows where reading has to fail.
    void countId_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("id");  // empty: not read
        QTest::newRow("text") << QJsonValue(u"c-9"_s) << u"c-9"_s;
        QTest::newRow("number") << QJsonValue(1042) << u"1042"_s;
        // 12345678901 is beyond a 32-bit integer and must come out in full digits, neither cut off
        // nor in exponent form.
        QTest::newRow("big number") << QJsonValue(12345678901.0) << u"12345678901"_s;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QString();
        QTest::newRow("object") << QJsonValue(QJsonObject{{"id", "c-1"}}) << QString();
    }

    void countId()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, id);
        const Parsed<QString> read = SimpleInventoryHeader::countIdFromResult(answerWith(data));
        // Success is compared with whether an id is expected, so the null and object rows pass
        // only when the reader reports a failure.
        QCOMPARE(read.ok(), !id.isEmpty());
        // The value is read only after a successful parse; the failing rows have none.
        if (read) {
            QCOMPARE(*read, id);
        }
    }

    // Rows hold calls that have not run yet. The expected body bytes fix key order and number
    // format, and listReadFirst() decides from method and path whether a row expects one request
    // or two.
    void requests_data()
    {
        QTest::addColumn<StockCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");

        addRow("balances", [] { return SimpleInventoryBalanceItem::request(u"b-1"_s); }, "GET",
               u"simpleInventory/balance"_s, "branchId=b-1");
        addRow("my rights", [] { return SimpleInventoryMyPermission::request(u"b-1"_s); }, "GET",
               u"simpleInventory/permission/mine"_s, "branchId=b-1");
        addRow("members", [] { return SimpleInventoryPermissionMember::requestMembers(u"b-1"_s); },
               "GET", u"simpleInventory/permission/members"_s, "branchId=b-1");
        // The member's name is not part of the request. Switching isEnabled off does not clear the
        // other rights: they are sent as true, just as the record holds them.
        addRow("set rights", [] {
            const SimpleInventoryPermissionMember member{u"bm-1"_s, u"Бат"_s, false, true, true, true, true, true};
            return SimpleInventoryPermissionMember::requestSet(member);
        }, "PUT", u"simpleInventory/permission"_s, "",
               R"({"branchMemberId":"bm-1","isEnabled":false,"canPurchase":true,"canLoss":true,)"
               R"("canMovement":true,"canCount":true,"canViewHistory":true})");
        addRow("purchases", [] { return SimpleInventoryHeader::requestPurchases(u"b-1"_s); }, "GET",
               u"simpleInventory/purchases"_s, "branchId=b-1");
        addRow("losses", [] { return SimpleInventoryHeader::requestLosses(u"b-1"_s); }, "GET",
               u"simpleInventory/losses"_s, "branchId=b-1");
        addRow("movements", [] { return SimpleInventoryHeader::requestMovements(u"b-1"_s); }, "GET",
               u"simpleInventory/movements"_s, "branchId=b-1");
        addRow("counts", [] { return SimpleInventoryHeader::requestCounts(u"b-1"_s); }, "GET",
               u"simpleInventory/counts"_s, "branchId=b-1");
        // No note is passed, yet the key is sent as an empty string.
        addRow("create purchase",
               [] { return SimpleInventoryHeader::requestPurchaseCreate(u"b-1"_s, twoLines()); }, "POST",
               u"simpleInventory/purchase"_s, "",
               R"({"branchId":"b-1","note":"","items":[{"productId":"p-2","qty":3.0,"price":0.0},)"
               R"({"productId":"p-1","qty":2.5,"price":1500.0}]})");
        // Takes the same lines as the purchase and expects the same body, price included; the path
        // alone tells the two documents apart.
        addRow("create loss", [] { return SimpleInventoryHeader::requestLossCreate(u"b-1"_s, twoLines()); },
               "POST", u"simpleInventory/loss"_s, "",
               R"({"branchId":"b-1","note":"","items":[{"productId":"p-2","qty":3.0,"price":0.0},)"
               R"({"productId":"p-1","qty":2.5,"price":1500.0}]})");
        // A movement names its two branches as fromBranchId and toBranchId in place of branchId.
        // The list read before it is for the source, b-1.
        addRow("create movement", [] {
            return SimpleInventoryHeader::requestMovementCreate(u"b-1"_s, u"b-2"_s, {{u"p-1"_s, 1, 0}});
        }, "POST", u"simpleInventory/movement"_s, "",
               R"({"fromBranchId":"b-1","toBranchId":"b-2","note":"","items":[{"productId":"p-1","qty":1.0,"price":0.0}]})");
        // An update identifies the document by id and sends no branch; its lines have the same
        // form as in a create.
        addRow("update purchase", [] {
            return SimpleInventoryHeader::requestPurchaseUpdate(u"pu-1"_s, u"шинэ"_s, {{u"p-1"_s, 2, 1500}});
        }, "PUT", u"simpleInventory/purchase"_s, "",
               R"({"id":"pu-1","note":"шинэ","items":[{"productId":"p-1","qty":2.0,"price":1500.0}]})");
        // The note is a null QString here and an empty literal in the movement row below; both
        // must be written as "".
        addRow("update loss",
               [] { return SimpleInventoryHeader::requestLossUpdate(u"lo-1"_s, QString(), {{u"p-1"_s, 1, 0}}); },
               "PUT", u"simpleInventory/loss"_s, "",
               R"({"id":"lo-1","note":"","items":[{"productId":"p-1","qty":1.0,"price":0.0}]})");
        addRow("update movement",
               [] { return SimpleInventoryHeader::requestMovementUpdate(u"mv-1"_s, u""_s, {{u"p-1"_s, 4, 0}}); },
               "PUT", u"simpleInventory/movement"_s, "",
               R"({"id":"mv-1","note":"","items":[{"productId":"p-1","qty":4.0,"price":0.0}]})");
        addRow("delete purchase", [] { return SimpleInventoryHeader::requestPurchaseDelete(u"pu-1"_s); },
               "DELETE", u"simpleInventory/purchase"_s, "id=pu-1");
        addRow("delete loss", [] { return SimpleInventoryHeader::requestLossDelete(u"lo-1"_s); }, "DELETE",
               u"simpleInventory/loss"_s, "id=lo-1");
        addRow("delete movement", [] { return SimpleInventoryHeader::requestMovementDelete(u"mv-1"_s); },
               "DELETE", u"simpleInventory/movement"_s, "id=mv-1");
        addRow("delete count", [] { return SimpleInventoryHeader::requestCountDelete(u"c-1"_s); }, "DELETE",
               u"simpleInventory/count"_s, "id=c-1");
        // A count is created from product ids alone, without quantities, and keeps them in the
        // order given.
        addRow("create count", [] {
            return SimpleInventoryHeader::requestCountCreate(u"b-1"_s, {u"p-2"_s, u"p-1"_s});
        }, "POST", u"simpleInventory/count"_s, "", R"({"branchId":"b-1","note":"","productIds":["p-2","p-1"]})");
        // The id is that of a line in the count, not of the count. The quantity goes in the query
        // with a decimal part, so 12 becomes 12.0.
        addRow("count 12 pieces", [] { return SimpleInventoryHeader::requestCountItemUpdate(u"l-1"_s, 12); },
               "PUT", u"simpleInventory/count/item"_s, "id=l-1&countedQty=12.0");
        addRow("count 2.5", [] { return SimpleInventoryHeader::requestCountItemUpdate(u"l-1"_s, 2.5); }, "PUT",
               u"simpleInventory/count/item"_s, "id=l-1&countedQty=2.5");
        // Finishing takes the id of the count itself, unlike the line updates above.
        addRow("finish count", [] { return SimpleInventoryHeader::requestCountFinalize(u"c-1"_s); }, "PUT",
               u"simpleInventory/count/finalize"_s, "id=c-1");
    }

    void requests()
    {
        QFETCH(StockCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);

        const QString list = listReadFirst(method, path);
        if (list.isEmpty()) {
            // The simple case: one reply registered, one request expected. The early return keeps
            // these rows away from the checks for two requests.
            world.office.on(method, path, FakeResponse::envelope());
            const MyResult result = QCoro::waitFor(call());
            QVERIFY2(result.status, qPrintable(result.messageWS()));
            kelmtest::verifyOnlyRequest(world.office, method, path, query, body);
            return;
        }
        // Both replies must be registered before the call, since the create awaits the list and
        // then posts within one task. The empty array means that the branch has no earlier
        // documents.
        world.office.on("GET", list, FakeResponse::envelope(QJsonArray()));
        world.office.on(method, path, FakeResponse::envelope());
        const MyResult result = QCoro::waitFor(call());
        QVERIFY2(result.status, qPrintable(result.messageWS()));
        const QList<kelmtest::RecordedRequest> sent = world.office.requests();
        // Checked first because first() and last() need a non-empty list, and because a third
        // request, such as a repeated POST, would otherwise go unnoticed.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.first().method, QByteArray("GET"));
        QCOMPARE(sent.first().path, list);
        // The branch is fixed, so a create row added to the table has to use b-1, as the source
        // branch in the case of a movement.
        QCOMPARE(sent.first().query, QByteArray("branchId=b-1"));
        QCOMPARE(sent.last().method, method);
        QCOMPARE(sent.last().path, path);
        QCOMPARE(sent.last().query, query);
        QCOMPARE(sent.last().body, body);
    }

    // A failure envelope and a closed connection come back as failures with a message.
    void failuresComeBack()
    {
        // The list read has to succeed so that the failure under test comes from the POST and not
        // from the step before it.
        world.office.on("GET", u"simpleInventory/losses"_s, FakeResponse::envelope(QJsonArray()));
        world.office.on("POST", u"simpleInventory/loss"_s, FakeResponse::error(u"Эрхгүй"_s));
        MyResult result = QCoro::waitFor(SimpleInventoryHeader::requestLossCreate(u"b-1"_s, twoLines()));
        QVERIFY(!result.status);
        QCOMPARE(result.messageWS(), u"Эрхгүй"_s);
        // init() does not run between the two halves, so the earlier GET and POST are still
        // recorded here.
        world.office.on("PUT", u"simpleInventory/count/finalize"_s, FakeResponse::hangUp());
        result = QCoro::waitFor(SimpleInventoryHeader::requestCountFinalize(u"c-1"_s));
        QVERIFY(!result.status);
        // Filtering by verb and path leaves those earlier requests out. A count of 1 shows that
        // the finalize was sent and not repeated after the connection closed.
        QCOMPARE(world.office.requests("PUT", u"simpleInventory/count/finalize"_s).size(), 1);
    }
};

KELM_TEST(TestSimpleInventoryRecords)
#include "tst_simpleInventoryRecords.moc"
