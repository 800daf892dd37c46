// Reading sales as the back office and the hubs send them: every key's rule (required, none,
// default), and malformed answers failing the whole sale with a message, never crashing.

#include "core/utils.h"
#include "models/memberSale.h"
#include "saleSamples.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace saleSamples;
using namespace Qt::StringLiterals;

namespace {

// Seventeen significant digits are enough to tell any two doubles apart. The price of that is that
// 47.9 prints as 47.899999999999999, so a row's expected text has to be written in full digits, as
// the default coordinates are. Whole values stay short: 1500 prints as "1500".
QString number(double value)
{
    return QString::number(value, 'g', 17);
}

// One field of a sale as text, for the tables.
QString fieldOf(const MemberSale &sale, const QString &field)
{
    // The names are matched against the field column of saleKeys_data. They are usually the JSON
    // key, but "lists" is a name made up for the tables.
    if (field == u"posApiBillType") {
        return enumName(sale.posApiBillType);
    }
    if (field == u"orderType") {
        return enumName(sale.orderType);
    }
    if (field == u"priceService") {
        return number(sale.priceService);
    }
    if (field == u"voucherPercent") {
        return number(sale.voucherPercent);
    }
    if (field == u"price") {
        return number(sale.price);
    }
    if (field == u"latitude") {
        // The value is dereferenced only after the check, and an empty optional is shown as
        // "none", which cannot be confused with a number.
        return sale.latitude ? number(*sale.latitude) : QStringLiteral("none");
    }
    if (field == u"longitude") {
        return sale.longitude ? number(*sale.longitude) : QStringLiteral("none");
    }
    if (field == u"arrivalTime") {
        return Utils::durationToString(sale.arrivalTime);
    }
    if (field == u"tableNo") {
        return optionalText(sale.tableNo);
    }
    if (field == u"customerNo") {
        return sale.customerNo ? QString::number(*sale.customerNo) : QStringLiteral("none");
    }
    if (field == u"isPrint") {
        return sale.isPrint ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (field == u"lists") {
        // The order is items, payment methods, payments, fiscal receipts, so "0 1 1 1" means that
        // only the items are empty.
        return QStringLiteral("%1 %2 %3 %4")
            .arg(sale.items.size())
            .arg(sale.paymentMethods.size())
            .arg(sale.payments.size())
            .arg(sale.posapis.size());
    }
    // Returned as text so that a misspelt field name fails the comparison. It also catches rows
    // that expect a failure: their field is empty, so if the sale reads after all, this text is
    // compared with the message and differs.
    return QStringLiteral("<unknown field %1>").arg(field);
}

QString lineOf(const MemberSaleItem &line)
{
    // All values go into one arg call, which replaces the markers in a single pass, so a "%2"
    // inside a value would be left as it is.
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(line.groupId, number(line.qty), enumName(line.orderStatus),
             line.date ? line.date->toString(Qt::ISODate) : QStringLiteral("none"),
             optionalText(line.parentId), line.categoryId);
}

QString receiptOf(const MemberSalePosApi &receipt)
{
    // Empty values keep their bars, so a receipt without any texts starts with "||||" before its
    // success word. The two flags become words to keep them apart in the expected text.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(receipt.amount, receipt.lottery, receipt.qrData, receipt.customerName,
             receipt.success ? QStringLiteral("success") : QStringLiteral("failed"),
             receipt.isReturned ? QStringLiteral("returned") : QStringLiteral("kept"),
             receipt.date ? receipt.date->toString(Qt::ISODate) : QStringLiteral("none"));
}

}  // namespace

