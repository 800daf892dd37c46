// What a tap on each payment method does, with no screen, against the fake back office and
// hub: which dialogs it asks, the PIN rule, the amount it charges, the wallet invoices' QR
// dialog (and how it closes), the wallet balance, the employee code and the gift card's keypad.
// Refused flows must send nothing.

#include "paymentWorld.h"
#include "components/dialogs/loadingDialog.h"
#include "components/numberKeys/numberDialog.h"
#include "components/numberKeys/numberKeysCommon.h"
#include "components/pin/pinDialog.h"
#include "components/widgets/myText.h"
#include "components/widgets/qrCodeView.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/secureStorage.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/paymentHub.h"
#include "support/languageScope.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/settle.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/menu/payment/modals/qrDialog.h"
#include "widgets/menu/payment/modals/voucherDialog.h"
#include "widgets/menu/payment/paymentFlows.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;
using paymentTest::PaymentWorld;
using paymentTest::paid;
using paymentTest::saleJson;
using paymentTest::underPayment;

namespace {

// The sample sale owes 3100 and has 500 paid: every flow without a typed amount charges 2600.
constexpr double openAmount = 2600.0;
// A sale status that is neither paid nor the one the tests start from; an open QR dialog has to
// survive it.
constexpr int readyStatus = 6;
// Put in posApiBillType, this makes the sale one that the credit method accepts; without it that
// method ends in a notice.
constexpr int invoiceBill = 5;

// Id and name are made from the type, so type 6 becomes "m6" with the name "M6". The HiPay rows of
// qrInvoices_data() count on that name in the dialog's title.
MemberSalePaymentMethod flowMethod(int type)
{
    const QJsonObject json{{u"id"_s, u"m"_s + QString::number(type)}, {u"paymentType"_s, type},
                           {u"name"_s, u"M"_s + QString::number(type)}, {u"imgUrl"_s, QJsonValue::Null},
                           {u"note"_s, u""_s}};
    return MemberSalePaymentMethod::fromJson(json).value();
}

// The two ids come back in different requests: branch-1 as branchId in a payment's body, master-1
// as masterId in the wallet balance query. As they differ, sending one in place of the other fails
// a comparison.
Branch flowBranch()
{
    Branch branch;
    branch.id = u"branch-1"_s;
    branch.masterId = u"master-1"_s;
    return branch;
}

// What the flows sent, as "path?query": the sale's reloads, the hub and the roles left out.
QStringList flowRequests(const kelmtest::FakeBackOffice &office)
{
    // These requests are not the tapped method's own work, and counting them would tie the
    // expected lists to the timing of reloads and hub traffic. The hub's handshake is matched by
    // its ending instead of a full path.
    static const QStringList background{u"member/sale/get"_s, u"log"_s, u"device/members"_s};
    QStringList sent;
    for (const RecordedRequest &request : office.requests()) {
        if (!background.contains(request.path) && !request.path.endsWith(u"/negotiate"_s)) {
            // The question mark is added even when there is no query, which is why the expected
            // payment entry reads "member/sale/pay?". Bodies are not part of the entry, so tests
            // that care about them read the request itself.
            sent.append(request.path + u'?' + QString::fromUtf8(request.query));
        }
    }
    return sent;
}

// The search goes through the whole tree below the widget, so nested texts are found too, whether
// visible or not. A null widget gives an empty list, so the result can also be joined into a
// failure message when no page is there.
QStringList shownTexts(const QWidget *widget)
{
    QStringList texts;
    if (widget) {
        for (const MyText *text : widget->findChildren<MyText *>()) {
            texts.append(text->text());
        }
    }
    return texts;
}

// The result is empty both when no overlay is open and when the open one has no text, so a test
// for a message has to compare with a text that is not empty.
QString overlayText()
{
    const LoadingDialog *overlay = LoadingDialog::current();
    return overlay ? overlay->text() : QString();
}

// The fields that all the wallets' test invoices share; what belongs to one wallet is laid over
// them with invoiceWith().
QJsonObject invoiceBase()
{
    return {{u"id"_s, u"inv-1"_s}, {u"memberSaleId"_s, u"s1"_s}, {u"date"_s, u"2026-01-02T03:04:05"_s},
            {u"amount"_s, openAmount}, {u"paidAmount"_s, 0.0}};
}

// Works on a copy and returns it. insert() replaces a key that is already there, which
// invoiceFailures_data() uses to spoil a good QPay invoice by putting the number 5 in its qr_text.
QJsonObject invoiceWith(QJsonObject invoice, const QJsonObject &more)
{
    for (auto it = more.begin(); it != more.end(); ++it) {
        invoice.insert(it.key(), it.value());
    }
    return invoice;
}

// An undefined value leaves the key out, while a null is sent as an explicit null. The row "HiPay
// without a QR text" passes QJsonValue(), which is null, so its answer does contain the key.
QJsonObject hipayInvoice(const QJsonValue &qrData)
{
    QJsonObject invoice = invoiceWith(invoiceBase(), {{u"status"_s, 0}});
    if (!qrData.isUndefined()) {
        invoice.insert(u"qrData"_s, qrData);
    }
    return invoice;
}

// The code has to show qr_text. The short link in the same answer must not take its place.
QJsonObject qpayInvoice()
{
    return invoiceWith(invoiceBase(), {{u"invoice_id"_s, u"q-1"_s}, {u"qr_text"_s, u"QP-QR"_s},
                                       {u"qPay_shortUrl"_s, u"https://s.qpay.test/x"_s},
                                       {u"invoice_code"_s, u"KELM"_s}, {u"status"_s, 0},
                                       {u"callback_url"_s, u"https://kelm.test/cb"_s}});
}

// The two texts that compete for the code are parameters. With an empty deeplink the code shows
// qrLink; with a deeplink that is not opened it shows the deeplink, even when a qrLink is there.
QJsonObject socialPayInvoice(const QString &deeplink, const QJsonValue &qrLink)
{
    return invoiceWith(invoiceBase(), {{u"transactionId"_s, u"t-1"_s}, {u"invoice"_s, u"i-1"_s},
                                       {u"status"_s, 0}, {u"type"_s, 0},
                                       {u"callbackUrl"_s, u"https://kelm.test/cb"_s},
                                       {u"redirectUrl"_s, u"https://kelm.test/done"_s},
                                       {u"qrLink"_s, qrLink}, {u"socialDeeplink"_s, deeplink}});
}

// The text for the code travels in status here, a field that holds a number in the other wallets'
// invoices.
QJsonObject digipayInvoice()
{
    return invoiceWith(invoiceBase(), {{u"invoiceId"_s, u"d-1"_s}, {u"redirectUrl"_s, u"https://kelm.test/d"_s},
                                       {u"status"_s, u"DP-QR"_s}});
}

// The pair under which the fake office keeps an answer. qrInvoices() uses one route both to set
// the answer and to look up the requests, so the two cannot differ.
struct InvoiceRoute {
    QByteArray method;
    QString path;
};

// The default branch serves type 23, the one type in qrInvoices_data() that has no case of its
// own. A new row with another type needs a case here, or its answer would be set on DigiPay's
// path.
InvoiceRoute invoiceRoute(int type)
{
    switch (type) {
    case 6:
        return {"POST", u"hipay/invoice"_s};
    case 7:
        return {"POST", u"toki/invoice"_s};
    case 12:
        return {"GET", u"qpay/invoice/create/membersale"_s};
    case 13:
        return {"GET", u"socialpay/invoice/create/membersale"_s};
    default:
        return {"GET", u"digipay/invoice/create/membersale"_s};
    }
}

}  // namespace

