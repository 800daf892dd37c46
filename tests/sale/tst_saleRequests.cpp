// Every request of the sale, payment, wallet, bank and gift-card records against the fake back
// office: the verb, path, query and body that reach it, and a created sale read back.

#include "core/config.h"
#include "core/utils.h"
#include "models/apiRequest.h"
#include "models/bank.h"
#include "models/digipay.h"
#include "models/ebarimtRegiserCheck.h"
#include "models/giftcard.h"
#include "models/hipay.h"
#include "models/memberSale.h"
#include "models/qpay.h"
#include "models/socialpay.h"
#include "models/toki.h"
#include "models/walletModel.h"
#include "saleSamples.h"
#include "support/fakeBackOffice.h"
#include "support/onlyRequest.h"
#include "support/loopbackConfig.h"
#include "support/testRegistry.h"

#include <QJsonDocument>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

using Call = std::function<QCoro::Task<MyResult>()>;
// A row stores its request as a value of this type, so the column type has to be known to Qt's
// meta-type system. Wrapping a request in a function also delays it: building the table sends
// nothing, and the request goes out when requests() invokes the fetched value. The lambdas capture
// by value because the function that built the table has returned by then.
Q_DECLARE_METATYPE(Call)

namespace {

// Gives two JSON values a comparable text form, so a failed comparison prints both bodies.
// QJsonObject keeps its keys sorted, so the text does not depend on the order in which fields were
// inserted. Meant for arrays and objects: any other defined value goes through toObject() and
// comes out as "{}".
QString jsonText(const QJsonValue &value)
{
    // toObject() would turn an undefined value into an empty object, so without this return a
    // missing key would read the same as "{}".
    if (value.isUndefined()) {
        return QString();
    }
    const QJsonDocument document
        = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

// Starts a line without a discount: both prices are equal and the ids, set fields and toTake keep
// their defaults. The item name is filled in although the expected bodies have no such key, so a
// name that leaked into a request would show up as a difference.
MemberSaleItem saleLine(const QString &productId, double price, double qty)
{
    MemberSaleItem line;
    line.productId = productId;
    line.itemName = u"name of "_s + productId;
    line.price = price;
    line.discountedPrice = price;
    line.qty = qty;
    return line;
}

// A cart as the ordering screen builds it: a plain line, and a set of a product with one
// option in a sub-set.
QList<MemberSaleItem> handBuiltLines()
{
    // The discount is written out by hand because saleLine() makes both prices equal: 10 percent
    // of 1500 is 150, which leaves 1350. Nothing here calculates it, so the two fields must be
    // changed together.
    MemberSaleItem plain = saleLine(u"product-1"_s, 1500.0, 2.0);
    plain.discountPercent = 10.0;
    plain.discountedPrice = 1350.0;
    // The root's id is what the option names as its parentId, and both carry the same setId; the
    // option alone has a subSetId. The root's id is not part of the expected body, so the link
    // reaches the back office through the option's parentId.
    MemberSaleItem root = saleLine(u"product-2"_s, 8000.0, 1.0);
    root.id = u"row-1"_s;
    root.setId = u"set-1"_s;
    root.toTake = true;
    MemberSaleItem option = saleLine(u"product-3"_s, 500.0, 2.0);
    option.parentId = u"row-1"_s;
    option.setId = u"set-1"_s;
    option.subSetId = u"sub-1"_s;
    option.toTake = true;
    return {plain, root, option};
}

// The wire form of handBuiltLines(), line for line and in the same order. Several tests compare
// against it, so a change to one of the two functions needs the matching change in the other.
QJsonArray handBuiltLineBodies()
{
    // An id that is not set is still sent, as an explicit null. A missing key and a null are
    // different to QJsonObject's comparison, so leaving the key out of a request would fail.
    const QJsonValue null(QJsonValue::Null);
    return {QJsonObject{{"productId", "product-1"},
                        {"price", 1500.0},
                        {"discountPercent", 10.0},
                        {"discountedPrice", 1350.0},
                        {"qty", 2.0},
                        {"toTake", false},
                        {"parentId", null},
                        {"setId", null},
                        {"subSetId", null}},
            QJsonObject{{"productId", "product-2"},
                        {"price", 8000.0},
                        {"discountPercent", 0.0},
                        {"discountedPrice", 8000.0},
                        {"qty", 1.0},
                        {"toTake", true},
                        {"parentId", null},
                        {"setId", "set-1"},
                        {"subSetId", null}},
            QJsonObject{{"productId", "product-3"},
                        {"price", 500.0},
                        {"discountPercent", 0.0},
                        {"discountedPrice", 500.0},
                        {"qty", 2.0},
                        {"toTake", true},
                        {"parentId", "row-1"},
                        {"setId", "set-1"},
                        {"subSetId", "sub-1"}}};
}

// Leaves some fields unset on purpose, to show how the body writes them: the missing customer
// number becomes 0, while the missing table number and company fields become null. The sale has no
// id yet, and that goes out as an empty string.
MemberSale newSale()
{
    MemberSale sale;
    sale.branchId = u"branch-1"_s;
    sale.orderType = OrderType::pickup;
    // A duration since midnight, not a clock time with a date; 12 hours plus 40 minutes is written
    // as "12:40:00".
    sale.arrivalTime = std::chrono::hours(12) + std::chrono::minutes(40);
    sale.customerNo = std::nullopt;
    sale.items = handBuiltLines();
    return sale;
}

// The promo code is set so that the status change row can show it is left out: the expected body
// holds just the id and the status of a card.
Giftcard card(const QString &id)
{
    Giftcard giftcard;
    giftcard.id = id;
    giftcard.promoCode = u"code of "_s + id;
    return giftcard;
}

GiftCardGroup newGroup()
{
    GiftCardGroup group;
    group.masterId = u"master-1"_s;
    // Local time with milliseconds, expected as "2024-05-01 09:30:05.120": a blank between date
    // and time, and no zone suffix.
    group.date = QDateTime(QDate(2024, 5, 1), QTime(9, 30, 5, 120));
    // The same format in UTC: the text gains a trailing Z, and the milliseconds are written even
    // when they are zero, as in "23:59:59.000Z".
    group.endDate = QDateTime(QDate(2024, 6, 30), QTime(23, 59, 59), Qt::UTC);
    group.amount = 50000.0;
    group.qty = 10;
    group.note = u"Хавар"_s;
    // The two branches differ in their third value, "B" against an empty string, yet their
    // expected objects have the same two keys, groupId and branchId. That third value is therefore
    // not sent.
    group.branches = {{QString(), u"branch-1"_s, QString()}, {QString(), u"branch-2"_s, u"B"_s}};
    return group;
}

}  // namespace

// One fake back office serves the whole class, and the installed configuration points the request
// functions at it. The tests come in two kinds: some send a request and inspect what the office
// recorded or answered, others check the text builders directly without any traffic. The recorded
// requests and the registered answers are shared state, which is why they are cleared between
// tests.
class TestSaleRequests : public QObject {
    Q_OBJECT

