// The receipt card of the sale detail: what each receipt row reads, the QR dialog of the first
// good receipt, the text that goes out with a shared receipt, and taking a receipt again (a
// dismissed buyer sheet sends nothing).

#include "salesWorld.h"

#include "saleSamples.h"

#include "components/buttons/myIconButton.h"
#include "components/tiles/defaultTile.h"
#include "core/config.h"
#include "core/utils.h"
#include "core/navigator.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"
#include "widgets/manager/sales/managerMemberSaleDetail.h"
#include "widgets/manager/sales/saleReceipts.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;
using salesTest::SalesWorld;
using salesTest::saleJson;

namespace {

QJsonObject receiptJson(const QJsonObject &changes = {})
{
    QJsonObject receipt = saleSamples::posApi();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        receipt.insert(it.key(), it.value());
    }
    return receipt;
}

MemberSalePosApi sampleReceipt(const QJsonObject &changes = {})
{
    return *MemberSalePosApi::fromJson(receiptJson(changes));
}

ManagerMemberSaleDetail *openReceiptDetail(SalesWorld &world, const QJsonObject &sale)
{
    world.sales = QJsonArray{sale};
    const QPointer<ManagerMemberSaleDetail> screen =
        new ManagerMemberSaleDetail(sale[u"id"_s].toString(), false, QString(), *world.provider, world.deviceHub);
    world.navigator->replaceAll(screen);
    const bool loaded = QTest::qWaitFor([&] { return screen && !screen->sale().id.isEmpty(); }, kelmtest::peerTimeout);
    return loaded ? screen.data() : nullptr;
}

// Records the links handed to the desktop instead of opening them.
class LinkRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

}  // namespace

