// The sandbox's wallet apps, gift card, wallet balance and PINs: every demo invoice reads as
// its record with a code to scan, a scanned invoice pays the sale a moment later (and the
// payment screen's QR code closes by itself), the gift card "A1B2C3" pays and other codes are
// refused, and only the waiter's PIN differs.

#include "sandboxFixture.h"
#include "staff.h"

#include "core/detached.h"
#include "core/navigator.h"
#include "components/tiles/paymentMethodListTile.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "models/digipay.h"
#include "models/giftcard.h"
#include "models/hipay.h"
#include "models/member.h"
#include "models/memberSale.h"
#include "models/qpay.h"
#include "models/socialpay.h"
#include "models/toki.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"
#include "widgets/menu/payment/modals/qrDialog.h"
#include "widgets/menu/payment/paymentFlows.h"
#include "widgets/menu/payment/paymentWidget.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::SandboxFixture;

namespace {

// A new demo sale of one 3000 line; empty when it could not be made.
QString createDemoSale()
{
    MemberSale sale;
    sale.branchId = u"branch"_s;
    MemberSaleItem item;
    item.productId = u"p-1"_s;
    item.price = 3000;
    item.discountedPrice = 3000;
    item.qty = 1;
    sale.items = {item};
    const MyResult created = QCoro::waitFor(MemberSale::requestCreate(sale));
    // Data without an id ends as an empty string here, and that is how callers learn that no sale
    // was made.
    return created.data.toObject().value(u"id"_s).toString();
}

// Asks the sandbox again on each call, so a test that polls sees the sale as it stands at that
// moment. The answer's status is not looked at: fromJson alone decides whether the data is a sale,
// and callers have to check the Parsed before they read it.
Parsed<MemberSale> fetchDemoSale(const QString &saleId)
{
    const MyResult fetched = QCoro::waitFor(MemberSale::requestGet(saleId));
    return MemberSale::fromJson(fetched.data.toObject());
}

// The invoice's code to scan, read by the program's own reader; a reader's error otherwise.
QString demoInvoiceCode(int type, const QString &saleId)
{
    // Generic in both arguments, so the five record types share one path. `text` runs only on a
    // record that was read; otherwise the result begins with "unreadable: ", which cannot match
    // the prefix the test looks for and shows the reader's message instead.
    const auto code = [](auto parsed, auto text) {
        return parsed ? text(*parsed) : u"unreadable: "_s + parsed.error().message();
    };
    // The numbers are the payment types the sale later records, so each case has to create the
    // invoice of the method that pays with that type. Creating it is a side effect the callers
    // need: without an invoice there is nothing to be paid.
    switch (type) {
    case 6:
        // A missing code becomes an empty string, which fails the prefix check just as a wrong one
        // does.
        return code(dataToHipayInvoice(QCoro::waitFor(HipayInvoice::requestCreate(saleId, 3000))),
                    [](const HipayInvoice &i) { return i.qrData.value_or(QString()); });
    case 7:
        return code(dataToTokiInvoice(QCoro::waitFor(TokiInvoice::requestCreate(saleId, 3000))),
                    [](const TokiInvoice &i) { return i.qrText.value_or(QString()); });
    case 12:
        return code(dataToQpay(QCoro::waitFor(Qpay::requestCreate(saleId, 3000))),
                    [](const Qpay &i) { return i.qrText; });
    case 13:
        return code(dataToSocialPay(QCoro::waitFor(SocialPay::requestCreate(saleId, 3000))),
                    [](const SocialPay &i) { return i.qrLink.value_or(QString()); });
    default:
        // Takes 23, the one type of the data rows without a case of its own, and any other number
        // as well.
        return code(dataToDigiPayInvoice(QCoro::waitFor(DigipayInvoice::requestCreate(saleId, 3000))),
                    [](const DigipayInvoice &i) { return i.qrText; });
    }
}

}  // namespace