    FakeBackOffice office;
    // Read while the test object is constructed, before initTestCase() installs the test
    // configuration. The configuration is global to the process, so cleanupTestCase() has to put
    // this copy back for whatever runs afterwards.
    Config saved = Config::current();

private Q_SLOTS:
    void initTestCase()
    {
        // The office is started first, and a failure ends the function here, so a configuration
        // that points at an office that is not running is never installed.
        QVERIFY(office.start());
        Config::install(kelmtest::peerConfig({.office = &office}));
    }

    // Qt Test calls this before each test function and, in a data-driven test, before each row.
    // Without the reset, requests from an earlier row would still be on record when a test expects
    // to find one request, or reads the first one.
    void init() { office.reset(); }

    void cleanupTestCase() { Config::install(saved); }

    // Values are streamed in the order of the columns, and their types must match. A bare string
    // literal is stored as a QString, which suits the path; the verb and the query are QByteArray
    // columns and need the explicit wrapper. The query is given in its encoded form, exactly as it
    // should arrive.
    void requests_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QJsonValue>("body");  // undefined: no body

        const QJsonValue none;
        const QString sale = u"5f0c-77ab"_s;

        QTest::newRow("create") << Call([] { return MemberSale::requestCreate(newSale()); })
                                << QByteArray("POST") << "member/sale/create" << QByteArray()
                                << QJsonValue(QJsonObject{{"id", ""},
                                                          {"branchId", "branch-1"},
                                                          {"customerNo", 0},
                                                          {"tableNo", QJsonValue::Null},
                                                          {"orderType", 3},
                                                          {"arrivalTime", "12:40:00"},
                                                          {"posApiBillType", 1},
                                                          {"posApiCustomerNo", QJsonValue::Null},
                                                          {"posApiCustomerName", QJsonValue::Null},
                                                          {"items", handBuiltLineBodies()}});
        // The body is the bare array of lines, without an enclosing object; the sale they belong
        // to is named in the query.
        QTest::newRow("add lines")
            << Call([=] { return MemberSale::requestAddSaleItems(sale, handBuiltLines()); })
            << QByteArray("POST") << "member/sale/add/items" << QByteArray("saleId=5f0c-77ab")
            << QJsonValue(handBuiltLineBodies());
        QTest::newRow("get") << Call([=] { return MemberSale::requestGet(sale); })
                             << QByteArray("GET") << "member/sale/get" << QByteArray("id=5f0c-77ab")
                             << none;
        // The price is what is left after a partial payment: 15000 - 2500 = 12500. The subtraction
        // is done by the caller, and toMapPay() gets the result.
        QTest::newRow("pay the remaining 12500") << Call([=] {
            return MemberSale::requestPay(
                MemberSale::toMapPay(sale, u"branch-1"_s, 12, 15000.0 - 2500.0));
        }) << QByteArray("POST") << "member/sale/pay"
                                                 << QByteArray()
                                                 << QJsonValue(QJsonObject{{"memberSaleId", sale},
                                                                           {"branchId", "branch-1"},
                                                                           {"price", 12500.0},
                                                                           {"paymentType", 12}});
        // The code holds a blank and a slash to exercise the encoding: "99 11/22" must arrive as
        // "99+11%2F22".
        QTest::newRow("employee code")
            << Call([=] { return MemberSale::requestUseEmployeeCode(sale, u"99 11/22"_s); })
            << QByteArray("GET") << "member/sale/employee/code/use"
            << QByteArray("saleId=5f0c-77ab&code=99+11%2F22") << none;
        QTest::newRow("cancel") << Call([=] { return MemberSale::requestCancel(sale); })
                                << QByteArray("GET") << "member/sale/cancel"
                                << QByteArray("id=5f0c-77ab") << none;
        // The arguments are split: the sales to merge go in the body, the table number goes in the
        // query, where "A 1" becomes "A+1".
        QTest::newRow("combine") << Call([] {
            return MemberSale::requestCombine({u"s-1"_s, u"s-2"_s}, u"A 1"_s);
        }) << QByteArray("POST") << "member/sale/combine"
                                 << QByteArray("tableNo=A+1")
                                 << QJsonValue(QJsonObject{{"saleIds", QJsonArray{"s-1", "s-2"}}});
        // A POST whose arguments all travel in the query. The sale is called saleId here but id in
        // the next row, so the two table requests cannot share one parameter list.
        QTest::newRow("table change without a body")
            << Call([=] { return MemberSale::requestTableChange(sale, u"12"_s); })
            << QByteArray("POST") << "member/sale/tableChange"
            << QByteArray("saleId=5f0c-77ab&tableNo=12") << none;
        // The ampersand in the table number must be escaped as %26; left as it is, it would end
        // the value at 7 and start another parameter.
        QTest::newRow("table number by GET")
            << Call([=] { return MemberSale::requestUpdateTableNo(sale, u"7&8"_s); })
            << QByteArray("GET") << "member/sale/update/tableNo"
            << QByteArray("id=5f0c-77ab&tableNo=7%268") << none;
        // The last argument is left to its default. The key is still expected in the body, with an
        // empty string rather than null.
        QTest::newRow("e-receipt update without a code")
            << Call([=] {
                   return MemberSale::requestUpdateEbarimtInfo(sale, 2, u"Компани"_s, u"1234567"_s);
               })
            << QByteArray("PUT") << "member/sale/update/ebarimt/info" << QByteArray()
            << QJsonValue(QJsonObject{{"id", sale},
                                      {"type", 2},
                                      {"name", "Компани"},
                                      {"no", "1234567"},
                                      {"code", ""}});
        QTest::newRow("e-receipt update of an invoice")
            << Call([=] {
                   return MemberSale::requestUpdateEbarimtInfo(sale, 5, u"Компани"_s, u"1234567"_s,
                                                               u"5001234567"_s);
               })
            << QByteArray("PUT") << "member/sale/update/ebarimt/info" << QByteArray()
            << QJsonValue(QJsonObject{{"id", sale},
                                      {"type", 5},
                                      {"name", "Компани"},
                                      {"no", "1234567"},
                                      {"code", "5001234567"}});
        QTest::newRow("e-receipt again")
            << Call([=] { return MemberSale::requestEbarimtTakeAgain(sale); }) << QByteArray("GET")
            << "member/sale/ebarimt/take/again" << QByteArray("saleId=5f0c-77ab") << none;
        // The arguments are not in the order of the query: after the branch come count 20, date 3,
        // page 2, status 5 and type 4. The five numbers all differ, so two swapped parameters
        // cannot go unnoticed. The search text is trimmed before it is encoded, which leaves three
        // Cyrillic letters of two UTF-8 bytes each.
        QTest::newRow("sales page")
            << Call([] {
                   return MemberSalesPaging::request(u"branch-1"_s, 20, 3, 2, 5, 4, u"  Бат  "_s);
               })
            << QByteArray("GET") << "member/sales/paging"
            << QByteArray("page=2&count=20&date=3&status=5&type=4&branchId=branch-1"
                          "&search=%D0%91%D0%B0%D1%82")
            << none;
        // The quantity comes from the argument, 1, and not from the line, which holds 2. The line
        // supplies its own id as saleItemId and its memberSaleId as saleId. With no branch given,
        // the branchId key is left out instead of being null.
        QTest::newRow("line return without a branch")
            << Call([] {
                   MemberSaleItem line = saleLine(u"product-1"_s, 1500.0, 2.0);
                   line.id = u"line-1"_s;
                   line.memberSaleId = u"sale-1"_s;
                   return MemberSaleItem::requestReturn(line, 1, std::nullopt, u"буруу"_s);
               })
            << QByteArray("POST") << "member/sale/item/return" << QByteArray()
            << QJsonValue(QJsonObject{
                   {"saleId", "sale-1"}, {"saleItemId", "line-1"}, {"qty", 1}, {"note", "буруу"}});
        // An empty branch is treated like a missing one and gets no key, but an empty note is
        // still sent as "".
        QTest::newRow("line return with an empty branch")
            << Call([] {
                   MemberSaleItem line;
                   line.id = u"line-1"_s;
                   line.memberSaleId = u"sale-1"_s;
                   return MemberSaleItem::requestReturn(line, 2, QString(), QString());
               })
            << QByteArray("POST") << "member/sale/item/return" << QByteArray()
            << QJsonValue(QJsonObject{
                   {"saleId", "sale-1"}, {"saleItemId", "line-1"}, {"qty", 2}, {"note", ""}});
        QTest::newRow("line return for a branch")
            << Call([] {
                   MemberSaleItem line;
                   line.id = u"line-1"_s;
                   line.memberSaleId = u"sale-1"_s;
                   return MemberSaleItem::requestReturn(line, 1, u"branch-1"_s, u"n"_s);
               })
            << QByteArray("POST") << "member/sale/item/return" << QByteArray()
            << QJsonValue(QJsonObject{{"saleId", "sale-1"},
                                      {"saleItemId", "line-1"},
                                      {"qty", 1},
                                      {"note", "n"},
                                      {"branchId", "branch-1"}});
        // Serves both as the argument and as the expected items of the two bulk rows, so the list
        // has to pass through the request unchanged.
        const QJsonArray returned{QJsonObject{{"saleItemId", "line-1"}, {"qty", 1}, {"note", "n"}},
                                  QJsonObject{{"saleItemId", "line-2"}, {"qty", 1}, {"note", "n"}}};
        QTest::newRow("bulk return") << Call([=] {
            return MemberSaleItem::requestReturnBulk(u"sale-1"_s, u"n"_s, OrderedJson(returned), u"branch-1"_s);
        }) << QByteArray("POST") << "member/sale/item/return/bulk"
                                     << QByteArray()
                                     << QJsonValue(QJsonObject{{"saleId", "sale-1"},
                                                               {"note", "n"},
                                                               {"items", returned},
                                                               {"branchId", "branch-1"}});
        QTest::newRow("bulk return without a branch")
            << Call([=] {
                   return MemberSaleItem::requestReturnBulk(u"sale-1"_s, u"n"_s, OrderedJson(returned),
                                                            std::nullopt);
               })
            << QByteArray("POST") << "member/sale/item/return/bulk" << QByteArray()
            << QJsonValue(QJsonObject{{"saleId", "sale-1"}, {"note", "n"}, {"items", returned}});
        // Two ids of the same type in a fixed order: the payment comes first and is sent as id,
        // the sale follows as saleId.
        QTest::newRow("payment return")
            << Call([=] { return MemberSalePayment::requestReturn(u"payment-1"_s, sale); })
            << QByteArray("GET") << "member/sale/payment/return"
            << QByteArray("id=payment-1&saleId=5f0c-77ab") << none;