// The tests start from a complete sample, change one or a few keys and read it again, so the
// outcome can be traced to those keys. The result is a value or a failure, and both are turned
// into text so that one expected column covers them.
class TestSaleReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsEveryStoredField()
    {
        const Parsed<MemberSale> sale = MemberSale::fromJson(sample());
        // Puts the reader's message in the test log and leaves the function before the failed
        // result is dereferenced.
        QVERIFY2(sale, qPrintable(outcome(sale)));
        QCOMPARE(sale->id, u"sale-1");
        QCOMPARE(sale->no, 12);
        QCOMPARE(sale->dayNo, 3);
        QCOMPARE(sale->tableNo, std::optional<QString>(u"7"_s));
        QCOMPARE(sale->customerNo, std::optional<int>(42));
        QCOMPARE(sale->masterName, std::optional<QString>(u"Kelm"_s));
        QVERIFY(!sale->masterLogoUrl);
        QCOMPARE(sale->branchName, std::optional<QString>(u"Төв"_s));
        // Built without a zone, the expected date is in local time.
        QCOMPARE(sale->date, std::optional<QDateTime>(QDateTime(QDate(2024, 5, 1), QTime(10, 15))));
        QCOMPARE(sale->arrivalTime,
                 std::chrono::microseconds(std::chrono::hours(12) + std::chrono::minutes(30)));
        QCOMPARE(sale->orderType, OrderType::restaurant);
        QCOMPARE(sale->orderStatus, OrderStatus::under_payment);
        QCOMPARE(sale->pricePay, 3100.0);
        QCOMPARE(sale->pricePaid, 500.0);
        QCOMPARE(sale->posApiBillType, EbarimtType::company);
        QCOMPARE(sale->posApiCustomerNo, std::optional<QString>(u"1234567"_s));
        QCOMPARE(sale->latitude, std::optional<double>(47.9));
        // The size comes before first(), which must not be called on an empty list; a failing
        // QCOMPARE returns at once.
        QCOMPARE(sale->items.size(), 1);
        QCOMPARE(sale->items.first().itemName, u"Бууз");
        QCOMPARE(sale->paymentMethods.first().name, u"QPay");
        QCOMPARE(sale->payments.first().paymentTypeName, u"Бэлэн");
        QCOMPARE(sale->posapis.first().billId, u"000000001");
    }

    void saleKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // absent: the key is left out
        QTest::addColumn<QString>("field");  // read back when the sale reads
        QTest::addColumn<QString>("expected");  // the field's text, or the failure's message

        // Absent and 0 differ for this key: a missing one means person, while an explicit 0 is the
        // enum's none in the next row.
        QTest::newRow("posApiBillType absent is person")
            << "posApiBillType" << absent << "posApiBillType"
            << "person";
        QTest::newRow("posApiBillType 0 is none")
            << "posApiBillType" << QJsonValue(0) << "posApiBillType"
            << "none";
        // The valid indexes end at 5, so 6 is the first one refused. The failure names the key,
        // the index and the allowed range.
        QTest::newRow("posApiBillType outside the enum")
            << "posApiBillType" << QJsonValue(6) << ""
            << "\"posApiBillType\": index 6 is outside EbarimtType (0 to 5)";
        QTest::newRow("priceService absent is 0") << "priceService" << absent << "priceService"
                                                  << "0";
        // Null is treated like a missing key here, whereas null for price below fails the sale.
        QTest::newRow("voucherPercent null is 0")
            << "voucherPercent" << QJsonValue(QJsonValue::Null) << "voucherPercent"
            << "0";
        // JSON does not separate whole numbers from fractions, so 1500 has to be accepted for a
        // double.
        QTest::newRow("price written without a fraction") << "price" << QJsonValue(1500) << "price"
                                                          << "1500";
        // A number written as text is not converted, even though it would parse.
        QTest::newRow("price as text") << "price" << QJsonValue("1500.0") << ""
                                       << "\"price\": expected a number, found a text";
        QTest::newRow("price null") << "price" << QJsonValue(QJsonValue::Null) << ""
                                    << "\"price\": expected a number, found null";
        QTest::newRow("id missing") << "id" << absent << ""
                                    << "\"id\": required key is missing";
        // A missing coordinate gets a fixed default instead of none, and the null longitude in the
        // next row does the same.
        QTest::newRow("latitude absent") << "latitude" << absent << "latitude"
                                         << "47.918814770915816";
        QTest::newRow("longitude null")
            << "longitude" << QJsonValue(QJsonValue::Null) << "longitude"
            << "106.91757972896728";
        // Coordinates travel as decimal texts, the opposite of price, so here the JSON number is
        // the wrong type.
        QTest::newRow("latitude as a number") << "latitude" << QJsonValue(47.9) << ""
                                              << "\"latitude\": expected a text, found 47.9";
        QTest::newRow("latitude not a number")
            << "latitude" << QJsonValue("north") << ""
            << "\"latitude\": expected a decimal number text, found \"north\"";
        // 4 is the last valid index and the next row tries 5, so the two rows together fix the
        // upper bound.
        QTest::newRow("orderType 4 is vip") << "orderType" << QJsonValue(4) << "orderType"
                                            << "vip";
        QTest::newRow("orderType outside the enum")
            << "orderType" << QJsonValue(5) << ""
            << "\"orderType\": index 5 is outside OrderType (0 to 4)";
        QTest::newRow("orderStatus outside the enum")
            << "orderStatus" << QJsonValue(8) << ""
            << "\"orderStatus\": index 8 is outside OrderStatus (0 to 7)";
        // Null and absent both end as a zero duration, but text that is present and unreadable
        // fails the sale two rows down.
        QTest::newRow("arrivalTime null is zero")
            << "arrivalTime" << QJsonValue(QJsonValue::Null) << "arrivalTime"
            << "00:00:00";
        QTest::newRow("arrivalTime absent is zero") << "arrivalTime" << absent << "arrivalTime"
                                                    << "00:00:00";
        QTest::newRow("arrivalTime unreadable")
            << "arrivalTime" << QJsonValue("ab:00") << ""
            << "\"arrivalTime\": expected a duration (hours:minutes:seconds), found \"ab:00\"";
        QTest::newRow("date unreadable")
            << "date" << QJsonValue("soon") << ""
            << "\"date\": expected an ISO-8601 date-time, found \"soon\"";
        // The sale's own date has no fallback; a line's date may be left out, as lineKeys_data
        // shows.
        QTest::newRow("date missing") << "date" << absent << ""
                                      << "\"date\": required key is missing";
        QTest::newRow("tableNo null is none")
            << "tableNo" << QJsonValue(QJsonValue::Null) << "tableNo"
            << "none";
        QTest::newRow("customerNo absent is none") << "customerNo" << absent << "customerNo"
                                                   << "none";
        // The fraction is refused and not rounded or cut off to 1.
        QTest::newRow("customerNo with a fraction")
            << "customerNo" << QJsonValue(1.5) << ""
            << "\"customerNo\": expected a whole number, found 1.5";
        QTest::newRow("isPrint absent is false") << "isPrint" << absent << "isPrint"
                                                 << "false";
        QTest::newRow("isPrint as text") << "isPrint" << QJsonValue("true") << ""
                                         << "\"isPrint\": expected true or false, found a text";
        // The other three counts stay at 1, which shows that the missing list does not disturb its
        // neighbours.
        QTest::newRow("items absent is empty") << "items" << absent << "lists"
                                               << "0 1 1 1";
        QTest::newRow("items not a list") << "items" << QJsonValue(QJsonObject()) << ""
                                          << "\"items\": expected a list, found an object";
        // The message carries the position in the list, counted from 0, so a broken element can be
        // found in a long answer.
        QTest::newRow("payments element not an object")
            << "payments" << QJsonValue(QJsonArray{5}) << ""
            << "\"payments[0]\": expected an object, found 5";
        QTest::newRow("memberId of another type") << "memberId" << QJsonValue(5) << ""
                                                  << "\"memberId\": expected a text, found 5";
        // The list counts say nothing about the voucher; they just show that the sale was read
        // whole without one.
        QTest::newRow("voucher null") << "voucher" << QJsonValue(QJsonValue::Null) << "lists"
                                      << "1 1 1 1";
        // A nested key is reported with its path, the outer and the inner name joined by a dot.
        QTest::newRow("voucher with an end date that is not one")
            << "voucher" << QJsonValue(with(voucher(), "endDate", "soon")) << ""
            << "\"voucher.endDate\": expected an ISO-8601 date-time, found \"soon\"";
        // The voucher may be null, but once it is an object its percent is required.
        QTest::newRow("voucher without its percent")
            << "voucher" << QJsonValue(with(voucher(), "percent", absent)) << ""
            << "\"voucher.percent\": required key is missing";
    }

    void saleKeys()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, field);
        QFETCH(QString, expected);

        const Parsed<MemberSale> sale = MemberSale::fromJson(with(sample(), key, value));
        // A sale that read is shown by the named field, a failed one by its message, so a row
        // expecting a value also fails usefully when the sale is refused.
        QCOMPARE(sale ? fieldOf(*sale, field) : outcome(sale), expected);
    }

    void lineKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        // groupId|qty|orderStatus|date|parentId|categoryId, or the sale's failure
        QTest::addColumn<QString>("expected");

        // The id is not part of the text that lineOf builds, so this row gives the unchanged
        // values the other rows are compared with.
        QTest::newRow("as sent") << "id" << QJsonValue("line-1")
                                 << "group-1|2|paid|2024-05-01T10:15:00|none|";
        // A missing group id becomes an empty text, hence the leading bar.
        QTest::newRow("groupId absent")
            << "groupId" << absent << "|2|paid|2024-05-01T10:15:00|none|";
        // The group name is not shown in the text; the row proves that the line still reads
        // without it.
        QTest::newRow("groupName absent")
            << "groupName" << absent << "group-1|2|paid|2024-05-01T10:15:00|none|";
        QTest::newRow("date absent") << "date" << absent << "group-1|2|paid|none|none|";
        QTest::newRow("qty without a fraction")
            << "qty" << QJsonValue(3) << "group-1|3|paid|2024-05-01T10:15:00|none|";
        // An empty parent id stays a value: nothing stands between the bars, where a missing
        // parent shows "none".
        QTest::newRow("empty parentId stays as sent")
            << "parentId" << QJsonValue("") << "group-1|2|paid|2024-05-01T10:15:00||";
        QTest::newRow("floorNo missing")
            << "floorNo" << absent << "\"items[0].floorNo\": required key is missing";
        QTest::newRow("isSendNotification missing")
            << "isSendNotification" << absent
            << "\"items[0].isSendNotification\": required key is missing";
        QTest::newRow("qty as text")
            << "qty" << QJsonValue("2") << "\"items[0].qty\": expected a number, found a text";
        // The status of a line is checked against the same range as that of the sale, and the path
        // tells which of the two was wrong.
        QTest::newRow("orderStatus outside the enum")
            << "orderStatus" << QJsonValue(9)
            << "\"items[0].orderStatus\": index 9 is outside OrderStatus (0 to 7)";
        QTest::newRow("memberSaleNo missing")
            << "memberSaleNo" << absent << "\"items[0].memberSaleNo\": required key is missing";
    }

    void lineKeys()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, expected);

        // The sample's items are replaced by a single changed line, so the failing index is 0 in
        // every message and first() is the line under test.
        const Parsed<MemberSale> sale
            = MemberSale::fromJson(with(sample(), "items", QJsonArray{with(line(), key, value)}));
        // One bad line fails the whole sale, so the message comes from the sale and not from a
        // line.
        QCOMPARE(sale ? lineOf(sale->items.first()) : outcome(sale), expected);
    }

    void paymentKeys_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("expected");  // "ok" or the sale's failure

        // "ok" proves just that the sale reads without the key; paymentDefaults checks what the
        // fields hold then.
        QTest::newRow("payment without paymentTypeName") << "payments"
                                                         << "paymentTypeName" << absent << "ok";
        QTest::newRow("payment without date") << "payments"
                                              << "date" << absent << "ok";
        QTest::newRow("payment without memberSaleNo")
            << "payments"
            << "memberSaleNo" << absent << "\"payments[0].memberSaleNo\": required key is missing";
        QTest::newRow("payment with a gift card id of another type")
            << "payments"
            << "giftCardId" << QJsonValue(7)
            << "\"payments[0].giftCardId\": expected a text, found 7";
        QTest::newRow("method without imgUrl") << "paymentMethods"
                                               << "imgUrl" << absent << "ok";
        // Unlike the image address in the row above, the note has no default.
        QTest::newRow("method without note")
            << "paymentMethods"
            << "note" << absent << "\"paymentMethods[0].note\": required key is missing";
    }

    void paymentKeys()
    {
        QFETCH(QString, list);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, expected);

        // Picks the sample element that belongs to the list. A name other than "payments" gives a
        // payment method, so a third list would need its own case here.
        const QJsonObject element = list == u"payments" ? payment() : paymentMethod();
        const QJsonObject json = with(sample(), list, QJsonArray{with(element, key, value)});
        QCOMPARE(outcome(MemberSale::fromJson(json)), expected);
    }

    void paymentDefaults()
    {
        // The inner call removes the type name and the outer one the date, so both defaults are
        // checked on one payment.
        const QJsonObject json
            = with(sample(), "payments",
                   QJsonArray{with(with(payment(), "paymentTypeName", absent), "date", absent)});
        const Parsed<MemberSale> sale = MemberSale::fromJson(json);
        QVERIFY(sale);
        // Qt treats a null and an empty QString as equal, so this asks for an empty text and not
        // for a null one.
        QCOMPARE(sale->payments.first().paymentTypeName, QString());
        QVERIFY(!sale->payments.first().date);
    }

    void fiscalReceipt_data()
    {
        QTest::addColumn<QJsonObject>("json");
        // amount|lottery|qrData|customerName|success|returned|date, or the failure
        QTest::addColumn<QString>("expected");

        // The two bars before "success" enclose the customer name, which is empty here.
        QTest::newRow("accepted")
            << posApi() << "3000.00|AB 12345678|1234567890||success|kept|2024-05-01T10:21:00";
        // A refused receipt needs no other key, and its missing texts stay empty.
        QTest::newRow("only success false")
            << QJsonObject{{"success", false}} << "||||failed|kept|none";
        // The amount has the wrong type and the date cannot be read, yet the receipt reads: with
        // success false the other keys are not looked at.
        QTest::newRow("refused: nothing else is read or checked")
            << with(with(posApi(false), "amount", 5), "date", "never") << "||||failed|kept|none";
        // With success true the full rules apply again, and the missing amount is a failure.
        QTest::newRow("only success true")
            << QJsonObject{{"success", true}} << "\"amount\": required key is missing";
        // Each with() takes out one more key. The texts become empty and the missing return flag
        // reads as kept.
        QTest::newRow("accepted without the defaulted keys")
            << with(with(with(with(with(posApi(), "lottery", absent), "qrData", absent),
                              "customerNo", absent),
                         "customerName", absent),
                    "isReturned", absent)
            << "3000.00||||success|kept|2024-05-01T10:21:00";
        QTest::newRow("returned") << with(
            posApi(), "isReturned",
            true) << "3000.00|AB 12345678|1234567890||success|returned|2024-05-01T10:21:00";
        // Null counts as no date, while a text that is no date fails in the next row.
        QTest::newRow("date null") << with(posApi(), "date", QJsonValue::Null)
                                   << "3000.00|AB 12345678|1234567890||success|kept|none";
        QTest::newRow("date unreadable")
            << with(posApi(), "date", "yesterday")
            << "\"date\": expected an ISO-8601 date-time, found \"yesterday\"";
        // This key decides which rules hold for the others, so it has no default of its own.
        QTest::newRow("success missing")
            << with(posApi(), "success", absent) << "\"success\": required key is missing";
        QTest::newRow("success as text") << with(posApi(), "success", "true")
                                         << "\"success\": expected true or false, found a text";
        // Amounts of a receipt are kept as text, which is why "3000.00" keeps its zeros in the
        // rows above and a number is refused.
        QTest::newRow("vat as a number")
            << with(posApi(), "vat", 272.73) << "\"vat\": expected a text, found 272.73";
    }

    void fiscalReceipt()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, expected);

        // Read on its own and not through a sale, so the messages start at the key itself, without
        // a "posapis[0]." path.
        const Parsed<MemberSalePosApi> receipt = MemberSalePosApi::fromJson(json);
        QCOMPARE(receipt ? receiptOf(*receipt) : outcome(receipt), expected);
    }

    void refusedReceiptInsideASale()
    {
        const Parsed<MemberSale> sale = MemberSale::fromJson(
            with(sample(), "posapis", QJsonArray{QJsonObject{{"success", false}}}));
        QVERIFY(sale);
        // The refused receipt stays in the list, but the checks below must not take it for an
        // accepted one.
        QCOMPARE(sale->posapis.size(), 1);
        QVERIFY(!sale->isEbarimtCompleted());
        QCOMPARE(sale->firstPosApi().has_value(), false);
    }

    void dataToMemberSale_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("expected");  // the sale's id, "none", or the failure

        QTest::newRow("a sale") << QJsonValue(sample()) << "sale-1";
        // Missing data is not a failure: the read succeeds and holds no sale, which the row for a
        // list below does not get.
        QTest::newRow("null data") << QJsonValue(QJsonValue::Null) << "none";
        QTest::newRow("no data") << absent << "none";
        QTest::newRow("a list") << QJsonValue(QJsonArray{sample()})
                                << "\"data\": expected an object, found a list";
        // The path starts at "data", so the message also tells that the fault lies inside the
        // answer's payload.
        QTest::newRow("a broken sale") << QJsonValue(with(sample(), "no", "12"))
                                       << "\"data.no\": expected a whole number, found a text";
    }

    void dataToMemberSale()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, expected);

        MyResult result = MyResult::success();
        result.data = data;
        // The leading :: is needed because this test has the same name as the function and would
        // hide it.
        const Parsed<std::optional<MemberSale>> sale = ::dataToMemberSale(result);
        // There are three outcomes to tell apart: a failure, a read without a sale, and a sale.
        // The outer result has to be tested before the inner optional is looked at.
        QCOMPARE(!sale ? outcome(sale) : *sale ? (*sale)->id : QStringLiteral("none"), expected);
    }

    void dataToMemberSalesPaging_data()
    {
        QTest::addColumn<QJsonValue>("data");
        // totalItems pageSize currentPage totalPages | sale ids, or the failure
        QTest::addColumn<QString>("expected");

        // The four numbers differ from each other, so two swapped fields would show in the text.
        // They also agree: 31 items at 10 a page make 4 pages.
        const QJsonObject header{
            {"totalItems", 31}, {"pageSize", 10}, {"currentPage", 2}, {"totalPages", 4}};
        QTest::newRow("no data: one empty page of five")
            << QJsonValue(QJsonValue::Null) << "0 5 1 1 |";
        // The second sale gets its own id, so the row also checks that the order of the list is
        // kept.
        QTest::newRow("a page") << QJsonValue(QJsonObject{
            {"paging", header}, {"items", QJsonArray{sample(), with(sample(), "id", "sale-2")}}})
                                << "31 10 2 4 |sale-1 sale-2";
        // Items may be left out and give an empty page; the next row shows that the paging header
        // may not.
        QTest::newRow("items absent")
            << QJsonValue(QJsonObject{{"paging", header}}) << "31 10 2 4 |";
        QTest::newRow("paging missing") << QJsonValue(QJsonObject{{"items", QJsonArray()}})
                                        << "\"data.paging\": required key is missing";
        QTest::newRow("paging incomplete")
            << QJsonValue(QJsonObject{{"paging", with(header, "totalPages", absent)}})
            << "\"data.paging.totalPages\": required key is missing";
        // The sales are not skipped one by one: a single unreadable sale refuses the page, and the
        // path leads through the list to its key.
        QTest::newRow("a broken sale fails the page")
            << QJsonValue(QJsonObject{{"paging", header},
                                      {"items", QJsonArray{with(sample(), "orderType", 7)}}})
            << "\"data.items[0].orderType\": index 7 is outside OrderType (0 to 4)";
    }

    void dataToMemberSalesPaging()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, expected);

        MyResult result = MyResult::success();
        result.data = data;
        const Parsed<MemberSalesPaging> page = ::dataToMemberSalesPaging(result);
        // A failed page has no value to take the sales from, so its message is compared and the
        // test ends here.
        if (!page) {
            QCOMPARE(outcome(page), expected);
            return;
        }
        QStringList ids;
        for (const MemberSale &sale : page->items) {
            ids.append(sale.id);
        }
        const Paging &paging = page->paging;
        // The numbers follow the order of the expected column, and the ids are appended after the
        // markers have been filled in. Without sales the text ends at the bar.
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 |")
                         .arg(paging.totalItems)
                         .arg(paging.pageSize)
                         .arg(paging.currentPage)
                         .arg(paging.totalPages)
                     + ids.join(u' '),
                 expected);
    }

private:
    // Most tests call their result "sale", and a C++ name already hides an outer one within its
    // own initialiser, so calling the helper by the name sale() there would not compile. Outside
    // the slots section, this is not run as a test.
    static QJsonObject sample() { return saleSamples::sale(); }
};

KELM_TEST(TestSaleReader)
#include "tst_saleReader.moc"