// Each test builds its own SandboxFixture and checks started() before its first request.
// QCoro::waitFor runs an event loop until the answer is there, so the tests read in straight order
// although the requests are asynchronous.
class TestSandboxWallets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each method of a demo sale shows on its tile the name the back office sends it with, and
    // its picture.
    void methodsShowTheirNamesAndPictures()
    {
        SandboxFixture fixture(DemoRole::kiosk);
        QVERIFY(fixture.started());
        Lang::install(initializeI18n());
        // Fixes the language, so the tiles do not depend on the one an earlier test left set.
        setCurrentLanguageCode(u"mn"_s);
        const Parsed<MemberSale> sale = fetchDemoSale(createDemoSale());
        // QVERIFY leaves the test on failure, which keeps the dereferences below from touching a
        // sale that was not read.
        QVERIFY(sale);
        // An exact count: a method added to or taken from the demo sale has to be counted here
        // too.
        QCOMPARE(sale->paymentMethods.size(), 14);
        for (const MemberSalePaymentMethod &method : sale->paymentMethods) {
            const PaymentMethodListTile tile(method, QString(), {}, {});
            QCOMPARE(tile.text(), method.name);
            // Found by type alone, so the picture must stay the first QLabel that findChild meets
            // in the tile.
            const QLabel *picture = tile.findChild<QLabel *>();
            QVERIFY(picture);
            // The pixmap may be set after the tile is built, hence the wait; the method's name in
            // the message tells which tile stayed without one.
            QTRY_VERIFY2_WITH_TIMEOUT(!picture->pixmap().isNull(), qPrintable(method.name), kelmtest::peerTimeout);
        }
    }

    void scannedInvoicePaysTheSale_data()
    {
        QTest::addColumn<int>("type");
        // One row per type that demoInvoiceCode can make an invoice for; a new type needs a case
        // there as well.
        for (const int type : {6, 7, 12, 13, 23}) {
            QTest::addRow("type %d", type) << type;
        }
    }

    void scannedInvoicePaysTheSale()
    {
        QFETCH(int, type);
        SandboxFixture fixture(DemoRole::kiosk);
        QVERIFY(fixture.started());
        const QString saleId = createDemoSale();
        QVERIFY(!saleId.isEmpty());

        // For type 12 the code must start with "KELM-DEMO-12-". The closing dash matters: without
        // it type 6 would also accept a code made for a type such as 61. The call creates the
        // invoice whose payment is awaited next.
        QVERIFY(demoInvoiceCode(type, saleId).startsWith(u"KELM-DEMO-%1-"_s.arg(type)));

        // The customer scans it a few seconds later.
        QTRY_VERIFY_WITH_TIMEOUT(fetchDemoSale(saleId) && fetchDemoSale(saleId)->orderStatus == OrderStatus::paid,
                                 kelmtest::peerTimeout);
        const MemberSale sale = fetchDemoSale(saleId).value();
        // Exactly one payment, so an invoice that paid twice fails here, and its type ties it to
        // the method that was scanned.
        QCOMPARE(sale.payments.size(), 1);
        QCOMPARE(sale.payments.first().paymentType, type);
    }

    void qrCodeClosesWhenTheCustomerPays()
    {
        SandboxFixture fixture(DemoRole::kiosk);
        QVERIFY(fixture.started());
        // Declared after the fixture and therefore destroyed before it, so the program's window is
        // gone before the sandbox is.
        sandboxtest::ProgramWindow app;
        QVERIFY(app.opened);
        const QString saleId = createDemoSale();
        // Set before the screen is pushed, because PaymentWidget's constructor is not given the
        // sale.
        app.provider->setMemberSale(fetchDemoSale(saleId).value());
        auto *screen = new PaymentWidget(Branch{}, false);
        detached(app.navigator->push(screen), app.window.get());
        // Waits until the hub is on this sale; only then is a method tapped, so the payment
        // belongs to the sale on the screen.
        QTRY_COMPARE_WITH_TIMEOUT(app.hub->currentSaleId(), std::optional(saleId), kelmtest::peerTimeout);

        const QJsonObject qpay{{u"id"_s, u"m12"_s}, {u"paymentType"_s, 12}, {u"name"_s, u"QPay"_s},
                               {u"imgUrl"_s, QJsonValue::Null}, {u"note"_s, u""_s}};
        // Started detached because the test has to go on while the dialog is open.
        detached(screen->flows().tapMethod(MemberSalePaymentMethod::fromJson(qpay).value()), screen);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QrDialog *>(app.navigator->top()), kelmtest::peerTimeout);
        // A QPointer turns null when its widget is destroyed, which is what the wait below checks;
        // a plain pointer would dangle once the dialog closed itself.
        const QPointer<QWidget> dialog = app.navigator->top();
        QVERIFY(static_cast<QrDialog *>(dialog.data())->qrText().startsWith(u"KELM-DEMO-12-"_s));

        QTRY_VERIFY_WITH_TIMEOUT(!dialog, kelmtest::peerTimeout);
        // The dialog's end is not enough: the provider must hold the paid sale, and the payment
        // screen must be on top again, so only the dialog was closed.
        QCOMPARE(app.provider->memberSale()->orderStatus, OrderStatus::paid);
        QCOMPARE(app.navigator->top(), screen);
    }

    void giftCardAndWallet()
    {
        SandboxFixture fixture(DemoRole::kiosk);
        QVERIFY(fixture.started());
        const QString saleId = createDemoSale();
        // The wrong code goes first, so the single payment counted below also proves that the
        // refused try left none behind.
        QVERIFY(!QCoro::waitFor(Giftcard::requestUse(u"A1B2C4"_s, saleId)).status);
        QVERIFY(QCoro::waitFor(Giftcard::requestUse(u"A1B2C3"_s, saleId)).status);
        const MemberSale sale = fetchDemoSale(saleId).value();
        QCOMPARE(sale.payments.size(), 1);
        QCOMPARE(sale.payments.first().paymentType, 14);
        QVERIFY(QCoro::waitFor(Member::requestWalletBalance(u"master"_s)).data.toDouble() > 0);
    }

    void onlyTheWaiterHasAnotherPin_data()
    {
        QTest::addColumn<int>("account");
        QTest::addColumn<QString>("pin");
        // The numbers are positions in the demo staff's account list, so reordering that list
        // changes who signs in here.
        QTest::newRow("kiosk") << 1 << sandbox::Staff::rolePin;
        QTest::newRow("waiter") << 4 << sandbox::Staff::waiterPin;
    }

    void onlyTheWaiterHasAnotherPin()
    {
        QFETCH(int, account);
        QFETCH(QString, pin);
        SandboxFixture fixture(DemoRole::kiosk);
        QVERIFY(fixture.started());
        const sandbox::Account signIn = sandbox::Staff::demo().accounts.at(account);
        // The PIN request names no account, so the sign-in has to come first to settle whose PIN
        // is asked for. The fixture's own role stays kiosk in both rows.
        QVERIFY(QCoro::waitFor(Member::requestToken(signIn.phone, signIn.password)).status);
        QVERIFY(QCoro::waitFor(Member::requestBranchMemberPinVerify(pin)).status);
        QVERIFY(!QCoro::waitFor(Member::requestBranchMemberPinVerify(u"0000"_s)).status);
        // The token is kept by Utils rather than by the fixture, so it is cleared here to keep
        // this sign-in out of later tests.
        Utils::setToken(QString());
    }
};

KELM_TEST(TestSandboxWallets)
#include "tst_sandboxWallets.moc"