// Where the wallet app's links would have gone.
class FlowUrlRecorder : public QObject {
    Q_OBJECT
public:
    // Kept in the order of opening. The recorder lives as long as the test class, so init() has to
    // empty the list before each test.
    QList<QUrl> opened;
public Q_SLOTS:
    // setUrlHandler() is given this method by its name, as the string "open", so renaming it or
    // changing its parameter breaks the link without an error from the compiler.
    void open(const QUrl &url) { opened.append(url); }
};

// Most tests follow one path: set the office's answers, open the flows on a sale, tap a method,
// answer its dialogs with steps, then compare the recorded requests, the overlay and the
// navigator's depth. Answers have to be in place before the tap that asks for them. In the data
// rows the steps are also a claim about which dialogs come and in what order, because
// answerSteps() times out on one that is missing or out of turn.
class TestPaymentFlows : public QObject {
    Q_OBJECT

    std::unique_ptr<PaymentWorld> world;
    // The world's window is its Qt parent and deletes it, so this pointer must not be used between
    // cleanup() and the next init().
    DeviceHub *deviceHub = nullptr;
    // One recorder serves the whole class, because the URL handlers are set once in initTestCase()
    // and point at it.
    FlowUrlRecorder recorder;
    // The device's roles are kept in a store of the test's own.
    std::unique_ptr<QTemporaryDir> storeDir;

    // The flows for the sale, with no screen: the sale is current and its payment group joined.
    QPointer<PaymentFlows> openFlows(QJsonObject sale, int mode = 0)
    {
        const QString id = sale[u"id"_s].toString();
        // The fake office answers the sale's reloads from this map. It gets the same JSON as the
        // provider, so a reload brings back the sale the test began with until the test changes
        // the entry.
        world->sales.insert(id, sale);
        world->provider->setMemberSale(MemberSale::fromJson(sale).value());
        // The join is waited for, so that a change announced later by notifyPaymentChanged() finds
        // this client in the sale's group.
        QCoro::waitFor(world->hub->startAndJoinPayment(id));
        auto *flows = new PaymentFlows(flowBranch(), PaymentHolders::current(), world->window.get());
        // Mode 0 charges what is still open. In mode 1 the methods that can be paid in parts first
        // ask for an amount in a NumberDialog; the employee code and the gift card do not.
        flows->setPaymentMode(mode);
        return flows;
    }

