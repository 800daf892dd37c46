// The receipt card of the sale detail: what each receipt row reads, the QR dialog of the first
// good receipt, the text that goes out with a shared receipt, sharing its A4 document (the mail
// link when that fails), and taking a receipt again (the buyer stored, the receipt asked for
// once, its QR code after the reload; a refused buyer or a dismissed sheet asks for none).

#include "salesWorld.h"

#include "saleSamples.h"

#include "components/buttons/myIconButton.h"
#include "components/ebarimt/ebarimtContent.h"
#include "components/modals/shareSheet.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "core/config.h"
#include "core/utils.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/manager/sales/managerMemberSaleDetail.h"
#include "widgets/manager/sales/saleReceipts.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;
using salesTest::SalesWorld;
using salesTest::saleJson;
using kelmtest::FakeResponse;

namespace {

// Each change replaces the sample's value under the same key, so a null change leaves the key
// present with null instead of removing it. With no changes the sample comes back as it is.
QJsonObject receiptJson(const QJsonObject &changes = {})
{
    QJsonObject receipt = saleSamples::posApi();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        receipt.insert(it.key(), it.value());
    }
    return receipt;
}

// The parse result is dereferenced unchecked, so the changes must leave a receipt that fromJson
// accepts.
MemberSalePosApi sampleReceipt(const QJsonObject &changes = {})
{
    return *MemberSalePosApi::fromJson(receiptJson(changes));
}

// Makes `sale` the one sale of the fake back office, opens its detail by the sale's id and waits
// for the load. Gives null when the load does not finish in time, so callers check the result
// before using it.
ManagerMemberSaleDetail *openReceiptDetail(SalesWorld &world, const QJsonObject &sale)
{
    world.sales = QJsonArray{sale};
    // QPointer turns null if the screen is destroyed while the wait below runs events, which keeps
    // the lambda from touching a dead widget.
    const QPointer<ManagerMemberSaleDetail> screen =
        new ManagerMemberSaleDetail(sale[u"id"_s].toString(), false, QString(), *world.provider, world.deviceHub);
    world.navigator->replaceAll(screen);
    // A non-empty sale id is the sign of a finished load, so the sale passed in needs an id.
    const bool loaded = QTest::qWaitFor([&] { return screen && !screen->sale().id.isEmpty(); }, kelmtest::peerTimeout);
    return loaded ? screen.data() : nullptr;
}

// Stands in for the desktop's share layer while it lives: records what it is asked, and fails
// when told to.
class RecordingShare : public ShareService {
public:
    struct Call {
        Action action;
        ShareDocument document;
    };
    // Installs itself as the current share service, and the destructor resets that to none instead
    // of to an earlier one. Use one at a time, and keep it alive until the share under test has
    // been made.
    RecordingShare() { ShareService::setCurrent(this); }
    ~RecordingShare() override { ShareService::setCurrent(nullptr); }
    Parsed<bool> share(Action action, const ShareDocument &document, QWidget *) override
    {
        // Recorded before the failure is looked at, so a share that fails still counts as one
        // call.
        calls.append({action, document});
        if (failure) {
            return ParseError{QString(), *failure};
        }
        return true;
    }
    QList<Call> calls;
    // Unset means shares succeed. Any set text, even an empty one, makes them fail with that text
    // as the message.
    std::optional<QString> failure;
};

// Taps the receipt card's send action and, on the share sheet, the row named `key`; an empty
// key dismisses the sheet.
bool chooseOnShareSheet(SalesWorld &world, ManagerMemberSaleDetail *detail, const QString &key)
{
    auto *send = detail->findChild<MyIconButton *>(u"receiptSend"_s);
    if (!send) {
        return false;
    }
    QTest::mouseClick(send, Qt::LeftButton);
    // The click may show the sheet only after further events, so the navigator's top is polled
    // until it is a ShareSheet.
    if (!QTest::qWaitFor([&] { return qobject_cast<ShareSheet *>(world.navigator->top()); }, kelmtest::peerTimeout)) {
        return false;
    }
    auto *sheet = qobject_cast<ShareSheet *>(world.navigator->top());
    if (key.isEmpty()) {
        // True here means that the sheet came up and was closed, not that anything was shared.
        world.navigator->pop();
        return true;
    }
    // Rows are found by object name: the key "print" looks for "share-print".
    auto *row = sheet->findChild<QWidget *>(u"share-"_s + key);
    if (!row) {
        return false;
    }
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    // Only the click is done at this point. Callers wait for the share or the mail link
    // themselves.
    return true;
}

