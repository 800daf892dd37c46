// Reading the wallet invoices, the wallet history, the e-receipt register lookup, banks and gift
// cards: what each keeps, what it only checks, and what an answer without data gives.

#include "core/theme.h"
#include "models/bank.h"
#include "models/digipay.h"
#include "models/ebarimtRegiserCheck.h"
#include "models/giftcard.h"
#include "models/hipay.h"
#include "models/qpay.h"
#include "models/socialpay.h"
#include "models/toki.h"
#include "models/walletModel.h"
#include "saleSamples.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace saleSamples;

namespace {

// The nulls here are accepted by the reader, since the unchanged sample reads without a failure.
// The single entry in urls is what a failure names as data.urls[0].
QJsonObject qpay()
{
    return {{"id", "q-1"},
            {"memberSaleId", "sale-1"},
            {"invoice_id", "inv-1"},
            {"date", "2024-05-01T10:20:00"},
            {"qr_text", "000201010212"},
            {"qPay_shortUrl", "https://s.qpay.mn/x"},
            {"invoice_code", "KELM_INVOICE"},
            {"sender_invoice_no", QJsonValue::Null},
            {"invoice_receiver_code", "terminal"},
            {"invoice_description", QJsonValue::Null},
            {"amount", 12500.0},
            {"paidAmount", 0.0},
            {"status", 0},
            {"callback_url", "https://api/callback"},
            {"error", QJsonValue::Null},
            {"message", QJsonValue::Null},
            {"urls",
             QJsonArray{QJsonObject{{"id", "u-1"},
                                    {"name", "Khan bank"},
                                    {"description", "Хаан банк"},
                                    {"logo", "https://logo"},
                                    {"link", "khanbank://q?qPay_QRcode=1"}}}}};
}

// Both ways to pay are filled in, qrLink and socialDeeplink; the rows below show that only the
// first may be null.
QJsonObject socialPay()
{
    return {{"id", "sp-1"},
            {"checksum", QJsonValue::Null},
            {"transactionId", "t-1"},
            {"invoice", "inv-1"},
            {"memberSaleId", "sale-1"},
            {"date", "2024-05-01T10:20:00"},
            {"status", 0},
            {"type", 1},
            {"amount", 12500.0},
            {"paidAmount", 0.0},
            {"callbackUrl", "https://api/callback"},
            {"redirectUrl", "https://api/redirect"},
            {"qrLink", "https://qr"},
            {"socialDeeplink", "socialpay-payment://key=1"},
            {"terminal", QJsonValue::Null},
            {"error", QJsonValue::Null},
            {"message", QJsonValue::Null}};
}

// The QR text comes under qrText here, but under qrData in hipay() below.
QJsonObject toki()
{
    return {{"id", "t-1"},
            {"memberSaleId", "sale-1"},
            {"date", "2024-05-01T10:20:00"},
            {"status", 0},
            {"amount", 12500.0},
            {"paidAmount", 0.0},
            {"deeplink", "toki://1"},
            {"qrText", "TOKI-QR"}};
}

// The deeplink is null and the sample still reads, so HiPay may come with the QR text alone.
QJsonObject hipay()
{
    return {{"id", "h-1"},
            {"memberSaleId", "sale-1"},
            {"date", "2024-05-01T10:20:00"},
            {"status", 0},
            {"amount", 12500.0},
            {"paidAmount", 0.0},
            {"paymentId", "p-1"},
            {"deeplink", QJsonValue::Null},
            {"qrData", "HIPAY-QR"}};
}

// Here status holds the QR text, where the other four invoice samples have a number, and the
// reader puts it in qrText.
QJsonObject digipay()
{
    return {{"id", "d-1"},
            {"memberSaleId", "sale-1"},
            {"invoiceId", "inv-1"},
            {"redirectUrl", "https://digipay/redirect"},
            {"amount", 12500.0},
            {"paidAmount", 0.0},
            {"status", "DIGIPAY-QR"},
            {"date", "2024-05-01T10:20:00"}};
}

// The branch link repeats the group's id g-1, so a row can show that the link's own keys were
// read.
QJsonObject group()
{
    return {{"id", "g-1"},
            {"masterId", "master-1"},
            {"date", "2024-05-01T00:00:00"},
            {"endDate", "2024-06-30T23:59:59"},
            {"amount", 50000.0},
            {"qty", 10},
            {"imageUrl", ""},
            {"note", "Хавар"},
            {"branches",
             QJsonArray{QJsonObject{
                 {"groupId", "g-1"}, {"branchId", "branch-1"}, {"branchName", "Төв"}}}}};
}

// The qr is null as a valid starting point; giftCards() reads this form next to one with a text.
QJsonObject giftcard()
{
    return {{"id", "c-1"},
            {"masterId", "master-1"},
            {"date", "2024-05-01T00:00:00"},
            {"endDate", "2024-06-30T23:59:59"},
            {"promoCode", "AB12CD"},
            {"qr", QJsonValue::Null},
            {"amount", 50000.0},
            {"status", 0}};
}

// Wraps the JSON as the data of a successful answer, which is the form the readers take. Failure
// paths therefore start at "data", and a null here stands for an answer without data.
MyResult withData(const QJsonValue &data)
{
    MyResult result = MyResult::success();
    result.data = data;
    return result;
}

// What each record keeps, as one text, or the failure.
QString invoiceRead(const QString &kind, const QJsonValue &data)
{
    // One table can cover five readers because each kind picks its own here and joins a few kept
    // fields with a bar. A failure gives the reader's message instead, so both cases compare as
    // text.
    const MyResult result = withData(data);
    if (kind == u"qpay") {
        const Parsed<Qpay> invoice = dataToQpay(result);
        return invoice ? invoice->id + u'|' + invoice->qrText : outcome(invoice);
    }
    if (kind == u"socialpay") {
        const Parsed<SocialPay> invoice = dataToSocialPay(result);
        // All four texts go into one arg call, which fills the markers in a single pass; a percent
        // sign inside a link is then not taken for another marker.
        return invoice
            ? QStringLiteral("%1|%2|%3|%4")
                  .arg(invoice->id, invoice->type ? QString::number(*invoice->type) : u"none"_s,
                       optionalText(invoice->qrLink), invoice->socialDeeplink)
            : outcome(invoice);
    }
    if (kind == u"toki") {
        const Parsed<TokiInvoice> invoice = dataToTokiInvoice(result);
        // The QR text is optional for Toki and HiPay, so a missing one shows as "none", while QPay
        // and DigiPay show an empty text.
        return invoice ? invoice->id + u'|' + optionalText(invoice->qrText) : outcome(invoice);
    }
    if (kind == u"hipay") {
        const Parsed<HipayInvoice> invoice = dataToHipayInvoice(result);
        return invoice ? invoice->id + u'|' + optionalText(invoice->qrData) : outcome(invoice);
    }
    // Whatever kind isn't named above ends here, so a misspelt kind in a row is read as DigiPay.
    const Parsed<DigipayInvoice> invoice = dataToDigiPayInvoice(result);
    return invoice ? invoice->id + u'|' + invoice->qrText : outcome(invoice);
}

}  // namespace

