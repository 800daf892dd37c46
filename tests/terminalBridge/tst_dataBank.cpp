// A card terminal's transaction record: reading it, recording an approved sale with the back
// office, and the check that the terminal's last transaction already paid a sale.

#include "business/businessData.h"
#include "core/config.h"
#include "models/dataBank.h"
#include "models/localServices.h"
#include "support/fakeLocalService.h"
#include "support/onlyRequest.h"
#include "support/testRegistry.h"

#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;

namespace {

// A record as the terminal gives it, every value a text. The defaults are those of an approved
// transaction, so a test changes just the part it is about.
QJsonObject lastTransaction(const QString &amount, const QString &reference, const QString &code = u"000"_s,
                            const QString &message = u"Гүйлгээ зөвшөөрөгдсөн."_s)
{
    return {{u"db_ref_no"_s, reference}, {u"amount"_s, amount}, {u"response_code"_s, code},
            {u"response_msg"_s, message}, {u"trace_no"_s, u"000321"_s}, {u"model"_s, u"A920"_s}};
}

// A record that cannot be read comes back as a default-constructed sale; readsTextsOnly checks the
// reading itself.
DatabankPosSale readSale(const QJsonObject &json)
{
    const Parsed<DatabankPosSale> sale = DatabankPosSale::fromJson(json);
    return sale ? *sale : DatabankPosSale();
}

}  // namespace