        // The invoice rows between them use amounts of different shapes. A whole number keeps one
        // decimal, so 12500 is sent as "12500.0".
        QTest::newRow("QPay invoice")
            << Call([=] { return Qpay::requestCreate(sale, 12500.0); }) << QByteArray("GET")
            << "qpay/invoice/create/membersale"
            << QByteArray("memberSaleId=5f0c-77ab&amount=12500.0") << none;
        // The sum is not exactly 0.3 in binary floating point. The text must carry all the digits
        // needed to read the same double back, not a rounded 0.30.
        QTest::newRow("SocialPay invoice")
            << Call([=] { return SocialPay::requestCreate(sale, 0.1 + 0.2); }) << QByteArray("GET")
            << "socialpay/invoice/create/membersale"
            << QByteArray("memberSaleId=5f0c-77ab&amount=0.30000000000000004") << none;
        QTest::newRow("Toki invoice")
            << Call([=] { return TokiInvoice::requestCreate(sale, 1234.5); }) << QByteArray("POST")
            << "toki/invoice" << QByteArray("memberSaleId=5f0c-77ab&amount=1234.5") << none;
        // A million must be written out in full; a general number format could shorten it to
        // 1e+06.
        QTest::newRow("HiPay invoice")
            << Call([=] { return HipayInvoice::requestCreate(sale, 1e6); }) << QByteArray("POST")
            << "hipay/invoice" << QByteArray("memberSaleId=5f0c-77ab&amount=1000000.0") << none;
        QTest::newRow("DigiPay invoice")
            << Call([=] { return DigipayInvoice::requestCreate(sale, 99.99); }) << QByteArray("GET")
            << "digipay/invoice/create/membersale"
            << QByteArray("memberSaleId=5f0c-77ab&amount=99.99") << none;
        QTest::newRow("wallet history")
            << Call([] { return WalletModel::request(); }) << QByteArray("GET")
            << "member/wallet/history" << QByteArray() << none;

