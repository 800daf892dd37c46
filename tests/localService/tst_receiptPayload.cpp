// The receipt payload of a sale, byte for byte as the local service reads it.

#include "models/memberSale.h"
#include "models/printModels.h"
#include "receiptSamples.h"
#include "support/testRegistry.h"

#include <QTest>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;
using namespace receiptSamples;

using PayloadSaleChange = std::function<void(MemberSale &)>;
// Builds print payloads from changed copies of one paid sale and compares the JSON with literal
// text. One test holds the whole payload to its exact bytes. Two data-driven tests take a function
// from each row, apply it to a fresh sale and pass that to `PrintData::fromSale`: the first then
// looks for fragments in the `toJson` bytes, the second expects no data and an error that names
// the faulty field. Rows share no state, so their order does not matter.
Q_DECLARE_METATYPE(PayloadSaleChange)

namespace {

// The Cyrillic in the raw literals must reach this as UTF-8. The comparison encodes it back with
// `toUtf8`, so a fragment matches the payload's own bytes.
QString payloadText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Only `success` is set; the other fields keep their defaults.
MemberSalePosApi failedReceipt()
{
    MemberSalePosApi receipt;
    receipt.success = false;
    return receipt;
}

}  // namespace

class TestReceiptPayload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Equality of bytes also fixes key order and number formatting. A new top-level key must
    // change both the expected payload and the count of 27.
    void paidSaleIsTheExactPayload()
    {
        const Parsed<PrintData> data = PrintData::fromSale(paidSale());
        QVERIFY(data);
        const Parsed<QByteArray> json = data->toJson();
        QVERIFY(json);
        QCOMPARE(*json, paidSalePayload());
        QCOMPARE(data->toMap().keys().size(), 27);
    }

    // Each row changes the paid sale; the payload must contain every fragment, byte for byte.
    void payloadFragments_data()
    {
        // Column names and types must match the `QFETCH` calls in `payloadFragments`. That is why
        // each lambda is wrapped in `PayloadSaleChange`: a bare lambda has a type of its own.
        QTest::addColumn<PayloadSaleChange>("change");
        QTest::addColumn<QStringList>("fragments");

        // Seller and customer fields go blank, while date, number, cashier and table still come
        // from the sale.
        const QString noReceipt =
            payloadText(R"("Code":"","Name":"","DayNo":"","Address":"","Date":"2025-03-07 14:05:09","Number":"457",)"
            R"("CashierName":"Киоск","TableNumber":"12","CustomerCode":"","CustomerName":"","BillCustomerType":"",)");
        // With no taxes to take off, the net price equals the 80.0 paid.
        const QString noReceiptTotals =
            payloadText(R"("TotalNetPrice":80.0,"TotalCityTax":0.0,"TotalTax":0.0,"TotalPaidAmount":80.0,)");
        // One receipt block is written even when there is no receipt to fill it.
        const QString emptyBlock = payloadText(R"({"BillNumber":"","LotteryNumber":"","LotteryPrice":0.0,"QRData":"",)");
        const QStringList untaxedLines{payloadText(R"("Tax":0.0,"TaxPrice":80.0)"), payloadText(R"("Tax":0.0,"TaxPrice":0.0)")};

        QTest::newRow("no receipt")
            << PayloadSaleChange([](MemberSale &sale) { sale.posapis.clear(); })
            << QStringList{noReceipt, noReceiptTotals, emptyBlock} + untaxedLines;
        QTest::newRow("every receipt failed")
            << PayloadSaleChange([](MemberSale &sale) { sale.posapis = {failedReceipt(), failedReceipt()}; })
            << QStringList{noReceipt, noReceiptTotals, emptyBlock} + untaxedLines;
        // The failed receipt comes first, so reading simply the first entry would give blanks. The
        // changed merchant id shows which receipt supplies `Code`.
        QTest::newRow("failed, then successful: the seller's number stays")
            << PayloadSaleChange([](MemberSale &sale) {
                   MemberSalePosApi second = successfulReceipt();
                   second.merchantId = u"7654321"_s;
                   sale.posapis = {failedReceipt(), second};
               })
            << QStringList{payloadText(R"({"Code":"7654321",)"),
                           payloadText(R"("BillCustomerType":"ИРГЭНД ОЧИХ БАРИМТ")"),
                           payloadText(R"("BillNumber":"000123","LotteryNumber":"AB 12345678","LotteryPrice":80.0,"QRData":"QRDATA")"),
                           payloadText(R"("TotalCityTax":1.43,"TotalTax":7.14,)")};
        // A pickup kiosk numbers its orders itself: the receipt carries the number the paid
        // view shows the customer.
        QTest::newRow("pickup order without a table")
            << PayloadSaleChange([](MemberSale &sale) {
                   sale.orderType = OrderType::pickup;
                   // An empty string, not a missing value: `TableNumber` then falls back to
                   // `dayNo`, 6, while `Number` stays 457. `buildErrors` covers the missing value.
                   sale.tableNo = QString();
                   sale.dayNo = 6;
               })
            << QStringList{payloadText(R"("Number":"457","CashierName":"Киоск","TableNumber":"6",)")};
        QTest::newRow("pickup order with a pager number")
            << PayloadSaleChange([](MemberSale &sale) {
                   sale.orderType = OrderType::pickup;
                   // A table number that is present wins over `dayNo`: 23 is printed, not 6.
                   sale.tableNo = u"23"_s;
                   sale.dayNo = 6;
               })
            << QStringList{payloadText(R"("TableNumber":"23",)")};
        QTest::newRow("organisation")
            << PayloadSaleChange([](MemberSale &sale) {
                   sale.posapis.first().customerNo = u"5317878"_s;
                   sale.posapis.first().customerName = u"Хангай ХХК"_s;
               })
            << QStringList{payloadText(R"("CustomerCode":"5317878","CustomerName":"Хангай ХХК","BillCustomerType":"БАЙГУУЛЛАГАД ОЧИХ БАРИМТ")")};
        // The added payment is 0.0, so its presence, not its amount, turns `Name` into CREDIT.
        QTest::newRow("credit")
            << PayloadSaleChange([](MemberSale &sale) { sale.payments.append(salePayment(22, 0.0)); })
            << QStringList{payloadText(R"("Code":"1234567","Name":"CREDIT",)")};
        // The price stays at 80.0 though only 50.0 is paid, and the discount is 0.0 rather than
        // 30.0. Net is 80 - 7.14 - 1.43, written as 71.42999999999999 because the payload does not
        // round.
        QTest::newRow("vip under payment: lines, but the discount from what was paid")
            << PayloadSaleChange([](MemberSale &sale) {
                   sale.orderType = OrderType::vip;
                   sale.orderStatus = OrderStatus::under_payment;
                   sale.pricePaid = 50.0;
                   sale.payments = {salePayment(10, 50.0)};
               })
            << QStringList{payloadText(R"("TotalPrice":80.0,"TotalDiscount":0.0,)"),
                           payloadText(R"("TotalNetPrice":71.42999999999999,)"),
                           payloadText(R"("TotalPaidAmount":80.0,"TotalCashAmount":50.0,"TotalNonCashAmount":0.0,"TotalTaxPrice":50.0,)")};
        // The 20.0 still counts as payment, 50 + 50 = 100, but is also the discount, which leaves
        // 100 - 20 = 80 as `TotalTaxPrice`.
        QTest::newRow("employee code is a discount")
            << PayloadSaleChange([](MemberSale &sale) {
                   sale.pricePaid = 100.0;
                   sale.payments.append(salePayment(20, 20.0));
               })
            << QStringList{payloadText(R"("TotalPrice":100.0,"TotalDiscount":20.0,)"),
                           payloadText(R"("TotalCashAmount":50.0,"TotalNonCashAmount":50.0,"TotalTaxPrice":80.0,)")};
        // -0.5 becomes 0; rounding down would give -1.
        QTest::newRow("quantities are cut toward zero")
            << PayloadSaleChange([](MemberSale &sale) { sale.items[1].qty = -0.5; })
            << QStringList{payloadText(R"("ItemName":"Цай","Qty":2,)"), payloadText(R"("ItemName":"Сүү","Qty":0,)")};
        // A line of 112 holds 100 net, 10 VAT and 2 city tax, so its share is 10, less the
        // floating-point error that the payload keeps.
        QTest::newRow("tax share with city tax, full precision")
            << PayloadSaleChange([](MemberSale &sale) {
                   sale.posapis.first().vat = u"10"_s;
                   sale.posapis.first().cityTax = u"2"_s;
                   sale.items[0].priceTotal = 112.0;
               })
            << QStringList{payloadText(R"("Tax":9.999999999999998,"TaxPrice":112.0,)"),
                           payloadText(R"("TotalCityTax":2.0,"TotalTax":10.0,)")};
        // Without city tax the same share of 10 comes from 110. Dividing by 112 here would give
        // about 9.82.
        QTest::newRow("tax share without city tax")
            << PayloadSaleChange([](MemberSale &sale) {
                   sale.posapis.first().vat = u"10"_s;
                   sale.posapis.first().cityTax = u"0"_s;
                   sale.items[0].priceTotal = 110.0;
               })
            << QStringList{payloadText(R"("Tax":9.999999999999998,"TaxPrice":110.0,)")};
        // "-1" is a valid number, so the payload is still built, unlike with "x" in
        // `buildErrors_data`; only the line's tax drops to 0.0.
        QTest::newRow("negative city tax: no share")
            << PayloadSaleChange([](MemberSale &sale) { sale.posapis.first().cityTax = u"-1"_s; })
            << QStringList{payloadText(R"("Tax":0.0,"TaxPrice":80.0,)")};
        // The key stays and holds null, not an empty string.
        QTest::newRow("no date")
            << PayloadSaleChange([](MemberSale &sale) { sale.date.reset(); })
            << QStringList{payloadText(R"("Address":"","Date":null,"Number":"457",)")};
        QTest::newRow("texts escaped, Cyrillic kept")
            << PayloadSaleChange([](MemberSale &sale) { sale.items[0].itemName = u"Цай \"том\"\n"_s; })
            << QStringList{u"\"ItemName\":\"Цай \\\"том\\\"\\n\","_s};
    }

    void payloadFragments()
    {
        QFETCH(PayloadSaleChange, change);
        QFETCH(QStringList, fragments);

        MemberSale sale = paidSale();
        change(sale);
        const Parsed<PrintData> data = PrintData::fromSale(sale);
        // The message argument may be evaluated on success too, so `error()` is called only when
        // there is one.
        QVERIFY2(data, data ? "" : qPrintable(data.error().message()));
        const Parsed<QByteArray> json = data->toJson();
        QVERIFY(json);
        // Order is checked within a fragment, not between fragments.
        for (const QString &fragment : fragments) {
            QVERIFY2(json->contains(fragment.toUtf8()),
                     qPrintable(u"%1\nnot in\n%2"_s.arg(fragment, QString::fromUtf8(*json))));
        }
        // Holds for no receipts, two failed ones, or a failed and a successful one.
        QCOMPARE(data->salePosAPIs.size(), 1);
    }

    void buildErrors_data()
    {
        QTest::addColumn<PayloadSaleChange>("change");
        QTest::addColumn<QString>("named");  // the error names what is wrong

        QTest::newRow("no table number")
            << PayloadSaleChange([](MemberSale &sale) { sale.tableNo.reset(); }) << u"tableNo"_s;
        // An empty amount is an error, not zero.
        QTest::newRow("empty amount")
            << PayloadSaleChange([](MemberSale &sale) { sale.posapis.first().amount.clear(); })
            << u"amount"_s;
        // A decimal comma is refused.
        QTest::newRow("VAT not a number")
            << PayloadSaleChange([](MemberSale &sale) { sale.posapis.first().vat = u"7,14"_s; })
            << u"vat"_s;
        QTest::newRow("city tax not a number")
            << PayloadSaleChange([](MemberSale &sale) { sale.posapis.first().cityTax = u"x"_s; })
            << u"cityTax"_s;
        // JSON has no infinity or NaN, so building must fail before anything is serialised.
        QTest::newRow("total not finite")
            << PayloadSaleChange([](MemberSale &sale) {
                   sale.pricePaid = std::numeric_limits<double>::infinity();
               })
            << u"TotalPrice"_s;
        // The error gives the path with its index: `items[1]` is reported as `SalePosAPIItems[1]`,
        // and `discountedPrice` under its payload name `Price`.
        QTest::newRow("line not finite")
            << PayloadSaleChange([](MemberSale &sale) {
                   sale.items[1].discountedPrice = std::numeric_limits<double>::quiet_NaN();
               })
            << u"SalePosAPIs[0].SalePosAPIItems[1].Price"_s;
    }

    void buildErrors()
    {
        QFETCH(PayloadSaleChange, change);
        QFETCH(QString, named);

        MemberSale sale = paidSale();
        change(sale);
        const Parsed<PrintData> data = PrintData::fromSale(sale);
        // Must come before the message check, since `error()` is meaningful only when there is no
        // data.
        QVERIFY(!data);
        QVERIFY2(data.error().message().contains(named), qPrintable(data.error().message()));
    }
};

// The `.moc` include below is needed because the `Q_OBJECT` class is defined in a .cpp.
KELM_TEST(TestReceiptPayload)
#include "tst_receiptPayload.moc"