    // The flag is not set directly: it goes into the answer for the device's members, which the
    // hub then fetches. The last check proves that it arrived, as a PIN row run without the flag
    // would fail at a dialog that never comes. Call it before the tap.
    void setHasPin(bool hasPin)
    {
        QJsonObject member = kelmtest::memberJson(BranchMemberType::kiosk);
        member.insert(u"hasPin"_s, hasPin);
        world->office.on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray{member}));
        QVERIFY(QCoro::waitFor(deviceHub->reqMembers()).status);
        QCOMPARE(deviceHub->currentDeviceMember().hasPin, hasPin);
    }

    // The name comes from the meta object, so it is that of the actual class and not QWidget. A
    // dialog named in a step therefore needs Q_OBJECT; otherwise the name of its base class would
    // appear here.
    QString topClass() const
    {
        const QWidget *top = world->navigator->top();
        return top ? QString::fromLatin1(top->metaObject()->className()) : QString();
    }

    // Clicks the keys of a keypad dialog, then its "done".
    static void typeOnKeypad(QWidget *dialog, const QString &keys)
    {
        for (const QChar key : keys) {
            QAbstractButton *button = nullptr;
            // Each keypad has its own way to find a key. A dialog of another kind, or a key the
            // keypad lacks, leaves the button null, and the check below then names the key.
            if (auto *voucher = qobject_cast<VoucherDialog *>(dialog)) {
                button = voucher->key(QString(key));
            } else if (auto *number = qobject_cast<NumberDialog *>(dialog)) {
                button = number->keys()->button(QString(key));
            } else if (auto *pin = qobject_cast<PinDialog *>(dialog)) {
                button = pin->keys()->button(QString(key));
            }
            QVERIFY2(button, qPrintable(u"no key "_s + key));
            QVERIFY(kelmtest::tap(button));
        }
        if (qobject_cast<PinDialog *>(dialog)) {
            return;  // four digits send it by themselves
        }
        // The last DialogButton in the widget tree is taken for "done", so the order in which
        // NumberDialog and VoucherDialog create their buttons matters here.
        const QList<DialogButton *> buttons = dialog->findChildren<DialogButton *>();
        QVERIFY(kelmtest::tap(buttons.last()));
    }

    // Each step waits for the named dialog on top, then answers it: "Class=value" closes it
    // with the value ("Class=" dismisses it), "Class#keys" types the keys on it.
    void answerSteps(const QStringList &steps)
    {
        for (const QString &step : steps) {
            // The first '=' or '#' divides the step: "NumberDialog#77" gives the dialog
            // NumberDialog and the value 77. Each step must contain one of the two, because the
            // character at this position is read again below.
            const qsizetype split = step.indexOf(QRegularExpression(u"[=#]"_s));
            const QString dialog = step.left(split);
            const QString value = step.mid(split + 1);
            QTRY_COMPARE_WITH_TIMEOUT(topClass(), dialog, kelmtest::peerTimeout);
            // Remembered before the answer is given, so that the wait at the end can tell this
            // dialog from whatever follows it. Without that wait the next step could still meet
            // the dialog just answered. If the dialog is deleted, the pointer turns null and the
            // wait ends as well.
            const QPointer<QWidget> top = world->navigator->top();
            if (step.at(split) == u'#') {
                typeOnKeypad(top, value);
            } else if (value.isEmpty()) {
                world->navigator->pop();
            } else {
                world->navigator->pop(value);
            }
            QTRY_VERIFY2_WITH_TIMEOUT(world->navigator->top() != top, qPrintable(step), kelmtest::peerTimeout);
        }
    }

    // Taps the method, answers the steps and waits for the flow to end.
    void tapAndAnswer(PaymentFlows *flows, int type, const QStringList &steps)
    {
        // The flow is started and not awaited: it is held at its dialogs until answerSteps()
        // answers them, so waiting for it on this line would never end.
        detached(flows->tapMethod(flowMethod(type)), flows);
        answerSteps(steps);
        // A failed check inside answerSteps() returns from that function alone, so the failure has
        // to be asked for here. Going on would add a second timeout for a flow that is still held
        // at a dialog. Callers repeat the question for the same reason.
        if (QTest::currentTestFailed()) {
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!flows->isBusy(), kelmtest::peerTimeout);
        // The flow has ended, but a request too many could still be on its way. This pause lets it
        // be recorded before the caller compares the lists.
        QTest::qWait(100);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Links with these two schemes go to the recorder instead of the desktop, so no app is
        // started by the tests.
        QDesktopServices::setUrlHandler(u"kelm-wallet"_s, &recorder, "open");
        QDesktopServices::setUrlHandler(u"pass"_s, &recorder, "open");
    }
    void cleanupTestCase()
    {
        // The handlers are global to the process and point at a member of this object, so they
        // have to go before it does.
        QDesktopServices::unsetUrlHandler(u"kelm-wallet"_s);
        QDesktopServices::unsetUrlHandler(u"pass"_s);
    }

    void init()
    {
        world = std::make_unique<PaymentWorld>();
        QVERIFY(world->ready());
        storeDir = std::make_unique<QTemporaryDir>();
        // The directory is new for each test, so a role stored by one is not found by the next.
        // The location is set before the hub exists, which keeps the hub away from any other
        // store.
        SecureStorage::setLocation(QDir(storeDir->path()).filePath(u".secure_cache"_s), u"kelm-payment-flows-test"_s);
        deviceHub = new DeviceHub(world->window.get());
        DeviceHub::setCurrent(deviceHub);
        world->office.on("POST", u"member/sale/pay"_s, FakeResponse::envelope());
        // The answer depends on the query: "pin=1234" gets a good status and any other PIN a bad
        // one, with null data in both cases. The steps that type a PIN use 1234.
        world->office.on("GET", u"branch/member/pin/verify"_s, [](const RecordedRequest &request) {
            return FakeResponse::envelope(QJsonValue::Null, request.query == "pin=1234");
        });
        // Without a PIN is the starting point. This needs the hub created above, and a test that
        // wants the PIN rule calls it again with true.
        setHasPin(false);
        recorder.opened.clear();
    }

    void cleanup()
    {
        // Cleared first, because the hub is a child of the window and goes with the world; the
        // current hub must not point at a deleted object meanwhile.
        DeviceHub::setCurrent(nullptr);
        world.reset();
    }

    void dispatch_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("refreshes");
        // For these types a tap has to end without a dialog, a request or a reload of the sale.
        // The loop makes a row of each, so a failure names its type.
        for (const int type : {1, 2, 3, 4, 5, 11, 18, -1, 25}) {
            QTest::addRow("type %d does nothing", type) << type << QStringList() << false;
        }
        QTest::newRow("type 0 is unavailable") << 0 << QStringList{u"MyAlertDialog=Болсон"_s} << false;
        // The two rows for type 8 differ in how the notice is closed. Its button reloads the sale
        // once, while a tap outside must not reload it.
        QTest::newRow("device method, its button") << 8 << QStringList{u"MyAlertDialog=Болсон"_s} << true;
        QTest::newRow("device method, a tap outside") << 8 << QStringList{u"MyAlertDialog="_s} << false;
    }

    void dispatch()
    {
        QFETCH(int, type);
        QFETCH(QStringList, steps);
        QFETCH(bool, refreshes);
        QPointer<PaymentFlows> flows = openFlows(saleJson(u"s1"_s, underPayment));
        // Counted after openFlows(), so that just the reloads caused by the tap enter the
        // comparison below.
        const int fetches = world->saleFetches();
        detached(flows->tapMethod(flowMethod(type)), flows.data());
        if (!steps.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(topClass(), u"MyAlertDialog"_s, kelmtest::peerTimeout);
            // Types 0 and 8 have different texts. They are read while the notice is open, since
            // answerSteps() closes it.
            const QString expected = type == 8 ? u"Төхөөрөмжийг асаагаад дахин оролдоно уу"_s
                                               : u"Тухайн төлбөрийн төрөл ашиглах боломжгүй эсвэл засвартай байна."_s;
            QVERIFY(shownTexts(world->navigator->top()).contains(expected));
        }
        answerSteps(steps);
        QTRY_VERIFY_WITH_TIMEOUT(!flows->isBusy(), kelmtest::peerTimeout);
        // Nothing marks the arrival of a page or request that should not come, so the test waits a
        // fixed time before it checks that there is none.
        QTest::qWait(200);
        // Names what was left open: once under load a second page was.
        QVERIFY2(world->navigator->depth() == 1,
                 qPrintable(topClass() + u": "_s + shownTexts(world->navigator->top()).join(u" | "_s)));
        QCOMPARE(world->saleFetches(), fetches + (refreshes ? 1 : 0));
        QCOMPARE(flowRequests(world->office), QStringList());
    }

    void passLink_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("opened");  // empty: the method is unavailable
        // Thirty-two hex digits in both cases of letter: the id has to be accepted and to appear
        // in the link unchanged, not folded to one case.
        const QString id = u"0123456789abcdef0123456789ABCDEF"_s;
        QTest::newRow("set") << u"pay.kelm.test"_s << id << u"pass://pay.kelm.test/order/"_s + id;
        QTest::newRow("no host") << QString() << id << QString();
        QTest::newRow("an id that is not 32 hex digits") << u"pay.kelm.test"_s << u"0123"_s << QString();
    }

    // The pass method only opens its app; nothing reaches the back office.
    void passLink()
    {
        QFETCH(QString, host);
        QFETCH(QString, orderId);
        QFETCH(QString, opened);
        Config config = Config::current();
        config.passLinkHost = host;
        config.passOrderId = orderId;
        Config::install(config);
        QPointer<PaymentFlows> flows = openFlows(saleJson(u"s1"_s, underPayment));
        if (opened.isEmpty()) {
            // ignoreMessage() does more than silence the warning: the test fails if the message
            // does not come. So this also checks that the refusal is logged.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^The pass payment method needs"_s));
        }
        // With a usable host and id the method asks nothing, hence the empty steps. Otherwise the
        // notice has to be closed before the flow can end.
        tapAndAnswer(flows, 19, opened.isEmpty() ? QStringList{u"MyAlertDialog=Болсон"_s} : QStringList());
        QCOMPARE(recorder.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
        QCOMPARE(flowRequests(world->office), QStringList());
    }

    void confirmAndPay_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("hasPin");
        QTest::addColumn<bool>("eInvoice");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<double>("paid");  // 0: nothing may be sent
        const QString yes = u"MyAlertDialog=yes"_s;
        const QString no = u"MyAlertDialog=no"_s;
        const QString pin = u"PinDialog#1234"_s;
        const QString noPin = u"PinDialog="_s;
        // This is the dialog's result, given without typing its keys. A row that uses it must
        // charge 700, not the 2600 still open, or nothing at all.
        const QString instalment = u"NumberDialog=700"_s;
        QTest::newRow("card") << 9 << 0 << false << false << QStringList{yes} << openAmount;
        QTest::newRow("card, PIN") << 9 << 0 << true << false << QStringList{yes, pin} << openAmount;
        // The yes has been given, but dismissing the PIN has to stop the payment. Neither the PIN
        // check nor the payment may be sent.
        QTest::newRow("card, PIN dismissed") << 9 << 0 << true << false << QStringList{yes, noPin} << 0.0;
        QTest::newRow("card, no") << 9 << 0 << false << false << QStringList{no} << 0.0;
        QTest::newRow("card, question dismissed") << 9 << 0 << false << false << QStringList{u"MyAlertDialog="_s} << 0.0;
        QTest::newRow("account") << 21 << 0 << false << false << QStringList{yes} << openAmount;
        QTest::newRow("account, PIN") << 21 << 0 << true << false << QStringList{yes, pin} << openAmount;
        QTest::newRow("account, PIN dismissed") << 21 << 0 << true << false << QStringList{yes, noPin} << 0.0;
        // A coupon cannot pay the open amount in full, so in mode 0 the method ends in a notice.
        // By instalment it asks the amount, then the question, and charges the 700.
        QTest::newRow("coupon in full") << 17 << 0 << false << false << QStringList{u"MyAlertDialog=Болсон"_s} << 0.0;
        QTest::newRow("coupon by instalment") << 17 << 1 << false << false << QStringList{instalment, yes} << 700.0;
        QTest::newRow("coupon by instalment, PIN") << 17 << 1 << true << false << QStringList{instalment, yes, pin} << 700.0;
        // The device has a PIN and the steps still end with the question. If a PinDialog came,
        // nothing would answer it, the flow would stay busy and tapAndAnswer() would time out.
        QTest::newRow("credit never asks the PIN") << 22 << 0 << true << true << QStringList{yes} << openAmount;
        QTest::newRow("credit, no") << 22 << 0 << false << true << QStringList{no} << 0.0;
        // The amount is asked before the bill type is looked at, so the notice comes second and
        // the 700 already typed is not charged.
        QTest::newRow("credit without an e-invoice") << 22 << 1 << false << false
                                                     << QStringList{instalment, u"MyAlertDialog=Болсон"_s} << 0.0;
        // Cash puts a dialog of its own before the question, and confirming it is not yet consent
        // to pay. The order is the amount, if by instalment, then the change dialog, the question
        // and the PIN.
        QTest::newRow("cash") << 10 << 0 << false << false << QStringList{u"CashChangeDialog=confirm"_s, yes} << openAmount;
        QTest::newRow("cash, PIN") << 10 << 0 << true << false
                                   << QStringList{u"CashChangeDialog=confirm"_s, yes, pin} << openAmount;
        QTest::newRow("cash, PIN dismissed") << 10 << 0 << true << false
                                             << QStringList{u"CashChangeDialog=confirm"_s, yes, noPin} << 0.0;
        QTest::newRow("cash cancelled") << 10 << 0 << false << false << QStringList{u"CashChangeDialog=cancel"_s} << 0.0;
        QTest::newRow("cash dismissed") << 10 << 0 << false << false << QStringList{u"CashChangeDialog="_s} << 0.0;
        QTest::newRow("cash confirmed, then no") << 10 << 0 << false << false
                                                 << QStringList{u"CashChangeDialog=confirm"_s, no} << 0.0;
        QTest::newRow("cash by instalment") << 10 << 1 << false << false
                                            << QStringList{instalment, u"CashChangeDialog=confirm"_s, yes} << 700.0;
    }

    void confirmAndPay()
    {
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(bool, hasPin);
        QFETCH(bool, eInvoice);
        QFETCH(QStringList, steps);
        QFETCH(double, paid);
        setHasPin(hasPin);
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        if (eInvoice) {
            // Changed in the JSON before openFlows(), so that both the provider's copy and any
            // reload from the office carry it.
            sale[u"posApiBillType"_s] = invoiceBill;
        }
        QPointer<PaymentFlows> flows = openFlows(sale, mode);
        tapAndAnswer(flows, type, steps);
        if (QTest::currentTestFailed()) {
            return;
        }
        QStringList expected;
        // The expected list follows from the steps and is compared whole and in order: the PIN is
        // verified before the payment goes out, and a payment sent twice fails just as one not
        // sent does.
        if (steps.contains(u"PinDialog#1234"_s)) {
            expected.append(u"branch/member/pin/verify?pin=1234"_s);
        }
        if (paid > 0) {
            expected.append(u"member/sale/pay?"_s);
        }
        QTRY_COMPARE_WITH_TIMEOUT(flowRequests(world->office), expected, kelmtest::peerTimeout);
        if (paid > 0) {
            const QJsonObject body = world->office.requests("POST", u"member/sale/pay"_s).first().json().toObject();
            // The whole body is compared, so an extra field fails too. The price is the row's
            // amount: 3100 owed less 500 paid makes 2600, unless 700 was typed.
            QCOMPARE(body, (QJsonObject{{u"memberSaleId"_s, u"s1"_s}, {u"branchId"_s, u"branch-1"_s},
                                        {u"price"_s, paid}, {u"paymentType"_s, type}}));
            QTRY_COMPARE_WITH_TIMEOUT(world->navigator->depth(), 1, kelmtest::peerTimeout);
        }
    }

    void payOverlayIsDismissibleOnlyWithoutPin_data()
    {
        QTest::addColumn<bool>("hasPin");
        QTest::newRow("no PIN: a tap outside closes it") << false;
        QTest::newRow("after the PIN: it stays") << true;
    }

    void payOverlayIsDismissibleOnlyWithoutPin()
    {
        QFETCH(bool, hasPin);
        setHasPin(hasPin);
        // Without an answer the payment stays pending, so its overlay remains open long enough to
        // be tapped beside.
        world->office.on("POST", u"member/sale/pay"_s, FakeResponse::noAnswer());
        QPointer<PaymentFlows> flows = openFlows(saleJson(u"s1"_s, underPayment));
        detached(flows->tapMethod(flowMethod(9)), flows.data());
        answerSteps(hasPin ? QStringList{u"MyAlertDialog=yes"_s, u"PinDialog#1234"_s} : QStringList{u"MyAlertDialog=yes"_s});
        QTRY_COMPARE_WITH_TIMEOUT(world->office.requests("POST", u"member/sale/pay"_s).size(), 1,
                                  kelmtest::peerTimeout);
        const QPointer<LoadingDialog> overlay = LoadingDialog::current();
        QVERIFY(overlay);
        QTRY_COMPARE_WITH_TIMEOUT(world->navigator->top(), overlay.data(), kelmtest::peerTimeout);
        // A point in the corner of the overlay's parent, outside the overlay itself, stands for
        // the customer's tap beside it.
        QVERIFY(kelmtest::tap(overlay->parentWidget(), QPoint(2, 2)));
        kelmtest::settle();
        // One comparison serves both rows: without a PIN the tap has to remove the overlay, after
        // a PIN it must not. If the overlay has been deleted, data() is null while a page is still
        // on top, so the left side is false as it should be.
        QCOMPARE(world->navigator->top() == overlay.data(), hasPin);
    }

    void qrInvoices_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<AppMode>("appMode");
        QTest::addColumn<QJsonValue>("invoice");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("qr");  // empty: a blank code
        QTest::addColumn<QByteArray>("query");
        // The query is compared byte for byte, so the way the amount is written, with ".0" for a
        // whole number, is part of what is checked.
        const QByteArray open = "memberSaleId=s1&amount=2600.0";
        QTest::newRow("HiPay, titled by the method") << 6 << 0 << AppMode::kiosk << QJsonValue(hipayInvoice(u"HP-QR"_s))
                                                     << u"M6 апп-р уншуулна уу"_s << u"HP-QR"_s << open;
        // The QR text is null in the answer. The dialog opens all the same, with its title and a
        // blank code, and the flow does not count this as a failure.
        QTest::newRow("HiPay without a QR text") << 6 << 0 << AppMode::kiosk << QJsonValue(hipayInvoice(QJsonValue()))
                                                 << u"M6 апп-р уншуулна уу"_s << QString() << open;
        QTest::newRow("Toki") << 7 << 0 << AppMode::kiosk
                              << QJsonValue(invoiceWith(invoiceBase(), {{u"status"_s, 0}, {u"qrText"_s, u"TK-QR"_s}}))
                              << u"Токи апп-р уншуулна уу"_s << u"TK-QR"_s << open;
        QTest::newRow("QPay") << 12 << 0 << AppMode::kiosk << QJsonValue(qpayInvoice())
                              << Lang::get(u"scan_qr_code_bank_app"_s) << u"QP-QR"_s << open;
        // The 15000 typed is more than the 2600 still open, and the invoice is asked for 15000 all
        // the same. Compare the wallet, where 2601 is already refused.
        QTest::newRow("QPay by instalment") << 12 << 1 << AppMode::kiosk << QJsonValue(qpayInvoice())
                                            << Lang::get(u"scan_qr_code_bank_app"_s) << u"QP-QR"_s
                                            << QByteArray("memberSaleId=s1&amount=15000.0");
        // Null data with a good status is not treated as an unreadable invoice: the dialog opens
        // with a blank code. A field of the wrong type does fail, see invoiceFailures_data().
        QTest::newRow("QPay without data") << 12 << 0 << AppMode::kiosk << QJsonValue()
                                           << Lang::get(u"scan_qr_code_bank_app"_s) << QString() << open;
        QTest::newRow("DigiPay shows its status text") << 23 << 0 << AppMode::kiosk << QJsonValue(digipayInvoice())
                                                       << u"DigiPay апп-р уншуулна уу"_s << u"DP-QR"_s << open;
        const QString social = Lang::get(u"scan_qr_code_socialpay_app"_s);
        QTest::newRow("SocialPay without a link") << 13 << 0 << AppMode::user
                                                  << QJsonValue(socialPayInvoice(QString(), u"SP-QR"_s)) << social
                                                  << u"SP-QR"_s << open;
        // At a kiosk the link is not opened, since the wallet is on the customer's own phone. The
        // link itself becomes the code and takes precedence over SP-QR.
        QTest::newRow("SocialPay link at a kiosk") << 13 << 0 << AppMode::kiosk
                                                   << QJsonValue(socialPayInvoice(u"kelm-wallet://pay/1"_s, u"SP-QR"_s))
                                                   << social << u"kelm-wallet://pay/1"_s << open;
        // User mode would open the link on the device, but a file: link is refused. The flow then
        // falls back to the dialog and draws the link's text as the code.
        QTest::newRow("SocialPay link of a refused kind") << 13 << 0 << AppMode::user
                                                          << QJsonValue(socialPayInvoice(u"file:///bin/sh"_s, QJsonValue()))
                                                          << social << u"file:///bin/sh"_s << open;
    }

    // Answers a wallet's invoice request and checks the dialog that follows: its title, its text
    // and whether a code is drawn. The flow is over by then although the dialog is still open,
    // which is why tapAndAnswer() can wait for the flow first.
    void qrInvoices()
    {
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(AppMode, appMode);
        QFETCH(QJsonValue, invoice);
        QFETCH(QString, title);
        QFETCH(QString, qr);
        QFETCH(QByteArray, query);
        Utils::setAppMode(appMode);
        const InvoiceRoute route = invoiceRoute(type);
        world->office.on(route.method, route.path, FakeResponse::envelope(invoice));
        // Just the row with the refused link logs these two warnings, and both are required there,
        // not merely allowed.
        if (qr.startsWith(u"file:"_s)) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Not opening a link"_s));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^The SocialPay link was not opened"_s));
        }
        QPointer<PaymentFlows> flows = openFlows(saleJson(u"s1"_s, underPayment), mode);
        const QStringList steps = mode ? QStringList{u"NumberDialog=15000"_s} : QStringList();
        tapAndAnswer(flows, type, steps);
        QTRY_COMPARE_WITH_TIMEOUT(topClass(), u"QrDialog"_s, kelmtest::peerTimeout);
        // The cast needs no check of its own because the class name has just been compared.
        const auto *dialog = static_cast<QrDialog *>(world->navigator->top());
        QCOMPARE(dialog->title(), title);
        QCOMPARE(dialog->qrText(), qr);
        QCOMPARE(dialog->code()->hasCode(), !qr.isEmpty());
        QCOMPARE(world->office.requests(route.method, route.path).size(), 1);
        QCOMPARE(world->office.requests(route.method, route.path).first().query, query);
        // The flows keep the SocialPay invoice even when it is shown as a code and no app was
        // opened.
        if (type == 13) {
            QVERIFY(flows->socialPay());
        }
        QCOMPARE(recorder.opened, QList<QUrl>());
    }

    void socialPayOpensItsAppOnTheCustomersDevice()
    {
        Config config = Config::current();
        config.walletSchemes = {u"kelm-wallet"_s};
        Config::install(config);
        // The mode decides what becomes of the same link: at a kiosk it is drawn as a code, in
        // user mode it is opened here on the device. It has to be set before the tap.
        Utils::setAppMode(AppMode::user);
        world->office.on("GET", u"socialpay/invoice/create/membersale"_s,
                         FakeResponse::envelope(socialPayInvoice(u"kelm-wallet://pay/1"_s, u"SP-QR"_s)));
        QPointer<PaymentFlows> flows = openFlows(saleJson(u"s1"_s, underPayment));
        tapAndAnswer(flows, 13, {});
        QTRY_COMPARE_WITH_TIMEOUT(recorder.opened, QList<QUrl>{QUrl(u"kelm-wallet://pay/1"_s)}, kelmtest::peerTimeout);
        // Opening the app takes the place of the QR dialog, so nothing but the root page is left.
        // The invoice is kept on the flows all the same.
        QCOMPARE(world->navigator->depth(), 1);
        QCOMPARE(flows->socialPay()->socialDeeplink, u"kelm-wallet://pay/1"_s);
    }

    void invoiceFailures_data()
    {
        QTest::addColumn<QJsonValue>("answer");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("language");
        const QString mn = u"mn"_s;
        QTest::newRow("refused") << QJsonValue() << false << u"Нэхэмжлэх үүсгэж чадсангүй"_s << mn;
        // The number 5 in qr_text is good JSON of the wrong type. The office reports success, so
        // it is the reading of the invoice that has to fail, and the text shown is the flow's own
        // in the current language.
        QTest::newRow("unreadable") << QJsonValue(invoiceWith(qpayInvoice(), {{u"qr_text"_s, 5}})) << true
                                    << u"Нэхэмжлэхийн хариуг уншиж чадсангүй."_s << mn;
        QTest::newRow("unreadable, in English") << QJsonValue(invoiceWith(qpayInvoice(), {{u"qr_text"_s, 5}})) << true
                                                << u"The invoice's answer could not be read."_s << u"en"_s;
    }

    void invoiceFailures()
    {
        QFETCH(QJsonValue, answer);
        QFETCH(bool, status);
        QFETCH(QString, shown);
        QFETCH(QString, language);
        // The language is held by a named object until the function returns, as the overlay's text
        // is made and compared further down.
        const kelmtest::LanguageScope inLanguage(language);
        // For a refusal the expected text is sent as the office's message and has to reach the
        // overlay unchanged. With a good status no message is sent, so the text must come from the
        // flow itself.
        world->office.on("GET", u"qpay/invoice/create/membersale"_s,
                         FakeResponse::envelope(answer, status, status ? QString() : shown));
        if (status) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Unreadable invoice"_s));
        }
        QPointer<PaymentFlows> flows = openFlows(saleJson(u"s1"_s, underPayment));
        tapAndAnswer(flows, 12, {});
        QTRY_COMPARE_WITH_TIMEOUT(overlayText(), shown, kelmtest::peerTimeout);
        QVERIFY(world->window->findChildren<QrDialog *>().isEmpty());
    }

    void qrDialogClosesOnlyWhenPaid_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("closes");
        QTest::newRow("paid") << paid << true;
        QTest::newRow("ready") << readyStatus << false;
        // The status does not change at all in this row. The sale is still reloaded, and the
        // reload alone must not close the dialog.
        QTest::newRow("still under payment") << underPayment << false;
    }

    void qrDialogClosesOnlyWhenPaid()
    {
        QFETCH(int, status);
        QFETCH(bool, closes);
        world->office.on("GET", u"qpay/invoice/create/membersale"_s, FakeResponse::envelope(qpayInvoice()));
        QPointer<PaymentFlows> flows = openFlows(saleJson(u"s1"_s, underPayment));
        tapAndAnswer(flows, 12, {});
        QTRY_COMPARE_WITH_TIMEOUT(topClass(), u"QrDialog"_s, kelmtest::peerTimeout);
        const QPointer<QWidget> dialog = world->navigator->top();
        const int fetches = world->saleFetches();
        // The office's sale is changed before the notice goes out, because the notice names the
        // sale and the new status is then read by the reload. In the other order the reload could
        // still fetch the old status.
        world->sales.insert(u"s1"_s, saleJson(u"s1"_s, status));
        world->notifyPaymentChanged(u"s1"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), fetches + 1, kelmtest::peerTimeout);
        // Waits until the provider holds the new status. Without this, a dialog still open could
        // merely mean that the news had not arrived yet.
        QTRY_COMPARE_WITH_TIMEOUT(int(world->provider->memberSale()->orderStatus), status, kelmtest::peerTimeout);
        if (closes) {
            QTRY_VERIFY_WITH_TIMEOUT(!dialog, kelmtest::peerTimeout);
        } else {
            // Once the reload's overlay has gone, the dialog is on top again.
            QTRY_COMPARE_WITH_TIMEOUT(world->navigator->top(), dialog.data(), kelmtest::peerTimeout);
        }
    }

    void qrDialogOnAPaidSaleClosesAtOnce()
    {
        // The sale is paid before the dialog exists, so no later change will come to close it. The
        // dialog has to look at the current sale by itself, or it would stay open for good.
        world->provider->setMemberSale(MemberSale::fromJson(saleJson(u"s1"_s, paid)).value());
        QPointer<QrDialog> dialog = new QrDialog(u"Токи апп-р уншуулна уу"_s, u"TK-QR"_s, PaymentHolders::current());
        detached(world->navigator->pushDialog(dialog), world->window.get());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog, kelmtest::peerTimeout);
        QCOMPARE(world->navigator->depth(), 1);
    }

    void wallet_data()
    {
        QTest::addColumn<QJsonValue>("balance");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<double>("paid");  // 0: no payment
        QTest::addColumn<QString>("shown");  // the overlay's message; empty: none
        QTest::addColumn<QString>("language");
        const QString mn = u"mn"_s;
        const QString yes = u"MyAlertDialog=yes"_s;
        // With nothing in the wallet the flow ends before its question: no step is answered and
        // the message is all the customer gets.
        QTest::newRow("empty wallet") << QJsonValue(0.0) << QStringList() << 0.0 << Lang::get(u"your_wallet_is_empty"_s) << mn;
        // A balance sent as the text "5000" is not converted to a number. It ends like a missing
        // balance, with a message and without a question.
        QTest::newRow("balance is not a number") << QJsonValue(u"5000"_s) << QStringList() << 0.0
                                                 << u"Хэтэвчний үлдэгдлийг уншиж чадсангүй."_s << mn;
        QTest::newRow("no balance") << QJsonValue() << QStringList() << 0.0 << u"Хэтэвчний үлдэгдлийг уншиж чадсангүй."_s << mn;
        QTest::newRow("balance is not a number, in English") << QJsonValue(u"5000"_s) << QStringList() << 0.0
                                                             << u"The wallet balance could not be read."_s << u"en"_s;
        QTest::newRow("declined") << QJsonValue(5000.0) << QStringList{u"MyAlertDialog=no"_s} << 0.0 << QString() << mn;
        // The sheet returns text, here the 2600 still open. This amount is accepted and 2601,
        // further down, is not, so paying exactly the rest is allowed.
        QTest::newRow("the remaining amount") << QJsonValue(5000.0) << QStringList{yes, u"ListSheet=2600"_s}
                                              << openAmount << QString() << mn;
        QTest::newRow("less than remains") << QJsonValue(5000.0) << QStringList{yes, u"ListSheet=1000.5"_s} << 1000.5
                                           << QString() << mn;
        // The typed amount is held against what the sale still owes, not against the wallet: 2000
        // is sent although the balance is 100, and the decision is left to the back office.
        QTest::newRow("more than the wallet holds") << QJsonValue(100.0) << QStringList{yes, u"ListSheet=2000"_s}
                                                    << 2000.0 << QString() << mn;
        QTest::newRow("more than remains") << QJsonValue(5000.0) << QStringList{yes, u"ListSheet=2601"_s} << 0.0
                                           << u"Төлөх дүнгээс их байна"_s << mn;
        // Zero is not sent as a payment. In the next row "12a" is not read as 12 either; it ends
        // the flow in the same way.
        QTest::newRow("zero") << QJsonValue(5000.0) << QStringList{yes, u"ListSheet=0"_s} << 0.0 << QString() << mn;
        QTest::newRow("not a number typed") << QJsonValue(5000.0) << QStringList{yes, u"ListSheet=12a"_s} << 0.0 << QString() << mn;
        QTest::newRow("sheet dismissed") << QJsonValue(5000.0) << QStringList{yes, u"ListSheet="_s} << 0.0 << QString() << mn;
    }

    // The steps decide how far the flow gets, and the requests show it: the balance is asked for
    // in each row, and a payment follows just where the row names an amount. Rows with an empty
    // message do not look at the overlay.
    void wallet()
    {
        QFETCH(QJsonValue, balance);
        QFETCH(QStringList, steps);
        QFETCH(double, paid);
        QFETCH(QString, shown);
        QFETCH(QString, language);
        const kelmtest::LanguageScope inLanguage(language);
        world->office.on("GET", u"member/wallet/balance"_s, FakeResponse::envelope(balance));
        QPointer<PaymentFlows> flows = openFlows(saleJson(u"s1"_s, underPayment));
        tapAndAnswer(flows, 15, steps);
        if (QTest::currentTestFailed()) {
            return;
        }
        QStringList expected{u"member/wallet/balance?masterId=master-1"_s};
        if (paid > 0) {
            expected.append(u"member/sale/pay?"_s);
        }
        QTRY_COMPARE_WITH_TIMEOUT(flowRequests(world->office), expected, kelmtest::peerTimeout);
        if (paid > 0) {
            const QJsonObject body = world->office.requests("POST", u"member/sale/pay"_s).first().json().toObject();
            QCOMPARE(body.value(u"price"_s).toDouble(), paid);
            QCOMPARE(body.value(u"paymentType"_s).toInt(), 15);
        }
        if (!shown.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(overlayText(), shown, kelmtest::peerTimeout);
        }
    }

    // The question names the balance as every amount is shown: grouped, with the currency.
    void walletQuestionShowsTheBalance()
    {
        world->office.on("GET", u"member/wallet/balance"_s, FakeResponse::envelope(25000.0));
        QPointer<PaymentFlows> flows = openFlows(saleJson(u"s1"_s, underPayment));
        detached(flows->tapMethod(flowMethod(15)), flows);
        QTRY_COMPARE_WITH_TIMEOUT(topClass(), u"MyAlertDialog"_s, kelmtest::peerTimeout);
        const QString expected = Lang::get(u"wallet_balance"_s) + u": 25,000₮"_s;
        QVERIFY2(shownTexts(world->navigator->top()).contains(expected),
                 qPrintable(shownTexts(world->navigator->top()).join(u" | "_s)));
        // The text has been checked; the answer serves to end the flow, which stays busy as long
        // as its question is open.
        answerSteps({u"MyAlertDialog=no"_s});
        QTRY_VERIFY_WITH_TIMEOUT(!flows->isBusy(), kelmtest::peerTimeout);
    }

    void employeeCode_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("sent");  // the query; empty: nothing may be sent
        // Thirteen keys are pressed, 0123456789012. The final 2 is dropped and twelve digits are
        // sent, 012345678901. The zero in front would be lost if the code were handled as a
        // number.
        QTest::newRow("thirteenth digit ignored, leading zero kept")
            << QStringList{u"NumberDialog#0123456789012"_s} << true << u"saleId=s1&code=012345678901"_s;
        // Two digits are sent as they are, so the dialog does not judge a code's length; the back
        // office refuses it.
        QTest::newRow("refused") << QStringList{u"NumberDialog#77"_s} << false << u"saleId=s1&code=77"_s;
        // Nothing is sent after a close, so the value for "accepted" has no effect in this row and
        // the next.
        QTest::newRow("close") << QStringList{u"NumberDialog=cancel"_s} << true << QString();
        QTest::newRow("a tap outside") << QStringList{u"NumberDialog="_s} << true << QString();
    }

    // Used in either payment mode without an amount first; a used code reloads the sale.
    void employeeCode()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, accepted);
        QFETCH(QString, sent);
        world->office.on("GET", u"member/sale/employee/code/use"_s,
                         FakeResponse::envelope(QJsonValue::Null, accepted, accepted ? QString() : u"Код буруу"_s));
        QPointer<PaymentFlows> flows = openFlows(saleJson(u"s1"_s, underPayment), 1);
        const int fetches = world->saleFetches();
        tapAndAnswer(flows, 20, steps);
        if (QTest::currentTestFailed()) {
            return;
        }
        const QStringList expected = sent.isEmpty() ? QStringList()
                                                    : QStringList{u"member/sale/employee/code/use?"_s + sent};
        QTRY_COMPARE_WITH_TIMEOUT(flowRequests(world->office), expected, kelmtest::peerTimeout);
        // A code sent reads the sale first (a lost use is told by the payment it made), and a used
        // one reloads it.
        const int reads = sent.isEmpty() ? 0 : 1 + (accepted ? 1 : 0);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), fetches + reads, kelmtest::peerTimeout);
    }

    void giftCard_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("sent");
        // The six characters go out as promoCode, and the qr parameter is sent along empty.
        QTest::newRow("six characters") << QStringList{u"VoucherDialog#A1B2C3"_s}
                                        << u"member/sale/giftcard/use?promoCode=A1B2C3&memberSaleId=s1&qr="_s;
        QTest::newRow("close") << QStringList{u"VoucherDialog=cancel"_s} << QString();
        QTest::newRow("a tap outside") << QStringList{u"VoucherDialog="_s} << QString();
    }

    // Never asks for an instalment amount first.
    void giftCard()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, sent);
        world->office.on("GET", u"member/sale/giftcard/use"_s, FakeResponse::envelope());
        QPointer<PaymentFlows> flows = openFlows(saleJson(u"s1"_s, underPayment), 1);
        tapAndAnswer(flows, 14, steps);
        if (QTest::currentTestFailed()) {
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(flowRequests(world->office), sent.isEmpty() ? QStringList() : QStringList{sent},
                                  kelmtest::peerTimeout);
    }

    // A money request that the back office drops, or answers with what is not HTTP, reaches it
    // once: the cashier reads the failure, no QR code shows and nothing counts as paid.
    void moneyRequestsUnderFaults_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("fault");
        // Lists each flow once; the loop below pairs it with both faults, so five flows make ten
        // rows.
        struct MoneyFlow {
            const char *name;
            int type;
            int mode;
            QStringList steps;
            QByteArray method;
            QString path;
        };
        const QString yes = u"MyAlertDialog=yes"_s;
        const QList<MoneyFlow> flows{
            {"card", 9, 0, {yes}, "POST", u"member/sale/pay"_s},
            {"cash", 10, 0, {u"CashChangeDialog=confirm"_s, yes}, "POST", u"member/sale/pay"_s},
            {"gift card", 14, 0, {u"VoucherDialog#A1B2C3"_s}, "GET", u"member/sale/giftcard/use"_s},
            {"employee code", 20, 1, {u"NumberDialog#77"_s}, "GET", u"member/sale/employee/code/use"_s},
            {"QPay invoice", 12, 0, {}, "GET", u"qpay/invoice/create/membersale"_s},
        };
        for (const MoneyFlow &flow : flows) {
            QTest::addRow("%s, closed before answering", flow.name)
                << flow.type << flow.mode << flow.steps << flow.method << flow.path << FakeResponse::hangUp();
            QTest::addRow("%s, not HTTP", flow.name)
                << flow.type << flow.mode << flow.steps << flow.method << flow.path << FakeResponse::garbage();
        }
    }

    void moneyRequestsUnderFaults()
    {
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(FakeResponse, fault);
        // Replaces the good answer that init() set for payments. It has to be in place before the
        // tap, or the flow would succeed.
        world->office.on(method, path, fault);
        QPointer<PaymentFlows> flows = openFlows(saleJson(u"s1"_s, underPayment), mode);
        tapAndAnswer(flows, type, steps);
        if (QTest::currentTestFailed()) {
            return;
        }
        // How the close reads depends on when it came (before the request was read whole, the
        // reset may be reported instead); an error it is.
        QTRY_VERIFY_WITH_TIMEOUT(LoadingDialog::current() && LoadingDialog::current()->iconType() == LoadingType::error, kelmtest::peerTimeout);
        QVERIFY(!overlayText().isEmpty());
        // A repeat would come a little later, if at all. The pause gives it time to be recorded,
        // because a money request sent again after a lost answer could charge the customer twice.
        QTest::qWait(300);
        QCOMPARE(world->office.requests(method, path).size(), 1);
        QVERIFY(world->window->findChildren<QrDialog *>().isEmpty());
        QCOMPARE(world->provider->memberSale()->orderStatus, OrderStatus::under_payment);
    }

    void voucherKeypad_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("doneCloses");
        // The empty code is drawn as six blanks, and the comparison includes the spaces between
        // them.
        const QString empty = u" _ _ _ _ _ _ "_s;
        QTest::newRow("backspace on empty") << QStringList{u"backspace"_s} << empty << false;
        // Five of the six characters are not enough: the dialog stays open when "done" is tapped.
        // What has been typed is shown without blanks for the rest.
        QTest::newRow("five characters") << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s} << u"ABCDE"_s << false;
        // The 7 is dropped and does not push out the 1, so the first six characters stand and
        // "done" closes the dialog.
        QTest::newRow("a seventh key is ignored")
            << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s} << u"123456"_s << true;
        // The backspace takes away the 6 and K fills its place, so a full code can still be
        // corrected: 12345K.
        QTest::newRow("backspace, then a key")
            << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"backspace"_s, u"K"_s} << u"12345K"_s << true;
        // The second backspace meets an empty code and must change nothing; the blanks are shown
        // again.
        QTest::newRow("everything erased")
            << QStringList{u"H"_s, u"backspace"_s, u"backspace"_s} << empty << false;
    }

    void voucherKeypad()
    {
        QFETCH(QStringList, presses);
        QFETCH(QString, shown);
        QFETCH(bool, doneCloses);
        auto *dialog = new VoucherDialog(u"Код"_s);
        // The dialog is deleted when it closes, so the plain pointer is good just until "done" is
        // tapped. After that the guard tells whether it is still there.
        QPointer<VoucherDialog> guard(dialog);
        // A starting value that is no possible code, so a result that never arrived cannot be
        // mistaken for one that did.
        QVariant result(u"unset"_s);
        detached(world->navigator->pushDialog(dialog), world->window.get(),
                 [&result](QVariant value) { result = std::move(value); });
        QTRY_COMPARE_WITH_TIMEOUT(world->navigator->top(), dialog, kelmtest::peerTimeout);
        // Only its own keys type.
        QTest::keyClicks(dialog, u"12AB"_s);
        // The 12AB sent from the keyboard above must leave no trace. Had it been taken, the row
        // with five characters would show 12ABAB instead of ABCDE.
        for (const QString &key : presses) {
            QVERIFY(kelmtest::tap(dialog->key(key)));
        }
        QCOMPARE(dialog->shownCode(), shown);
        QVERIFY(shownTexts(dialog).contains(shown));
        QVERIFY(kelmtest::tap(dialog->doneButton()));
        if (doneCloses) {
            QTRY_VERIFY_WITH_TIMEOUT(!guard, kelmtest::peerTimeout);
            // The full code has no blanks in it, so the text shown and the value handed back are
            // the same.
            QTRY_COMPARE_WITH_TIMEOUT(result, QVariant(shown), kelmtest::peerTimeout);
        } else {
            // Gives a close that should not happen the time to happen before the dialog is looked
            // for.
            kelmtest::settle();
            QVERIFY(guard);
            QCOMPARE(world->navigator->top(), dialog);
        }
    }

    void voucherKeysAreTheCardsAlphabet()
    {
        // The dialog is never shown or pushed: looking up its keys needs neither the navigator nor
        // the world.
        const VoucherDialog dialog{QString()};
        // I, J and L have no key on this keypad. The lookup also minds the case of letters: "a"
        // finds nothing, although "A" is typed in the rows above.
        for (const QString &key : {u"I"_s, u"J"_s, u"L"_s, u"a"_s}) {
            QVERIFY2(!dialog.key(key), qPrintable(key));
        }
    }
};

KELM_TEST(TestPaymentFlows)
#include "tst_paymentFlows.moc"