        // Each of the two Cyrillic letters takes two escaped bytes, and the digits follow without
        // a separator: in "%D0%9112345" the escape ends after 91 and the number 12345 begins.
        QTest::newRow("register lookup")
            << Call([] { return EbarimtRegiserCheck::request(u"АБ12345"_s); }) << QByteArray("GET")
            << "merchant/info" << QByteArray("regno=%D0%90%D0%9112345") << none;
        QTest::newRow("banks") << Call([] { return Bank::requestItems(); }) << QByteArray("GET")
                               << "banks" << QByteArray() << none;
        // The bank code is handled as text, which keeps its leading zero; the blank inside the
        // account number is sent as a plus sign.
        QTest::newRow("account holder")
            << Call([] { return Bank::requestAccountName(u"5001 234"_s, u"050000"_s); })
            << QByteArray("GET") << "account/name" << QByteArray("account=5001+234&bankCode=050000")
            << none;
        QTest::newRow("bank accounts")
            << Call([] { return BankAccount::requestItems(u"master-1"_s); }) << QByteArray("GET")
            << "bank/accounts" << QByteArray("masterId=master-1") << none;

        QTest::newRow("gift-card groups")
            << Call([] { return GiftCardGroup::request(u"master-1"_s); }) << QByteArray("GET")
            << "giftcard/group" << QByteArray("masterId=master-1") << none;
        QTest::newRow("gift-card group create")
            << Call([] { return GiftCardGroup::requestCreate(newGroup()); }) << QByteArray("POST")
            << "giftcard/group" << QByteArray()
            << QJsonValue(QJsonObject{
                   {"masterId", "master-1"},
                   {"date", "2024-05-01 09:30:05.120"},
                   {"endDate", "2024-06-30 23:59:59.000Z"},
                   {"qty", 10},
                   {"amount", 50000.0},
                   {"note", "Хавар"},
                   {"branches",
                    QJsonArray{QJsonObject{{"groupId", ""}, {"branchId", "branch-1"}},
                               QJsonObject{{"groupId", ""}, {"branchId", "branch-2"}}}}});
        // Shares its path with the list and create rows, so the verb alone tells the three apart.
        // The group to delete is named in the query, not in a body.
        QTest::newRow("gift-card group delete")
            << Call([] { return GiftCardGroup::requestDelete(u"group-1"_s); })
            << QByteArray("DELETE") << "giftcard/group" << QByteArray("id=group-1") << none;
        QTest::newRow("gift cards of a group")
            << Call([] { return Giftcard::request(u"group-1"_s); }) << QByteArray("GET")
            << "giftcard/group/item" << QByteArray("id=group-1") << none;
        // One status value is applied to the whole list: three cards and the number 2 give an
        // array of three objects, in the order of the cards.
        QTest::newRow("gift-card status change") << Call([] {
            return Giftcard::requestUpdate({card(u"c-1"_s), card(u"c-2"_s), card(u"c-3"_s)}, 2);
        }) << QByteArray("PUT") << "giftcards" << QByteArray()
                                                 << QJsonValue(QJsonArray{
                                                        QJsonObject{{"id", "c-1"}, {"status", 2}},
                                                        QJsonObject{{"id", "c-2"}, {"status", 2}},
                                                        QJsonObject{{"id", "c-3"}, {"status", 2}}});
        // A plus sign in a code has to be escaped as %2B, because a plain one in a query stands
        // for a blank. The qr parameter is present even though it has no value.
        QTest::newRow("gift card use")
            << Call([=] { return Giftcard::requestUse(u"AB12+C"_s, sale); }) << QByteArray("GET")
            << "member/sale/giftcard/use"
            << QByteArray("promoCode=AB12%2BC&memberSaleId=5f0c-77ab&qr=") << none;
    }