// Qt Test runs a slot once for each row of the _data slot with the same name. Expected failures
// spell out the key's path and the reason, so a row also fails when the reader stops at a
// different key.
class TestInvoiceReaders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void invoices_data()
    {
        QTest::addColumn<QString>("kind");
        // The table stores values by their exact type, so the rows wrap their objects and arrays
        // in QJsonValue; a bare QJsonObject would not match this column.
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("expected");

        const QJsonValue null(QJsonValue::Null);
        QTest::newRow("QPay") << "qpay" << QJsonValue(qpay()) << "q-1|000201010212";
        QTest::newRow("QPay without a receiver code")
            << "qpay" << QJsonValue(with(qpay(), "invoice_receiver_code", absent))
            << "q-1|000201010212";
        // The short link isn't part of the compared text, yet the reader insists on it; its
        // absence fails the whole invoice.
        QTest::newRow("QPay without its short link")
            << "qpay" << QJsonValue(with(qpay(), "qPay_shortUrl", absent))
            << "\"data.qPay_shortUrl\": required key is missing";
        // Takes the sample's only link, drops its logo and puts it back as a list of one, so the
        // path points at urls[0].
        QTest::newRow("QPay bank link without a logo")
            << "qpay"
            << QJsonValue(with(
                   qpay(), "urls",
                   QJsonArray{with(qpay()["urls"].toArray().first().toObject(), "logo", absent)}))
            << "\"data.urls[0].logo\": required key is missing";
        // The whole list may be missing, although a link that is in it must be complete, as the
        // row above shows.
        QTest::newRow("QPay without links")
            << "qpay" << QJsonValue(with(qpay(), "urls", absent)) << "q-1|000201010212";
        QTest::newRow("QPay with a status text")
            << "qpay" << QJsonValue(with(qpay(), "status", "NEW"))
            << "\"data.status\": expected a whole number, found a text";
        // Missing data is no failure: the record comes back with an empty id and QR text, and only
        // the bar between them is left.
        QTest::newRow("QPay without data") << "qpay" << null << "|";
        QTest::newRow("SocialPay") << "socialpay" << QJsonValue(socialPay())
                                   << "sp-1|1|https://qr|socialpay-payment://key=1";
        // The inner call sets qrLink to null and the outer one removes type; a null and a missing
        // key both end as "none".
        QTest::newRow("SocialPay with only a deep link")
            << "socialpay" << QJsonValue(with(with(socialPay(), "qrLink", null), "type", absent))
            << "sp-1|none|none|socialpay-payment://key=1";
        QTest::newRow("SocialPay without a deep link")
            << "socialpay" << QJsonValue(with(socialPay(), "socialDeeplink", null))
            << "\"data.socialDeeplink\": expected a text, found null";
        // The type reads 0 here and not "none": the record made without data differs from an
        // invoice whose type key is missing.
        QTest::newRow("SocialPay without data") << "socialpay" << null << "|0|none|";
        QTest::newRow("Toki") << "toki" << QJsonValue(toki()) << "t-1|TOKI-QR";
        QTest::newRow("Toki without a QR text")
            << "toki" << QJsonValue(with(toki(), "qrText", null)) << "t-1|none";
        // The message quotes the refused text, so a bad date can be recognised from the failure
        // alone.
        QTest::newRow("Toki with a date that is not one")
            << "toki" << QJsonValue(with(toki(), "date", "later"))
            << "\"data.date\": expected an ISO-8601 date-time, found \"later\"";
        // An empty id, the bar, then "none" for the optional QR text.
        QTest::newRow("Toki without data") << "toki" << null << "|none";
        QTest::newRow("HiPay") << "hipay" << QJsonValue(hipay()) << "h-1|HIPAY-QR";
        // Another key that is required without being part of the compared text.
        QTest::newRow("HiPay without paidAmount")
            << "hipay" << QJsonValue(with(hipay(), "paidAmount", absent))
            << "\"data.paidAmount\": required key is missing";
        QTest::newRow("DigiPay: the QR payload comes under status")
            << "digipay" << QJsonValue(digipay()) << "d-1|DIGIPAY-QR";
        QTest::newRow("DigiPay without memberSaleId")
            << "digipay" << QJsonValue(with(digipay(), "memberSaleId", absent)) << "d-1|DIGIPAY-QR";
        // A number isn't turned into a text, which is how a status in the style of the other
        // wallets would be refused here.
        QTest::newRow("DigiPay with a numeric status")
            << "digipay" << QJsonValue(with(digipay(), "status", 1))
            << "\"data.status\": expected a text, found 1";
        QTest::newRow("DigiPay without data") << "digipay" << null << "|";
    }

    void invoices()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonValue, data);
        QFETCH(QString, expected);

        // The row's kind only selects the reader; values and failures meet in the same comparison.
        QCOMPARE(invoiceRead(kind, data), expected);
    }

    void walletHistory()
    {
        const QJsonObject entry{{"id", "w-1"},
                                {"masterId", "master-1"},
                                {"masterName", "Kelm"},
                                {"date", "2024-05-01T10:20:00"},
                                {"amount", 5000.0},
                                {"att", 1},
                                {"type", 1},
                                {"promoCode", QJsonValue::Null}};
        // The nested calls change the id, the amount and the sign of one copy, while the first
        // entry stays as it was.
        const Parsed<QList<WalletModel>> wallet
            = dataToWallets(withData(
                  QJsonArray{entry,
                             with(with(with(entry, "id", "w-2"), "amount", 2000.0), "att", -1)}));
        // The check comes before the list is used, and prints the reader's message if it fails.
        QVERIFY2(wallet, qPrintable(outcome(wallet)));
        double balance = 0;
        for (const WalletModel &item : *wallet) {
            // The att value works as the sign of the amount: 5000 times 1 plus 2000 times -1
            // leaves 3000.
            balance += item.amount * item.att;
        }
        QCOMPARE(balance, 3000.0);
        QCOMPARE(wallet->first().type, WalletType::giftCard);

        // Index 4 is the first one past the range, so this checks the upper edge of the type.
        QCOMPARE(outcome(dataToWallets(withData(QJsonArray{with(entry, "type", 4)}))),
                 u"\"data[0].type\": index 4 is outside WalletType (0 to 3)");
        // The promo code may be null, as in the entry above, but a number in its place is refused.
        QCOMPARE(outcome(dataToWallets(withData(QJsonArray{with(entry, "promoCode", 7)}))),
                 u"\"data[0].promoCode\": expected a text, found 7");
        // No data means an empty history, not a failure.
        QVERIFY(dataToWallets(withData(QJsonValue::Null))->isEmpty());
    }

    void registerLookup_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("expected");  // found vatpayer citypayer name, or the failure

        const QJsonObject company{
            {"found", true}, {"vatpayer", true}, {"citypayer", false}, {"name", "Компани ХХК"}};
        QTest::newRow("found") << QJsonValue(company) << "1 1 0 Компани ХХК";
        // The expected text ends with a space, because the empty name still follows the separator.
        QTest::newRow("not found, empty name") << QJsonValue(
            QJsonObject{{"found", false}, {"vatpayer", false}, {"citypayer", false}, {"name", ""}})
                                               << "0 0 0 ";
        // Gives the same text as a company that wasn't found, so these fields alone don't tell the
        // two answers apart.
        QTest::newRow("no data") << QJsonValue(QJsonValue::Null) << "0 0 0 ";
        // An empty name is accepted above, a null one is not.
        QTest::newRow("name null") << QJsonValue(with(company, "name", QJsonValue::Null))
                                   << "\"data.name\": expected a text, found null";
        QTest::newRow("flag missing") << QJsonValue(with(company, "citypayer", absent))
                                      << "\"data.citypayer\": required key is missing";
    }

    void registerLookup()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, expected);

        const Parsed<EbarimtRegiserCheck> company = dataToMerchantInfo(withData(data));
        // The flags are printed as 1 or 0. The name is filled in last, so a percent sign in it
        // can't catch a later value.
        QCOMPARE(company ? QStringLiteral("%1 %2 %3 %4")
                               .arg(int(company->found))
                               .arg(int(company->vatpayer))
                               .arg(int(company->citypayer))
                               .arg(company->name)
                         : outcome(company),
                 expected);
    }

    void banks_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("expected");  // names and codes, or the failure

        const QJsonObject bank{
            {"id", "b-1"}, {"name", "Хаан банк"}, {"code", "050000"}, {"bankType", 1}};
        // Both entries keep the id b-1 and both are listed, in the order they came; the reader
        // doesn't merge them.
        QTest::newRow("banks") << QJsonValue(QJsonArray{bank, with(bank, "code", "040000")})
                               << "Хаан банк 050000, Хаан банк 040000";
        // One bad entry fails the whole list, even though the first bank is complete. The index in
        // the message counts from 0.
        QTest::newRow("bank type missing fails the list")
            << QJsonValue(QJsonArray{bank, with(bank, "bankType", absent)})
            << "\"data[1].bankType\": required key is missing";
        QTest::newRow("code missing") << QJsonValue(QJsonArray{with(bank, "code", absent)})
                                      << "\"data[0].code\": required key is missing";
        // An empty list joins to an empty text, which is how this row tells it from a failure
        // message.
        QTest::newRow("no data") << QJsonValue(QJsonValue::Null) << "";
    }

    void banks()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, expected);

        const Parsed<QList<Bank>> banks = dataToBanks(withData(data));
        QStringList shown;
        // On a failure the loop runs over an empty list, so the missing value is never read; the
        // message is compared below instead.
        for (const Bank &bank : banks ? *banks : QList<Bank>()) {
            shown.append(bank.name + u' ' + bank.code);
        }
        QCOMPARE(banks ? shown.join(u", "_s) : outcome(banks), expected);
    }

    void bankAccountsAndHolder()
    {
        // An empty bankName is valid here, while the check below refuses an account that lacks the
        // key.
        const QJsonObject account{
            {"id", "a-1"}, {"name", "Үндсэн"}, {"code", "5001234567"}, {"bankName", ""}};
        const Parsed<QList<BankAccount>> accounts
            = dataToBankAccounts(withData(QJsonArray{account}));
        QVERIFY(accounts);
        QCOMPARE(accounts->first().code, u"5001234567");
        QCOMPARE(
            outcome(dataToBankAccounts(withData(QJsonArray{with(account, "bankName", absent)}))),
            u"\"data[0].bankName\": required key is missing");
        QVERIFY(dataToBankAccounts(withData(QJsonValue::Null))->isEmpty());

        const Parsed<BankIban> holder
            = dataToBankIban(withData(QJsonObject{{"iban", "MN12000500"}, {"name", "Бат"}}));
        QVERIFY(holder);
        QCOMPARE(holder->name, u"Бат");
        // Without data the holder is a record with empty fields. The success is tested first, so
        // the fields are read only when there is a record.
        const Parsed<BankIban> none = dataToBankIban(withData(QJsonValue::Null));
        QVERIFY(none && none->iban.isEmpty() && none->name.isEmpty());
    }

    void giftCardGroups_data()
    {
        // A row holds a single group; the test puts it in a list, which is why the failures start
        // with data[0].
        QTest::addColumn<QJsonValue>("group");
        // note | amount qty | branch links "group/branch/name", or the failure
        QTest::addColumn<QString>("expected");

        QTest::newRow("a group") << QJsonValue(group()) << "Хавар|50000 10|g-1/branch-1/Төв";
        // Missing branches and null branches, in the next row, both read as no links, so the text
        // ends at the bar.
        QTest::newRow("without branches")
            << QJsonValue(with(group(), "branches", absent)) << "Хавар|50000 10|";
        QTest::newRow("branches null")
            << QJsonValue(with(group(), "branches", QJsonValue::Null)) << "Хавар|50000 10|";
        // A null note becomes an empty text and leaves nothing before the first bar.
        QTest::newRow("note null")
            << QJsonValue(with(group(), "note", QJsonValue::Null)) << "|50000 10|g-1/branch-1/Төв";
        QTest::newRow("without imageUrl") << QJsonValue(with(group(), "imageUrl", absent))
                                          << "\"data[0].imageUrl\": required key is missing";
        // The text has the shape of a date, but month 13 doesn't exist, so the reader must check
        // the value and not just the pattern.
        QTest::newRow("end date that is not one")
            << QJsonValue(with(group(), "endDate", "2024-13-01"))
            << "\"data[0].endDate\": expected an ISO-8601 date-time, found \"2024-13-01\"";
        // The path names both lists, the group's place and the link's place within it.
        QTest::newRow("branch link without its name")
            << QJsonValue(with(group(), "branches",
                               QJsonArray{QJsonObject{{"groupId", "g-1"}, {"branchId", "b"}}}))
            << "\"data[0].branches[0].branchName\": required key is missing";
    }

    void giftCardGroups()
    {
        QFETCH(QJsonValue, group);
        QFETCH(QString, expected);

        const Parsed<QList<GiftCardGroup>> groups
            = dataToGiftcardGroup(withData(QJsonArray{group}));
        // A failed reading has no first group to look at, so its message is compared here and the
        // test ends before the access below.
        if (!groups) {
            QCOMPARE(outcome(groups), expected);
            return;
        }
        const GiftCardGroup &read = groups->first();
        QStringList links;
        for (const GiftCardGroupBranch &link : read.branches) {
            links.append(link.groupId + u'/' + link.branchId + u'/' + link.branchName);
        }
        QCOMPARE(QStringLiteral("%1|%2 %3|%4")
                     .arg(read.note)
                     .arg(read.amount)
                     .arg(read.qty)
                     .arg(links.join(u',')),
                 expected);
    }

    void newGroupBody()
    {
        GiftCardGroup group;
        group.date = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
        group.endDate = group.date;
        QJsonObject body = group.toMap().toJsonValue().toObject();
        // A group that has no id yet leaves the key out of the body altogether.
        QVERIFY(!body.contains(u"id"_s));
        // The branches go the other way: with none set, the body still carries an empty array.
        QCOMPARE(body.value(u"branches"_s), QJsonValue(QJsonArray()));
        // The body's date has a space and milliseconds, unlike the form with a T that the samples
        // above are read from.
        QCOMPARE(body.value(u"date"_s), QJsonValue(u"2024-05-01 00:00:00.000"_s));
        QCOMPARE(body.value(u"qty"_s), QJsonValue(0));
    }

    void giftCards()
    {
        // One card has a null qr and the other a text, so the list shows that both are accepted.
        const Parsed<QList<Giftcard>> cards
            = dataToGiftCards(withData(QJsonArray{giftcard(), with(giftcard(), "qr", "QR")}));
        QVERIFY2(cards, qPrintable(outcome(cards)));
        QCOMPARE(cards->size(), 2);
        QCOMPARE(cards->first().promoCode, u"AB12CD");
        // The sample has no such key; a card that was just read starts out unselected.
        QVERIFY(!cards->first().isSelected);
        QCOMPARE(
            outcome(dataToGiftCards(withData(QJsonArray{with(giftcard(), "masterId", absent)}))),
            u"\"data[0].masterId\": required key is missing");
        // A fraction is refused, not rounded to 1 or 2.
        QCOMPARE(outcome(dataToGiftCards(withData(QJsonArray{with(giftcard(), "status", 1.5)}))),
                 u"\"data[0].status\": expected a whole number, found 1.5");
        QVERIFY(dataToGiftCards(withData(QJsonValue::Null))->isEmpty());
    }

    void giftCardColor_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QColor>("expected");

        // Serves as the fallback too: the last two rows, 5 and -1, lie outside the known 0 to 4 on
        // either side and expect the same orange.
        const QColor orange = QColor::fromRgba(0xFFF4841A);
        QTest::newRow("active") << 0 << orange;
        QTest::newRow("locked") << 1 << QColor::fromRgba(0xFF9C27B0);
        QTest::newRow("used") << 2 << QColor::fromRgba(0xFF4CAF50);
        // Taken from the theme and not written as a number, so the row still holds when the
        // theme's outline changes.
        QTest::newRow("invalid") << 3 << Theme::colors().outline;
        // The first byte is the alpha, 0xDE here, so this colour is slightly transparent; fromRgba
        // keeps it, where fromRgb would make it opaque.
        QTest::newRow("cancelled") << 4 << QColor::fromRgba(0xDED10606);
        QTest::newRow("unknown status") << 5 << orange;
        QTest::newRow("negative status") << -1 << orange;
    }

    void giftCardColor()
    {
        QFETCH(int, status);
        QFETCH(QColor, expected);

        // Only the status is set, so the colour can't depend on anything read from an answer.
        Giftcard card;
        card.status = status;
        QCOMPARE(card.statusColor(), expected);
    }
};

// The moc output follows the class because the class is declared in this source file and not in a
// header.
KELM_TEST(TestInvoiceReaders)
#include "tst_invoiceReaders.moc"