class TestSaleReceipts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rows_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subTitle");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("tappable");
        QTest::newRow("a person's") << QJsonObject() << u"AB 12345678"_s << u"2024.05.01 10:21:00"_s << u"3,000₮"_s
                                    << true;
        QTest::newRow("a company's")
            << QJsonObject{{"billType", "3"}, {"customerNo", "5317878"}, {"customerName", "Kelm LLC"}}
            << u"5317878 (Kelm LLC)"_s << u"2024.05.01 10:21:00"_s << u"3,000₮"_s << true;
        // A failed record is read as an empty one: no date either.
        QTest::newRow("failed") << QJsonObject{{"success", false}} << u"Алдаатай"_s << u"Огноо байхгүй байна"_s
                                << QString() << false;
        QTest::newRow("empty amount, no date")
            << QJsonObject{{"amount", ""}, {"date", QJsonValue::Null}} << u"AB 12345678"_s
            << u"Огноо байхгүй байна"_s << u"0₮"_s << true;
        QTest::newRow("grouped amount") << QJsonObject{{"amount", "12,500.50"}} << u"AB 12345678"_s
                                        << u"2024.05.01 10:21:00"_s << u"12,500.5₮"_s << true;
        QTest::newRow("taken back") << QJsonObject{{"isReturned", true}} << u"AB 12345678"_s
                                    << u"2024.05.01 10:21:00"_s << u"3,000₮"_s << false;
    }

    void rows()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, title);
        QFETCH(QString, subTitle);
        QFETCH(QString, amount);
        QFETCH(bool, tappable);
        const saleReceipts::Row row = saleReceipts::row(sampleReceipt(changes));
        QCOMPARE(row.title, title);
        QCOMPARE(row.subTitle, subTitle);
        QCOMPARE(row.amount, amount);
        QCOMPARE(row.tappable, tappable);
    }

    // A person's receipt is named by its lottery number, any other by its bill id; the text is
    // of the first good receipt.
    void emailBody_data()
    {
        QTest::addColumn<QString>("billType");
        QTest::addColumn<QString>("second");
        QTest::newRow("person") << u"1"_s << u"Сугалааны дугаар: AB 12345678"_s;
        QTest::newRow("company") << u"3"_s << u"ДДТД: 000000001"_s;
    }

    void emailBody()
    {
        QFETCH(QString, billType);
        QFETCH(QString, second);
        const QJsonArray receipts{receiptJson({{"success", false}, {"lottery", "XX"}}),
                                  receiptJson({{"billType", billType}, {"amount", "11000"}}),
                                  receiptJson({{"lottery", "ZZ"}, {"billId", "999"}})};
        const MemberSale sale = *MemberSale::fromJson(
            saleJson(u"s1"_s, {{"no", 77}, {"date", "2024-05-01T10:15:00"}, {"posapis", receipts}}));
        QCOMPARE(saleReceipts::emailBody(sale, u"info@example.mn"_s),
                 QStringList({u"И-Баримт мэдээлэл:"_s, second, u"Дүн: 11,000₮"_s, u"Огноо: 2024.05.01 10:15:00"_s,
                              u"Борлуулалтын дугаар: 77"_s, QString(), u"--"_s, u"И-мэйл: info@example.mn"_s})
                     .join(u'\n'));
        const MemberSale without = *MemberSale::fromJson(
            saleJson(u"s1"_s, {{"posapis", QJsonArray{receiptJson({{"success", false}})}}}));
        QCOMPARE(saleReceipts::emailBody(without, u"info@example.mn"_s), QString());
    }

    // Either good receipt opens the first one's QR code; a taken-back one opens nothing.
    void qrOfTheFirstGoodReceipt()
    {
        SalesWorld world;
        const QJsonArray receipts{receiptJson({{"success", false}}), receiptJson({{"qrData", "FIRST"}}),
                                  receiptJson({{"qrData", "SECOND"}}),
                                  receiptJson({{"qrData", "BACK"}, {"isReturned", true}})};
        ManagerMemberSaleDetail *detail = openReceiptDetail(world, saleJson(u"s1"_s, {{"posapis", receipts}}));
        QVERIFY(detail);
        auto *back = detail->findChild<DefaultTile *>(u"receipt-3"_s);
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(world.navigator->top(), detail);
        auto *second = detail->findChild<DefaultTile *>(u"receipt-2"_s);
        QVERIFY(second);
        QTest::mouseClick(second, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<EbarimtQrContent *>(world.navigator->top()), kelmtest::peerTimeout);
        QCOMPARE(qobject_cast<EbarimtQrContent *>(world.navigator->top())->qrText(), u"FIRST"_s);
        QVERIFY(!detail->takeAgainAction()->isVisibleTo(detail));
    }

    // The buyer sheet closed without a choice: nothing reaches the back office.
    void dismissedBuyerSheetSendsNothing()
    {
        SalesWorld world;
        ManagerMemberSaleDetail *detail = openReceiptDetail(world, saleJson(u"s1"_s, {{"posapis", QJsonArray()}}));
        QVERIFY(detail);
        QVERIFY(detail->takeAgainAction()->isVisibleTo(detail));
        QWidget *before = world.navigator->top();
        QTest::mouseClick(detail->takeAgainAction(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() != before, kelmtest::peerTimeout);
        world.navigator->pop();
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), before, kelmtest::peerTimeout);
        QTest::qWait(50);
        QCOMPARE(world.office.requests("PUT", u"member/sale/update/ebarimt/info"_s).size(), 0);
        QCOMPARE(world.office.requests("GET", u"member/sale/ebarimt/take/again"_s).size(), 0);
    }

    // The receipt goes out as a mail: the subject and text encoded whole, nothing else.
    void sendOpensTheMailLink()
    {
        SalesWorld world;
        ManagerMemberSaleDetail *detail = openReceiptDetail(
            world, saleJson(u"s1"_s, {{"no", 77}, {"posapis", QJsonArray{receiptJson({{"lottery", "AB 1&2"}})}}}));
        QVERIFY(detail);
        LinkRecorder recorder;
        QDesktopServices::setUrlHandler(u"mailto"_s, &recorder, "open");
        auto *send = detail->findChild<MyIconButton *>(u"receiptSend"_s);
        QVERIFY(send);
        QTest::mouseClick(send, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.opened.size(), 1, kelmtest::peerTimeout);
        QDesktopServices::unsetUrlHandler(u"mailto"_s);
        const QString link = recorder.opened.first().toString(QUrl::FullyEncoded);
        QVERIFY2(link.startsWith(u"mailto:?subject=%D0%98-%D0%91%D0%B0%D1%80%D0%B8%D0%BC%D1%82%20%2377&body="_s),
                 qPrintable(link));
        QVERIFY2(link.contains(u"AB%201%262"_s), qPrintable(link));  // "&" stays in the text
        QCOMPARE(QUrl::fromPercentEncoding(link.section(u"&body="_s, 1).toLatin1()),
                 saleReceipts::emailBody(detail->sale(), Config::current().contactMail));
    }

    // A member without a business reads a purchase: no send action.
    void noSendForAMemberWithoutABusiness()
    {
        SalesWorld world(AppMode::user);
        ManagerMemberSaleDetail *detail = openReceiptDetail(world, saleJson(u"s1"_s));
        QVERIFY(detail);
        QVERIFY(!detail->findChild<MyIconButton *>(u"receiptSend"_s));
    }
};

KELM_TEST(TestSaleReceipts)
#include "tst_saleReceipts.moc"