    // Runs one row: it registers a successful answer, sends the request, and then compares what
    // the office recorded with the row's columns. The body of the answer does not matter here,
    // since just the status of the result is looked at.
    void requests()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QJsonValue, body);

        // A payment, a round or a return is told on its sale as read just before it goes.
        office.on("GET", u"member/sale/get"_s, FakeResponse::envelope());
        // Registered for the verb and path the row expects, so the answer is set up under the same
        // pair that is verified below.
        office.on(method, path, FakeResponse::envelope());
        // waitFor() runs an event loop until the task finishes, which lets the asynchronous
        // request complete inside an ordinary test function.
        const MyResult result = QCoro::waitFor(call());
        QVERIFY2(result.status, qPrintable(result.messageWS()));

        // Reads of the sale that accompany a request are taken out of the record first, so a row
        // describes its own request and nothing else.
        kelmtest::verifyOnlyJsonRequest(kelmtest::withoutSaleReads(office, path), method, path, query, body);
    }

    // Follows a sale through both directions: its lines are serialised and recorded, the office
    // builds an answer from them, the answer is parsed, and the parsed lines are serialised again.
    // A field that is written but read back wrongly shows up in the last comparison, even if the
    // create body was right.
    void createdSaleRoundTrips()
    {
        // The back office answers with the sale it made of the lines it was sent.
        office.on("POST", u"member/sale/create"_s, [](const RecordedRequest &request) {
            QJsonObject sale = saleSamples::sale();
            QJsonArray lines;
            for (const QJsonValue &sent : request.json()[u"items"_s].toArray()) {
                // Starts from a complete sample line, because a sent line lacks some of the fields
                // a stored one has.
                QJsonObject line = saleSamples::line();
                const QJsonObject fields = sent.toObject();
                // Lays the sent fields over the sample. insert() replaces an existing key, so a
                // sent null also overrides the sample's value, and an unset parentId or setId
                // stays unset.
                for (auto field = fields.begin(); field != fields.end(); ++field) {
                    line.insert(field.key(), field.value());
                }
                lines.append(line);
            }
            sale.insert(u"items"_s, lines);
            // The table number is echoed as well. The new sale has none, so this puts a null in
            // place of whatever the sample holds, and the parsed sale must then have no table.
            sale.insert(u"tableNo"_s, request.json()[u"tableNo"_s]);
            return FakeResponse::envelope(sale);
        });

        const MemberSale sent = newSale();
        const MyResult result = QCoro::waitFor(MemberSale::requestCreate(sent));
        QVERIFY2(result.status, qPrintable(result.messageWS()));
        QCOMPARE(jsonText(office.requests().first().json()[u"items"_s]),
                 jsonText(handBuiltLineBodies()));

        // The result has two layers: the outer one fails when the data cannot be parsed, the inner
        // one is empty when there is no sale in it. Both must hold a value before the double
        // dereference below.
        const Parsed<std::optional<MemberSale>> created = dataToMemberSale(result);
        // The message has to tell the two cases apart, because error() may be asked for only when
        // the outer layer holds no value.
        QVERIFY2(created && *created,
                 qPrintable(created ? u"no sale"_s : created.error().message()));
        const MemberSale &sale = **created;
        // The id comes from the sample sale, not from the request, which sent an empty one.
        QCOMPARE(sale.id, u"sale-1");
        QVERIFY(!sale.tableNo);
        // A failed QCOMPARE leaves the function, so a difference in length stops here and the loop
        // below cannot index past the end of either list.
        QCOMPARE(sale.items.size(), sent.items.size());
        for (qsizetype i = 0; i < sent.items.size(); ++i) {
            QCOMPARE(sale.items[i].productId, sent.items[i].productId);
            QCOMPARE(sale.items[i].qty, sent.items[i].qty);
            QCOMPARE(sale.items[i].parentId, sent.items[i].parentId);
            QCOMPARE(sale.items[i].setId, sent.items[i].setId);
            QCOMPARE(sale.items[i].subSetId, sent.items[i].subSetId);
        }
        // What the server made is what this device sends when it adds to the sale.
        QCOMPARE(MemberSale::toMapItems(sale.items).toJsonValue(), QJsonValue(handBuiltLineBodies()));
    }

    // Optional arguments are written as marker values because the columns hold plain types;
    // createBody() turns them back into empty optionals. The expected texts list their keys
    // alphabetically, as jsonText() produces them.
    void createBody_data()
    {
        QTest::addColumn<QString>("table");  // "none": no table number
        QTest::addColumn<int>("customer");  // -1: no customer number
        QTest::addColumn<QString>("customerNo");
        QTest::addColumn<QString>("expected");  // the body without its lines

        // Shows the defaults of a sale with just a branch: order type 1, bill type 1 and an
        // arrival time of midnight.
        QTest::newRow("nothing chosen")
            << "none" << -1 << "none"
            << "{\"arrivalTime\":\"00:00:00\",\"branchId\":\"branch-1\",\"customerNo\":0,"
               "\"id\":\"\",\"orderType\":1,\"posApiBillType\":1,\"posApiCustomerName\":null,"
               "\"posApiCustomerNo\":null,\"tableNo\":null}";
        QTest::newRow("table, pager and company")
            << "A 7" << 42 << "1234567"
            << "{\"arrivalTime\":\"00:00:00\",\"branchId\":\"branch-1\",\"customerNo\":42,"
               "\"id\":\"\",\"orderType\":1,\"posApiBillType\":1,\"posApiCustomerName\":null,"
               "\"posApiCustomerNo\":\"1234567\",\"tableNo\":\"A 7\"}";
        // An empty text is kept apart from a missing one: "" is sent as "", not as null. The
        // customer number does not keep that difference, as 0 gives the same body as no number in
        // the first row.
        QTest::newRow("empty table text is sent as it is")
            << "" << 0 << ""
            << "{\"arrivalTime\":\"00:00:00\",\"branchId\":\"branch-1\",\"customerNo\":0,"
               "\"id\":\"\",\"orderType\":1,\"posApiBillType\":1,\"posApiCustomerName\":null,"
               "\"posApiCustomerNo\":\"\",\"tableNo\":\"\"}";
    }

    // Checks the body builder directly, without sending anything.
    void createBody()
    {
        QFETCH(QString, table);
        QFETCH(int, customer);
        QFETCH(QString, customerNo);
        QFETCH(QString, expected);

        MemberSale sale;
        sale.branchId = u"branch-1"_s;
        sale.tableNo = table == u"none" ? std::nullopt : std::optional<QString>(table);
        sale.customerNo = customer < 0 ? std::nullopt : std::optional<int>(customer);
        sale.posApiCustomerNo
            = customerNo == u"none" ? std::nullopt : std::optional<QString>(customerNo);
        QJsonObject body = sale.toMap().toJsonValue().toObject();
        // take() removes the lines so that the remaining text can be compared, and at the same
        // time checks them: a sale without lines must send an empty array. A missing key would
        // give an undefined value and fail.
        QCOMPARE(body.take(u"items"_s), QJsonValue(QJsonArray()));
        QCOMPARE(jsonText(body), expected);
    }

    void pagingQuery_data()
    {
        QTest::addColumn<QString>("branchId");  // "none": not given
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("expected");

        // The part that is the same in all rows. It matches the numbers fixed in pagingQuery(), so
        // the two must be changed together.
        const QString head = u"page=1&count=10&date=1&status=0&type=0"_s;
        // A search of blanks alone is empty once trimmed, and its parameter is then left out
        // altogether.
        QTest::newRow("no branch, blank search") << "none"
                                                 << "  " << head;
        QTest::newRow("empty branch, empty search") << ""
                                                    << "" << head;
        QTest::newRow("branch") << "b-1"
                                << "" << head + u"&branchId=b-1"_s;
        // Just the outer blanks are trimmed; the one between the words is kept and becomes a plus
        // sign.
        QTest::newRow("two words padded with blanks")
            << "none"
            << "  Бат Болд " << head + u"&search=%D0%91%D0%B0%D1%82+%D0%91%D0%BE%D0%BB%D0%B4"_s;
        // The ampersand and the equals sign are escaped as %26 and %3D, so that the text "a&b=c"
        // stays one value and cannot add a parameter b.
        QTest::newRow("search with query characters")
            << "b 1"
            << "a&b=c" << head + u"&branchId=b+1&search=a%26b%3Dc"_s;
    }

    void pagingQuery()
    {
        QFETCH(QString, branchId);
        QFETCH(QString, search);
        QFETCH(QString, expected);

        // Keeps "not given" and "given but empty" as separate inputs; the first two rows then show
        // that both lead to a query without a branchId.
        const std::optional<QString> branch
            = branchId == u"none" ? std::nullopt : std::optional<QString>(branchId);
        QCOMPARE(MemberSalesPaging::query(branch, 10, 1, 1, 0, 0, search), expected);
    }

    // Covers the number format that the invoice queries rely on: at least one decimal, no exponent
    // for a million, and as many digits as the value needs.
    void amount_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("whole") << 12500.0 << "12500.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("fraction") << 1234.5 << "1234.5";
        QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("million") << 1e6 << "1000000.0";
    }

    void amount()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);

        QCOMPARE(apiRequest::amount(value), expected);
        // QCOMPARE allows a small relative difference between doubles, so this confirms that the
        // text reads back as a number, while the text comparison above is what fixes the last
        // digit.
        QCOMPARE(apiRequest::amount(value).toDouble(), value);
    }

    // A refusal by the back office arrives as an ordinary result with a false status and the
    // office's message. Parsing such a result is not an error either: the outer layer succeeds and
    // the sale inside is empty, so a caller has to check both the status and the inner value.
    void failedAnswerIsAResult()
    {
        office.on("GET", u"member/sale/get"_s, FakeResponse::error(u"Борлуулалт олдсонгүй"_s));
        const MyResult result = QCoro::waitFor(MemberSale::requestGet(u"missing"_s));
        QVERIFY(!result.status);
        QCOMPARE(result.messageWS(), u"Борлуулалт олдсонгүй");
        const Parsed<std::optional<MemberSale>> sale = dataToMemberSale(result);
        QVERIFY(sale && !*sale);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file, and
// it has to come after the class definition.
KELM_TEST(TestSaleRequests)
#include "tst_saleRequests.moc"