// Records the links handed to the desktop instead of opening them.
class LinkRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls this by its name, "open", through the meta-object system. It
    // therefore has to stay a slot taking one QUrl, and renaming it means changing the
    // setUrlHandler calls too.
    void open(const QUrl &url) { opened.append(url); }
};

}  // namespace

// Row texts and the mail text are checked on parsed values without a window, while the tests of
// the sale detail each build their own SalesWorld. A slot ending in _data fills the table for the
// test of the same name, and that test runs once per row.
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
        // No changes, so these texts are the sample receipt's own; the rows below differ from them
        // just where their changes say so.
        QTest::newRow("a person's") << QJsonObject() << u"AB 12345678"_s << u"2024.05.01 10:21:00"_s << u"3,000₮"_s
                                    << true;
        // Bill type 3 swaps the lottery number in the title for the customer's number, with the
        // name in brackets after it.
        QTest::newRow("a company's")
            << QJsonObject{{"billType", "3"}, {"customerNo", "5317878"}, {"customerName", "Kelm LLC"}}
            << u"5317878 (Kelm LLC)"_s << u"2024.05.01 10:21:00"_s << u"3,000₮"_s << true;
        // A failed record is read as an empty one: no date either.
        QTest::newRow("failed") << QJsonObject{{"success", false}} << u"Алдаатай"_s << u"Огноо байхгүй байна"_s
                                << QString() << false;
        // An empty amount on a good receipt reads as 0₮ and the row stays tappable, unlike the
        // failed record above, which shows no amount at all.
        QTest::newRow("empty amount, no date")
            << QJsonObject{{"amount", ""}, {"date", QJsonValue::Null}} << u"AB 12345678"_s
            << u"Огноо байхгүй байна"_s << u"0₮"_s << true;
        // The amount arrives as text with its own grouping comma; "12,500.50" is read as a number
        // and written again without the trailing zero.
        QTest::newRow("grouped amount") << QJsonObject{{"amount", "12,500.50"}} << u"AB 12345678"_s
                                        << u"2024.05.01 10:21:00"_s << u"12,500.5₮"_s << true;
        // A returned receipt keeps its texts and loses just the tap.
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
        // The good receipt under test sits between a failed one (XX) and a later good one (ZZ,
        // 999), so picking either neighbour would put a wrong number in the text.
        const QJsonArray receipts{receiptJson({{"success", false}, {"lottery", "XX"}}),
                                  receiptJson({{"billType", billType}, {"amount", "11000"}}),
                                  receiptJson({{"lottery", "ZZ"}, {"billId", "999"}})};
        // The sale's time, 10:15, differs from the sample receipt's 10:21. The expected text has
        // 10:15:00, so the date line comes from the sale and not from the receipt.
        const MemberSale sale = *MemberSale::fromJson(
            saleJson(u"s1"_s, {{"no", 77}, {"date", "2024-05-01T10:15:00"}, {"posapis", receipts}}));
        // The empty entry in the list becomes the blank line before the "--" of the signature.
        QCOMPARE(saleReceipts::emailBody(sale, u"info@example.mn"_s),
                 QStringList({u"И-Баримт мэдээлэл:"_s, second, u"Дүн: 11,000₮"_s, u"Огноо: 2024.05.01 10:15:00"_s,
                              u"Борлуулалтын дугаар: 77"_s, QString(), u"--"_s, u"И-мэйл: info@example.mn"_s})
                     .join(u'\n'));
        // With no good receipt the whole text is empty, signature included.
        const MemberSale without = *MemberSale::fromJson(
            saleJson(u"s1"_s, {{"posapis", QJsonArray{receiptJson({{"success", false}})}}}));
        QCOMPARE(saleReceipts::emailBody(without, u"info@example.mn"_s), QString());
    }

    // Either good receipt opens the first one's QR code; a taken-back one opens nothing.
    void qrOfTheFirstGoodReceipt()
    {
        SalesWorld world;
        // Tiles are named by position in this list, failed records counted: receipt-2 is SECOND
        // and receipt-3 is BACK.
        const QJsonArray receipts{receiptJson({{"success", false}}), receiptJson({{"qrData", "FIRST"}}),
                                  receiptJson({{"qrData", "SECOND"}}),
                                  receiptJson({{"qrData", "BACK"}, {"isReturned", true}})};
        ManagerMemberSaleDetail *detail = openReceiptDetail(world, saleJson(u"s1"_s, {{"posapis", receipts}}));
        QVERIFY(detail);
        auto *back = detail->findChild<DefaultTile *>(u"receipt-3"_s);
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        // A dialog that must not come cannot be waited for, so events run for a moment before the
        // top is compared.
        QTest::qWait(50);
        QCOMPARE(world.navigator->top(), detail);
        auto *second = detail->findChild<DefaultTile *>(u"receipt-2"_s);
        QVERIFY(second);
        // The tap is on SECOND and the code expected below is FIRST, which shows that the tapped
        // row does not decide the code.
        QTest::mouseClick(second, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<EbarimtQrContent *>(world.navigator->top()), kelmtest::peerTimeout);
        QCOMPARE(qobject_cast<EbarimtQrContent *>(world.navigator->top())->qrText(), u"FIRST"_s);
        QVERIFY(!detail->takeAgainAction()->isVisibleTo(detail));
    }

    // The QR dialog keeps the lottery number whole on its line, as narrow as the dialog is.
    void lotteryNumberStaysWhole()
    {
        EbarimtQrContent content(sampleReceipt({{"lottery", "KL 31646028"}, {"amount", "22000.00"}}));
        // The size hint is the width at which the line could break; a wider window would hide a
        // bad wrap.
        content.resize(content.sizeHint());
        content.show();
        QVERIFY(QTest::qWaitForWindowExposed(&content));
        MyText *lines = nullptr;
        // Looks for the digits alone, so the label is found whatever stands between them and the
        // letters.
        for (MyText *text : content.findChildren<MyText *>()) {
            if (text->text().contains(u"31646028"_s)) {
                lines = text;
            }
        }
        QVERIFY(lines);
        // shownText() gives the text with its line breaks as displayed, so each entry here is one
        // visible line.
        const QStringList shown = lines->shownText().split(u'\n');
        // Both parts have to be on the same line: "KL" ending one line and "31646028" starting the
        // next fails. They are looked for separately, so the kind of space between them does not
        // matter.
        const bool whole = std::any_of(shown.cbegin(), shown.cend(), [](const QString &line) {
            return line.contains(u"KL"_s) && line.contains(u"31646028"_s);
        });
        QVERIFY2(whole, qPrintable(shown.join(u" | "_s)));
    }

    // The buyer sheet closed without a choice: nothing reaches the back office.
    void dismissedBuyerSheetSendsNothing()
    {
        SalesWorld world;
        // A sale without receipts is what brings up the take-again action.
        ManagerMemberSaleDetail *detail = openReceiptDetail(world, saleJson(u"s1"_s, {{"posapis", QJsonArray()}}));
        QVERIFY(detail);
        QVERIFY(detail->takeAgainAction()->isVisibleTo(detail));
        // The sheet is recognised as any top widget other than this one, and closing it has to
        // bring this one back.
        QWidget *before = world.navigator->top();
        QTest::mouseClick(detail->takeAgainAction(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() != before, kelmtest::peerTimeout);
        world.navigator->pop();
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), before, kelmtest::peerTimeout);
        // Gives a request sent by mistake time to arrive before the zero counts are checked.
        QTest::qWait(50);
        QCOMPARE(world.office.requests("PUT", u"member/sale/update/ebarimt/info"_s).size(), 0);
        QCOMPARE(world.office.requests("GET", u"member/sale/ebarimt/take/again"_s).size(), 0);
    }

    // Taking a receipt again: the buyer chosen on the sheet goes out in the PUT, the receipt is
    // asked for once, and the reloaded sale's QR code shows. A refused PUT asks for no receipt
    // and keeps the screen as it was.
    void takeAgain_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("taken") << false;
        QTest::newRow("buyer refused") << true;
    }

    void takeAgain()
    {
        QFETCH(bool, refused);
        SalesWorld world;
        // The bill type 1 set here is the "type":1 expected in the PUT body further down.
        ManagerMemberSaleDetail *detail =
            openReceiptDetail(world, saleJson(u"s1"_s, {{"posapis", QJsonArray()}, {"posApiBillType", 1}}));
        QVERIFY(detail);
        world.office.on("PUT", u"member/sale/update/ebarimt/info"_s,
                        refused ? FakeResponse::error(u"Регистр буруу"_s) : FakeResponse::envelope());
        // Plays the back office making the receipt: the stored sale gains it here, so the detail
        // can show it only after loading the sale again. toObject() gives a copy, which is why the
        // changed sale has to be put back with replace().
        world.office.on("GET", u"member/sale/ebarimt/take/again"_s, [&world](const kelmtest::RecordedRequest &) {
            QJsonObject sale = world.sales.at(0).toObject();
            sale.insert(u"posapis"_s, QJsonArray{receiptJson({{"qrData", "AGAIN"}})});
            world.sales.replace(0, sale);
            return FakeResponse::envelope();
        });
        // Opening the detail has already read the sale, so later reads are counted from this
        // number.
        const qsizetype loads = world.office.requests("GET", u"member/sale/get"_s).size();
        QVERIFY(kelmtest::tap(detail->takeAgainAction()));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<EbarimtContent *>(world.navigator->top()), kelmtest::peerTimeout);
        auto *sheet = qobject_cast<EbarimtContent *>(world.navigator->top());
        // The sheet can be confirmed as it opens, with nothing typed in.
        QVERIFY(sheet->canConfirm());
        QAbstractButton *done = nullptr;
        // The button is found by its translated caption, whatever its case. Hidden buttons are
        // skipped, as one with the same caption could not be tapped.
        for (QAbstractButton *button : sheet->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->text().compare(Lang::get(u"done"_s), Qt::CaseInsensitive) == 0) {
                done = button;
            }
        }
        QVERIFY(done);
        QVERIFY(kelmtest::tap(done));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"member/sale/update/ebarimt/info"_s).size(), 1,
                                  kelmtest::peerTimeout);
        // Compared byte for byte, so the order of the keys and the empty fields are part of what
        // is checked.
        QCOMPARE(world.office.requests("PUT", u"member/sale/update/ebarimt/info"_s).first().body,
                 QByteArray(R"({"id":"s1","type":1,"name":"","no":"","code":""})"));
        if (refused) {
            QTRY_COMPARE_WITH_TIMEOUT(world.overlayText(), u"Регистр буруу"_s, kelmtest::peerTimeout);
            // The counts below are of things that must not happen, so they are read after the back
            // office has settled.
            QVERIFY(world.office.settle());
            QCOMPARE(world.office.requests("GET", u"member/sale/ebarimt/take/again"_s).size(), 0);
            QCOMPARE(world.office.requests("GET", u"member/sale/get"_s).size(), loads);
            QVERIFY(detail->sale().posapis.isEmpty());
            return;
        }
        // "AGAIN" exists only in the receipt added by the handler above, so this dialog proves
        // that the reload came after the take-again request.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<EbarimtQrContent *>(world.navigator->top()), kelmtest::peerTimeout);
        QCOMPARE(qobject_cast<EbarimtQrContent *>(world.navigator->top())->qrText(), u"AGAIN"_s);
        const QList<kelmtest::RecordedRequest> taken = world.office.requests("GET", u"member/sale/ebarimt/take/again"_s);
        QCOMPARE(taken.size(), 1);
        QCOMPARE(taken.first().query, "saleId=s1");
        QCOMPARE(world.office.requests("GET", u"member/sale/get"_s).size(), loads + 1);
        QCOMPARE(detail->sale().posapis.size(), 1);
        // The new receipt hides the action again, so the same sale offers no second one.
        QVERIFY(!detail->takeAgainAction()->isVisibleTo(detail));
    }

    // The A4 document goes to the share layer as chosen on the sheet, with its subject and
    // text; no mail then.
    void shareHandsOnTheDocument_data()
    {
        QTest::addColumn<QString>("key");
        // The enum travels through the table as an int, and the recorded action is cast the same
        // way for the comparison.
        QTest::addColumn<int>("action");
        QTest::newRow("open") << u"open_file"_s << int(ShareService::Action::open);
        QTest::newRow("print") << u"print"_s << int(ShareService::Action::print);
        QTest::newRow("save as") << u"save_as"_s << int(ShareService::Action::saveAs);
    }

    void shareHandsOnTheDocument()
    {
        QFETCH(QString, key);
        QFETCH(int, action);
        SalesWorld world;
        ManagerMemberSaleDetail *detail = openReceiptDetail(
            world, saleJson(u"s1"_s, {{"no", 77}, {"posapis", QJsonArray{receiptJson({{"lottery", "AB 1&2"}})}}}));
        QVERIFY(detail);
        // Declared after the world, so it is destroyed first and the service is reset while the
        // world still stands.
        RecordingShare share;
        LinkRecorder recorder;
        // The handler holds for the whole process, so it is taken off again before the recorder
        // goes out of scope.
        QDesktopServices::setUrlHandler(u"mailto"_s, &recorder, "open");
        QVERIFY(chooseOnShareSheet(world, detail, key));
        QTRY_COMPARE_WITH_TIMEOUT(share.calls.size(), 1, kelmtest::peerTimeout);
        // The share has been recorded by now; this leaves time for a mail link that should not
        // follow it.
        QTest::qWait(50);
        QDesktopServices::unsetUrlHandler(u"mailto"_s);
        QCOMPARE(recorder.opened.size(), 0);
        const RecordingShare::Call call = share.calls.first();
        QCOMPARE(int(call.action), action);
        // The file is named by the sale's number, here 77, and not by its id.
        QCOMPARE(call.document.path, QDir::tempPath() + u"/ebarimt_77.pdf"_s);
        QCOMPARE(call.document.mimeType, u"application/pdf"_s);
        QCOMPARE(call.document.subject, u"И-Баримт #77"_s);
        QCOMPARE(call.document.text, saleReceipts::emailBody(detail->sale(), Config::current().contactMail));
        // The file must still be there after the share call has returned, and "%PDF-" is how a PDF
        // file begins.
        QFile file(call.document.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(call.document.paint);
    }

    // A share that fails falls back to the mail link: the subject and text encoded whole.
    void failedShareOpensTheMailLink()
    {
        SalesWorld world;
        // The lottery number holds a space and an "&" because both would break a mail link if left
        // as they are: a bare "&" would end the body field after "AB 1".
        ManagerMemberSaleDetail *detail = openReceiptDetail(
            world, saleJson(u"s1"_s, {{"no", 77}, {"posapis", QJsonArray{receiptJson({{"lottery", "AB 1&2"}})}}}));
        QVERIFY(detail);
        RecordingShare share;
        share.failure = u"no printer"_s;
        LinkRecorder recorder;
        QDesktopServices::setUrlHandler(u"mailto"_s, &recorder, "open");
        // Has to be set before the share fails. The test also fails if this warning never comes,
        // so it checks the logging too.
        QTest::ignoreMessage(QtWarningMsg, "Share error: no printer");
        QVERIFY(chooseOnShareSheet(world, detail, u"print"_s));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.opened.size(), 1, kelmtest::peerTimeout);
        QDesktopServices::unsetUrlHandler(u"mailto"_s);
        QCOMPARE(share.calls.size(), 1);
        // Fully encoded, so that the checks below see the percent codes and not decoded letters.
        const QString link = recorder.opened.first().toString(QUrl::FullyEncoded);
        // The "#" of "#77" must go out as %23, or the rest of the link would be read as a
        // fragment. Nothing stands between "mailto:" and "?", so the link names no recipient.
        QVERIFY2(link.startsWith(u"mailto:?subject=%D0%98-%D0%91%D0%B0%D1%80%D0%B8%D0%BC%D1%82%20%2377&body="_s),
                 qPrintable(link));
        QVERIFY2(link.contains(u"AB%201%262"_s), qPrintable(link));  // "&" stays in the text
        // Everything after "&body=" is decoded and compared with the plain text, line breaks
        // included.
        QCOMPARE(QUrl::fromPercentEncoding(link.section(u"&body="_s, 1).toLatin1()),
                 saleReceipts::emailBody(detail->sale(), Config::current().contactMail));
    }

    // Dismissing the share sheet ends the flow: nothing shared, no mail.
    void dismissedShareSheetSendsNothing()
    {
        SalesWorld world;
        // The sample sale is used unchanged; it has to show the send action, or chooseOnShareSheet
        // gives false.
        ManagerMemberSaleDetail *detail = openReceiptDetail(world, saleJson(u"s1"_s));
        QVERIFY(detail);
        RecordingShare share;
        LinkRecorder recorder;
        QDesktopServices::setUrlHandler(u"mailto"_s, &recorder, "open");
        QVERIFY(chooseOnShareSheet(world, detail, QString()));
        QTest::qWait(100);
        QDesktopServices::unsetUrlHandler(u"mailto"_s);
        QCOMPARE(share.calls.size(), 0);
        QCOMPARE(recorder.opened.size(), 0);
        // The detail is back on top, so no message was put over it either.
        QCOMPARE(world.navigator->top(), detail);
    }

    // A member without a business reads a purchase: no send action.
    void noSendForAMemberWithoutABusiness()
    {
        // The app mode is what differs from the test above, where the same sale does have the send
        // action.
        SalesWorld world(AppMode::user);
        ManagerMemberSaleDetail *detail = openReceiptDetail(world, saleJson(u"s1"_s));
        QVERIFY(detail);
        // findChild finds hidden widgets too, so the button must not exist at all.
        QVERIFY(!detail->findChild<MyIconButton *>(u"receiptSend"_s));
    }
};

// Both this class and LinkRecorder declare Q_OBJECT in a .cpp file, so the moc output is included
// below, after their definitions.
KELM_TEST(TestSaleReceipts)
#include "tst_saleReceipts.moc"