// Goes from the inside out: the match rule on a record in memory, the reading of a record, the
// request to the back office, then the whole recovery through a fake local service.
class TestDataBank : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row is held against sale 457 at 15000, and each refused row departs from an accepted
    // record in one respect only.
    void matchRule_data()
    {
        QTest::addColumn<QJsonObject>("last");
        QTest::addColumn<bool>("paid");
        const QString ref = u"000000000457"_s;
        QTest::newRow("half a tugrik over") << lastTransaction(u"15000.5"_s, ref) << true;
        // The tolerance includes its edge: a difference of 1 still counts as paid, and 1.5 in the
        // next row does not.
        QTest::newRow("exactly one over") << lastTransaction(u"15001"_s, ref) << true;
        QTest::newRow("one and a half over") << lastTransaction(u"15001.5"_s, ref) << false;
        // The sale's number is compared after padding with zeros to twelve digits, so 457 has to
        // appear as 000000000457.
        QTest::newRow("reference not padded") << lastTransaction(u"15000"_s, u"457"_s) << false;
        QTest::newRow("declined") << lastTransaction(u"15000"_s, ref, u"001"_s) << false;
        // The approval code alone is not enough; the message has to agree as well.
        QTest::newRow("another message") << lastTransaction(u"15000"_s, ref, u"000"_s, u"Амжилттай"_s) << false;
        QTest::newRow("amount not a number") << lastTransaction(u"15k"_s, ref) << false;
        // QString reads "nan" as a number, and every ordering comparison with NaN is false. A rule
        // that only refused differences above 1 would therefore let it through.
        QTest::newRow("amount NaN") << lastTransaction(u"nan"_s, ref) << false;
    }
    void matchRule()
    {
        QFETCH(QJsonObject, last);
        QFETCH(bool, paid);
        QCOMPARE(isLastTransactionMatch(readSale(last), u"457"_s, 15000), paid);
    }

    void readsTextsOnly()
    {
        // The unchanged record has to read, or the two refusals below would prove nothing about
        // the changed key.
        QVERIFY(DatabankPosSale::fromJson(lastTransaction(u"1"_s, u"2"_s)));
        QJsonObject number = lastTransaction(u"1"_s, u"2"_s);
        number.insert(u"amount"_s, 15000);
        QVERIFY(!DatabankPosSale::fromJson(number));
        QJsonObject ignored = lastTransaction(u"1"_s, u"2"_s);
        ignored.insert(u"batch_no"_s, true);  // accepted keys must be texts too
        QVERIFY(!DatabankPosSale::fromJson(ignored));
    }

    // The back office's record: type 24, "true", the amount twice, absent values as null.
    void recordsTheApprovedSale()
    {
        businessTest::OfficeScope scope;
        QVERIFY(scope.start());
        scope.office.on("POST", u"databank/bt"_s, FakeResponse::envelope());
        // The sale is read just before its payment goes, to know it again should the answer be lost.
        scope.office.on("GET", u"member/sale/get"_s, FakeResponse::envelope());
        const DatabankPosSale sale = readSale(lastTransaction(u"15000"_s, u"000000000457"_s));
        // Runs the event loop until the coroutine ends, which lets the fake office answer in the
        // same thread.
        QVERIFY(QCoro::waitFor(DatabankPosSale::requestDtbPos(sale, u"s-1"_s)).status);
        // The terminal's db_ref_no goes out as enc_track, and its response code and message as
        // resp_code and note. The model is in the record but not in the body.
        const QJsonObject body{{u"memberSaleId"_s, u"s-1"_s},   {u"paymentType"_s, 24},
                               {u"status_code"_s, u"true"_s},   {u"trace_no"_s, u"000321"_s},
                               {u"note"_s, u"Гүйлгээ зөвшөөрөгдсөн."_s}, {u"enc_track"_s, u"000000000457"_s},
                               {u"amount"_s, u"15000"_s},       {u"amount2"_s, u"15000"_s},
                               {u"auth_code"_s, QJsonValue()},  {u"date"_s, QJsonValue()},
                               {u"time"_s, QJsonValue()},       {u"masked_pan"_s, QJsonValue()},
                               {u"merchant_id"_s, QJsonValue()}, {u"mongo_id"_s, QJsonValue()},
                               {u"resp_code"_s, u"000"_s},      {u"rrn"_s, QJsonValue()},
                               {u"terminal_id"_s, QJsonValue()}};
        // The read of the sale is expected too, so it is taken out before checking that the
        // payment was the only request.
        const QList<kelmtest::RecordedRequest> sent = kelmtest::withoutSaleReads(scope.office, u"databank/bt"_s);
        kelmtest::verifyOnlyJsonRequest(sent, "POST", u"databank/bt"_s, QByteArray(), body);
        // Comparing JSON objects says nothing about the order of keys, so the raw text is checked
        // as well. The expected beginning is exactly 60 bytes long.
        QCOMPARE(sent.first().body.left(60),
                 QByteArray(R"({"memberSaleId":"s-1","paymentType":24,"status_code":"true",)"));
    }

    // The local service's answer decides; any failure counts as not paid.
    void recoveryAsksTheService_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("paid");
        const QJsonObject paid = lastTransaction(u"15000"_s, u"000000000457"_s);
        QTest::newRow("already paid") << FakeResponse::envelope(paid) << true;
        // Approved and of the same amount: only the reference, 458 for 457, tells it from the sale
        // asked about.
        QTest::newRow("another sale") << FakeResponse::envelope(lastTransaction(u"15000"_s, u"000000000458"_s)) << false;
        QTest::newRow("no data") << FakeResponse::envelope() << false;
        QTest::newRow("refused by the service") << FakeResponse::error(u"busy"_s) << false;
        // The envelope is a good one, but its amount is a number, which the record's reader
        // refuses.
        QTest::newRow("unreadable record") << FakeResponse::envelope(QJsonObject{{u"amount"_s, 15000}}) << false;
        QTest::newRow("service error") << FakeResponse::raw(500) << false;
    }
    void recoveryAsksTheService()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, paid);
        kelmtest::FakeLocalService service;
        QVERIFY(service.start());
        service.on(kelmtest::LocalServiceOperation::lastTransactionKhaan, answer);
        // The configuration is shared by the whole process, so a copy is kept to put back.
        const Config saved = Config::current();
        Config config = saved;
        // The port is known only once the service has started.
        config.localServicePort = service.port();
        Config::install(config);
        const bool recovered = QCoro::waitFor(recoverLastTransactionKhaan(u"457"_s, 15000));
        // Put back before the comparison: a failing QCOMPARE returns at once and would leave later
        // tests with the port of a service that is gone.
        Config::install(saved);
        QCOMPARE(recovered, paid);
    }
};

// Adds the class to the registry before main() runs, under the name that a first argument can
// select.
KELM_TEST(TestDataBank)
#include "tst_dataBank.moc"
