// Bank-card payments, with no screen: the terminal settings they need, the Golomt and
// Khaan purchases through the local service with the last-transaction check, and the card
// terminal application's sale recorded with the back office.

#include "paymentWorld.h"

#include "components/dialogs/loadingDialog.h"
#include "components/widgets/myText.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/branch.h"
#include "components/numberKeys/numberDialog.h"
#include "components/tiles/paymentMethodListTile.h"
#include "models/localServices.h"
#include "support/languageScope.h"
#include "support/fakeTerminal.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/menu/payment/cardPayments.h"
#include "widgets/menu/payment/paymentFlows.h"
#include "widgets/menu/payment/paymentWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace paymentTest;
using kelmtest::FakeLocalService;
using kelmtest::FakeResponse;
using kelmtest::FakeTerminal;
using kelmtest::LocalServiceOperation;

// Needed for the data columns that carry a terminal answer or a role.
Q_DECLARE_METATYPE(TerminalAnswer)
Q_DECLARE_METATYPE(BranchMemberType)

namespace {

// The sample sale: number 12, 3100 to pay of which 500 is paid.
constexpr double cardBalance = 2600;

// Fills in the two card settings and leaves the printer and the VAT flag at their defaults.
QJsonObject cardKiosk(const QString &terminalId, const QString &port)
{
    return kioskJson({.terminalId = terminalId, .devport = port});
}

// The local service's report of the last charge. Amount and reference are text; the reference is
// the sale number padded with zeros to twelve digits, so sale 12 is "000000000012".
QJsonObject lastTransaction(const QString &amount, const QString &reference)
{
    return {{u"response_code"_s, u"000"_s},
            {u"response_msg"_s, u"Гүйлгээ зөвшөөрөгдсөн."_s},
            {u"amount"_s, amount},
            {u"db_ref_no"_s, reference}};
}

// The terminal application's reply as one compact JSON string. The outer status stays "ok" even
// for a declined card; the response code inside "ret" tells approval from refusal. The amount is
// fixed at 2600 whatever the test asks the terminal to charge.
QString approvedSale(const QString &code, const QString &message)
{
    const QJsonObject ret{{u"db_ref_no"_s, u"000000000012"_s}, {u"trace_no"_s, u"77"_s},
                          {u"amount"_s, u"2600"_s},            {u"response_code"_s, code},
                          {u"pan"_s, u"4111********1111"_s},   {u"response_msg"_s, message}};
    const QJsonObject answer{{u"status_code"_s, u"ok"_s}, {u"ret"_s, ret}};
    return QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

}  // namespace

// Runs the card flows against fake peers and judges them mainly by the requests those peers
// received. The main rule under test is that a card is charged once for a payment, even when
// answers are lost, taps repeat or the program dies.
class TestCardPayments : public QObject {
    Q_OBJECT

    std::unique_ptr<PaymentWorld> world;

    // The sale current and its payment group joined, as the payment screen leaves them.
    void useCardSale(const QJsonObject &sale = saleJson(u"s1"_s, underPayment))
    {
        world->useSale(sale);
        // Waits for the join to finish, so the flow starts with its group already in place.
        QCoro::waitFor(world->hub->startAndJoinPayment(sale[u"id"_s].toString()));
    }

    // A card payment of the current sale, as its flow runs it; `done` is set when it ends.
    void payCurrentSale(int type, double amount, bool *done = nullptr)
    {
        // The sale is copied as it stands at this moment. The amount is passed separately, so a
        // test can charge something other than the sale's balance.
        const MemberSale sale = *world->provider->memberSale();
        // Returns while the flow is still running. `done` is written through a raw pointer, so the
        // caller's flag has to live until the flow ends; tests wait for it before leaving its
        // scope.
        detached(payByCard(PaymentHolders::current(), type, sale, amount), world->window.get(), [done] {
            if (done) {
                *done = true;
            }
        });
    }

    // Every text the route on top shows, joined.
    QString shownOnTop() const
    {
        // One joined string lets a test search for a message without knowing which widget holds
        // it, and serves as the failure text when it is missing.
        QStringList texts;
        for (const MyText *text : world->navigator->top()->findChildren<MyText *>()) {
            texts.append(text->text());
        }
        return texts.join(u'|');
    }

    // Adds up both banks' purchase requests, so a charge sent by the wrong route is counted too.
    qsizetype purchases() const
    {
        return world->localService.requests(LocalServiceOperation::purchaseGolomt).size()
             + world->localService.requests(LocalServiceOperation::purchaseKhaan).size();
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls this before every test function and every data row, so the request counts
        // start from zero each time.
        world = std::make_unique<PaymentWorld>();
        QVERIFY(world->ready());
    }

    // The world has to be gone before the next init. Otherwise the new one would be built first,
    // and the old one's destructor would then clear the globals the new one had just set.
    void cleanup() { world.reset(); }

    // Type 16 is paid through Golomt and 24 through Khaan. For type 24 the role decides the route:
    // a kiosk goes through the local service and a waiter through the terminal application, so the
    // same empty port gives two different messages.
    void missingTerminalSettingsSendNothing_data()
    {
        QTest::addColumn<BranchMemberType>("role");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("terminalId");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message");
        const QString noId = u"Төхөөрөмжийн ID тохируулаагүй тул картаар гүйлгээ хийх боломжгүй байна"_s;
        QTest::newRow("Golomt without an id") << BranchMemberType::waiter << 16 << QString() << u"COM3"_s << noId;
        QTest::newRow("Khaan without an id") << BranchMemberType::kiosk << 24 << QString() << u"COM3"_s << noId;
        QTest::newRow("Khaan without a port")
            << BranchMemberType::kiosk << 24 << u"12345678"_s << QString()
            << u"Төхөөрөмжийн COM порт тохируулаагүй тул картаар гүйлгээ хийх боломжгүй байна"_s;
        QTest::newRow("terminal app without a port")
            << BranchMemberType::waiter << 24 << u"12345678"_s << QString()
            << u"Төхөөрөмжийн TRC тохируулаагүй тул картаар гүйлгээ хийх боломжгүй байна"_s;
    }

    void missingTerminalSettingsSendNothing()
    {
        QFETCH(BranchMemberType, role);
        QFETCH(int, type);
        QFETCH(QString, terminalId);
        QFETCH(QString, port);
        QFETCH(QString, message);
        // Created even though no call is expected, so that a call made by mistake is recorded and
        // fails the test.
        FakeTerminal terminal;
        world->useDeviceRole(role, cardKiosk(terminalId, port));
        useCardSale();
        payCurrentSale(type, cardBalance);
        QTRY_VERIFY2_WITH_TIMEOUT(shownOnTop().contains(message), qPrintable(shownOnTop()), kelmtest::peerTimeout);
        // Neither route may have been used: no purchase at the local service and, on the next
        // line, no call to the terminal application.
        QCOMPARE(purchases(), 0);
        QVERIFY(terminal.calls().isEmpty());
    }

    void golomtNeedsNoPort()
    {
        // The port is left empty on purpose; Golomt needs the terminal id only.
        world->useDeviceRole(BranchMemberType::waiter, cardKiosk(u"12345678"_s, QString()));
        useCardSale();
        // Through the method tile's tap: the open amount of the sale.
        PaymentFlows flows(Branch{}, PaymentHolders::current());
        // Only the payment type is set, so the amount has to come from the sale: 3100 to pay less
        // 500 paid gives the 2600.0 checked below.
        MemberSalePaymentMethod golomt;
        golomt.paymentType = 16;
        detached(flows.tapMethod(golomt), &flows);
        QTRY_COMPARE_WITH_TIMEOUT(world->localService.requests(LocalServiceOperation::purchaseGolomt).size(), 1, kelmtest::peerTimeout);
        const auto purchase = world->localService.requests(LocalServiceOperation::purchaseGolomt).first();
        QCOMPARE(purchase.header("terminalId"), QByteArray("12345678"));
        // Golomt's purchase carries the session token and the user name of the role's login; the
        // Khaan test below checks that its request has no token.
        QCOMPARE(purchase.header("token"), QByteArray("token-1"));
        QCOMPARE(purchase.header("userName"), QByteArray("kiosk1"));
        QCOMPARE(purchase.header("amount"), QByteArray("2600.0"));
        // The last-transaction check belongs to Khaan, so a Golomt purchase must not ask for it.
        QCOMPARE(world->localService.requests(LocalServiceOperation::lastTransactionKhaan).size(), 0);
    }

    // Before charging, the Khaan flow asks for the terminal's last transaction. If that matches
    // this sale and amount and is not on the sale yet, the card has already paid. `charged` is the
    // number of purchases that should follow.
    void khaanChargesOnlyWhenTheTerminalHasNotPaid_data()
    {
        QTest::addColumn<QJsonObject>("last");
        QTest::addColumn<QJsonArray>("payments");
        QTest::addColumn<int>("charged");
        const QJsonArray cash{paymentJson(u"p1"_s, 10, u"2024-05-01T10:00:00"_s, 500)};
        // The amount may differ slightly: 2600.5 is 0.5 away from 2600 and counts as the same
        // charge, while 2601.5 in the next row is 1.5 away and does not.
        QTest::newRow("already paid within 1") << lastTransaction(u"2600.5"_s, u"000000000012"_s) << cash << 0;
        QTest::newRow("another amount") << lastTransaction(u"2601.5"_s, u"000000000012"_s) << cash << 1;
        // The reference is compared in its padded form, so a bare "12" does not match sale 12 and
        // the card is charged.
        QTest::newRow("another sale") << lastTransaction(u"2600"_s, u"12"_s) << cash << 1;
        // The terminal's last transaction is the first instalment, already on the sale.
        QTest::newRow("a second instalment of the same amount")
            << lastTransaction(u"2600"_s, u"000000000012"_s)
            << QJsonArray{paymentJson(u"p1"_s, 24, u"2024-05-01T10:00:00"_s, 2600)} << 1;
        // The recorded card payment is 1000, so it cannot be the terminal's 2600. That charge is
        // still missing from the sale, and a new purchase would take the money twice.
        QTest::newRow("an earlier card payment of another amount")
            << lastTransaction(u"2600"_s, u"000000000012"_s)
            << QJsonArray{paymentJson(u"p1"_s, 24, u"2024-05-01T10:00:00"_s, 1000)} << 0;
    }

    void khaanChargesOnlyWhenTheTerminalHasNotPaid()
    {
        QFETCH(QJsonObject, last);
        QFETCH(QJsonArray, payments);
        QFETCH(int, charged);
        world->localService.on(LocalServiceOperation::lastTransactionKhaan, FakeResponse::envelope(last));
        world->useDeviceRole(BranchMemberType::kiosk, cardKiosk(u"12345678"_s, u"COM3"_s));
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        // Replaces the sample's payments with the row's. The amount asked for stays at 2600
        // because it is passed to the flow directly.
        sale[u"payments"_s] = payments;
        useCardSale(sale);
        bool done = false;
        payCurrentSale(24, cardBalance, &done);
        // The flow has to be over before counting, or a count of zero purchases could just mean
        // that it was read too early.
        QTRY_VERIFY_WITH_TIMEOUT(done, kelmtest::peerTimeout);
        const auto khaan = world->localService.requests(LocalServiceOperation::purchaseKhaan);
        QCOMPARE(khaan.size(), charged);
        if (charged) {
            QCOMPARE(khaan.first().header("port"), QByteArray("COM3"));
            // The purchase carries the plain sale number "12"; only the reference in the last
            // transaction is padded.
            QCOMPARE(khaan.first().header("saleNo"), QByteArray("12"));
            QVERIFY(khaan.first().header("token").isEmpty());
        } else {
            // Already paid: the sale is reloaded instead.
            QCOMPARE(world->saleFetches(), 1);
        }
    }

    // No answers are set here, so the fake service's own behaviour applies. The first tap charges;
    // the second finds that charge as the last transaction and reloads the sale, which accounts
    // for the one purchase and the one fetch.
    void repeatedKhaanTapDoesNotChargeAgain()
    {
        world->useDeviceRole(BranchMemberType::kiosk, cardKiosk(u"12345678"_s, u"COM3"_s));
        useCardSale();
        for (int tap = 0; tap < 2; ++tap) {
            bool done = false;
            payCurrentSale(24, cardBalance, &done);
            QTRY_VERIFY_WITH_TIMEOUT(done, kelmtest::peerTimeout);
            // The overlay from the first round must be gone before the next tap starts.
            QTRY_VERIFY_WITH_TIMEOUT(!LoadingDialog::current(), kelmtest::peerTimeout);
        }
        QCOMPARE(world->localService.requests(LocalServiceOperation::purchaseKhaan).size(), 1);
        QCOMPARE(world->saleFetches(), 1);
    }

    // A service that takes every question and answers none (stopped, as by SIGSTOP): the overlay
    // shows with the tap (with the amount, for an instalment) and covers the tiles before the
    // last-transaction check starts waiting, and the flow stays busy in either payment mode
    // until the card flow ends. A second tap charges nothing: one purchase reaches the service.
    void stalledServiceChargesOncePerPayment_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("full payment") << 0;
        QTest::newRow("instalment") << 1;
    }

    void stalledServiceChargesOncePerPayment()
    {
        QFETCH(int, mode);
        // All three operations stay open without an answer, so each step of the flow ends by its
        // timeout.
        for (const LocalServiceOperation operation : {LocalServiceOperation::version, LocalServiceOperation::lastTransactionKhaan,
                                                      LocalServiceOperation::purchaseKhaan}) {
            world->localService.on(operation, FakeResponse::noAnswer());
        }
        // The timeouts are global to LocalService, so the old values are kept for the guard below.
        const LocalService::Timeouts standard = LocalService::timeouts();
        // The connection timeout stays as it was. The other two drop to 200 ms, so the unanswered
        // check gives up soon and the flow moves on to the purchase.
        LocalService::setTimeouts({standard.connect, std::chrono::milliseconds(200), std::chrono::milliseconds(200)});
        // A failed QVERIFY returns from the function at once; the guard restores the timeouts on
        // that path too.
        const auto restore = qScopeGuard([standard] { LocalService::setTimeouts(standard); });
        world->useDeviceRole(BranchMemberType::kiosk, cardKiosk(u"12345678"_s, u"COM3"_s));
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        // Card is the only payment method of this sale, so the first tile found below is the card
        // tile.
        sale[u"paymentMethods"_s] = QJsonArray{QJsonObject{{u"id"_s, u"m24"_s}, {u"paymentType"_s, 24},
                                                           {u"name"_s, u"Банкны карт"_s}, {u"imgUrl"_s, QJsonValue::Null},
                                                           {u"note"_s, u""_s}}};
        world->useSale(sale);
        auto *screen = new PaymentWidget(Branch{}, false);
        // Notices if the screen is deleted while the flow waits; the check near the end relies on
        // it.
        const QPointer<PaymentWidget> shown(screen);
        detached(world->navigator->push(screen), world->window.get());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->findChildren<PaymentMethodListTile *>().isEmpty(), kelmtest::peerTimeout);
        PaymentMethodListTile *card = screen->findChildren<PaymentMethodListTile *>().first();
        QCOMPARE(card->method().paymentType, 24);
        // Mode 0 pays the whole balance at once. Mode 1 asks for an amount first, through the
        // number dialog handled below.
        screen->flows().setPaymentMode(mode);

        QVERIFY(kelmtest::tap(card));
        if (mode == 1) {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<NumberDialog *>(world->navigator->top()), kelmtest::peerTimeout);
            // Closes the dialog with "1000" as its result, as if the cashier had typed that
            // amount.
            world->navigator->pop(u"1000"_s);
            QCoreApplication::processEvents();  // one turn of the event loop: one frame
        }
        // Checked without retrying: the overlay has to be up already, since a delay would leave
        // the tile open to a second tap.
        QVERIFY(LoadingDialog::current());
        // A non-empty reason means that the tile cannot be tapped now, here because the overlay
        // covers it.
        QVERIFY(!kelmtest::whyNotTappable(card).isEmpty());
        // A tap that gets through anyway starts nothing while the first payment runs.
        detached(screen->flows().tapMethod(card->method()), screen);
        // The purchase arrives only after the last-transaction question has timed out. An
        // unanswered check does not stop the payment.
        QTRY_COMPARE_WITH_TIMEOUT(purchases(), 1, kelmtest::peerTimeout);
        // Gives a second purchase time to arrive before the count is taken again; without this the
        // check could pass too early.
        kelmtest::settle();
        QCOMPARE(purchases(), 1);
        QCOMPARE(world->localService.requests(LocalServiceOperation::lastTransactionKhaan).size(), 1);
        // An instalment charges the amount entered, 1000, and a full payment the open balance,
        // 2600.
        QCOMPARE(world->localService.requests(LocalServiceOperation::purchaseKhaan).first().header("amount"),
                 mode == 1 ? QByteArray("1000.0") : QByteArray("2600.0"));
        // The purchase is still unanswered, so the flow has to be busy; the screen is tested first
        // because it may have been deleted.
        QVERIFY(shown && shown->flows().isBusy());
        // In instalment mode a second tap that got through would have opened another number
        // dialog.
        QVERIFY(!qobject_cast<NumberDialog *>(world->navigator->top()));
    }

    // The terminal charged the card but the service's answer was cut off: the purchase reached
    // it once, the cashier reads the failure, and the next tap finds the charge and records it
    // instead of charging again.
    void khaanAnswerCutOff_data()
    {
        // Both rows lose the answer after the charge, one by a closed connection and one by bytes
        // that are not HTTP.
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("closed before answering") << FakeResponse::hangUp();
        QTest::newRow("not HTTP") << FakeResponse::garbage();
    }

    void khaanAnswerCutOff()
    {
        QFETCH(FakeResponse, answer);
        // The fake service notes the charge first and then sends the broken answer, so a later
        // last-transaction question can find it.
        world->localService.chargeKhaanThenAnswer(answer);
        world->useDeviceRole(BranchMemberType::kiosk, cardKiosk(u"12345678"_s, u"COM3"_s));
        useCardSale();
        bool done = false;
        payCurrentSale(24, cardBalance, &done);
        QTRY_VERIFY_WITH_TIMEOUT(done, kelmtest::peerTimeout);
        QTRY_VERIFY2_WITH_TIMEOUT(shownOnTop().contains(u"Сервистэй холбогдож чадсангүй!"_s), qPrintable(shownOnTop()), kelmtest::peerTimeout);
        QCOMPARE(purchases(), 1);
        // After the failure the sale is not reloaded, so the fetch counted later belongs to the
        // second tap alone.
        QCOMPARE(world->saleFetches(), 0);
        // Closes the failure message before the cashier's next attempt.
        world->navigator->pop();

        // Reset, or the wait below would succeed at once on the first flow's result.
        done = false;
        payCurrentSale(24, cardBalance, &done);
        QTRY_VERIFY_WITH_TIMEOUT(done, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        QCOMPARE(purchases(), 1);
        // Each tap asks for the last transaction once, and only the second one finds the charge.
        QCOMPARE(world->localService.requests(LocalServiceOperation::lastTransactionKhaan).size(), 2);
    }

    // The crash test's child: pays the sample sale by Khaan card through the parent's local
    // service, which never answers; the parent kills it meanwhile.
    void purchaseChild()
    {
        // The variable reads as 0 when it is not set, so an ordinary run of the whole class skips
        // this function.
        const int port = qEnvironmentVariableIntValue("KELM_CARD_SERVICE_PORT");
        if (port == 0) {
            QSKIP("runs only as the child of the crash test");
        }
        // Only the local service's port is replaced. The child keeps the back office and hub of
        // its own world and shares just the service, where the parent counts purchases.
        Config config = Config::current();
        config.localServicePort = quint16(port);
        Config::install(config);
        world->useDeviceRole(BranchMemberType::kiosk, cardKiosk(u"12345678"_s, u"COM3"_s));
        useCardSale();
        payCurrentSale(24, cardBalance);
        // Keeps the event loop turning while the purchase is open. The 60 seconds outlast the 30
        // that the parent waits for the purchase, so the child is still alive when it is killed.
        QTest::qWait(60000);
    }

    // The program is killed while the terminal charges the card. Started again, a tap on the
    // card finds the charge and records it: the card is charged once.
    void killedDuringAPurchase()
    {
        // The charge is noted but never answered, which leaves the child in the middle of its
        // purchase. The service belongs to the parent, so its record of the charge survives the
        // child.
        world->localService.chargeKhaanThenAnswer(FakeResponse::noAnswer());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child inherits the full environment and gets the port as well; that variable is also
        // what stops it from skipping.
        environment.insert(u"KELM_CARD_SERVICE_PORT"_s, QString::number(world->localService.port()));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child's own test report is dropped so that it does not mix with the parent's output;
        // its error channel stays visible.
        child.setStandardOutputFile(QProcess::nullDevice());
        // Runs this same program again, limited to the one function that plays the child.
        child.start(QCoreApplication::applicationFilePath(), {u"TestCardPayments"_s, u"purchaseChild"_s});
        // Allows much longer than the usual peer timeout, because a whole program has to start and
        // build its world first.
        QTRY_COMPARE_WITH_TIMEOUT(purchases(), 1, 30000);
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        // A crash exit shows that the child really was killed and had not skipped or finished on
        // its own.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // From here the parent plays the restarted program: it knows nothing of the child's
        // payment and can learn of the charge only from the service.
        world->useDeviceRole(BranchMemberType::kiosk, cardKiosk(u"12345678"_s, u"COM3"_s));
        useCardSale();
        bool done = false;
        payCurrentSale(24, cardBalance, &done);
        QTRY_VERIFY_WITH_TIMEOUT(done, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        // The single purchase is the child's; the tap after the restart added none.
        QCOMPARE(purchases(), 1);
    }

    // An empty `message` means that the sale is expected to succeed and be recorded. With a
    // message, `recorded` tells whether the back office should still have received the record. The
    // "no terminal" row starts empty and gets its text in the test.
    void terminalAppSale_data()
    {
        QTest::addColumn<TerminalAnswer>("answer");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<QString>("message");
        QTest::addColumn<FakeResponse>("office");
        QTest::addColumn<QString>("language");
        const FakeResponse accepted = FakeResponse::envelope();
        const QString mn = u"mn"_s;
        // Approved with code "000", but the amount is the number 2600 where a text is expected, so
        // the record cannot be read.
        const TerminalAnswer approvedUnreadable
            = FakeTerminal::text(u"{\"status_code\":\"ok\",\"ret\":{\"response_code\":\"000\",\"amount\":2600}}"_s);
        QTest::newRow("approved") << FakeTerminal::text(approvedSale(u"000"_s, u"ok"_s)) << true << QString() << accepted << mn;
        QTest::newRow("approved, refused by the office")
            << FakeTerminal::text(approvedSale(u"000"_s, u"ok"_s)) << true << u"Гүйлгээ давхардсан"_s
            << FakeResponse::error(u"Гүйлгээ давхардсан"_s) << mn;
        // A field of the record is not text, but the card was charged: never "unknown".
        QTest::newRow("approved, unreadable record")
            << approvedUnreadable << false << u"Картаас гүйлгээ зөвшөөрөгдсөн боловч бүртгэж чадсангүй. Менежерт мэдэгдэнэ үү."_s
            << accepted << mn;
        QTest::newRow("approved, unreadable record, in English")
            << approvedUnreadable << false << u"The card payment was approved but could not be recorded. Please tell the manager."_s
            << accepted << u"en"_s;
        QTest::newRow("declined") << FakeTerminal::text(approvedSale(u"001"_s, u"Үлдэгдэл хүрэлцэхгүй"_s)) << false
                                  << u"Үлдэгдэл хүрэлцэхгүй"_s << accepted << mn;
        // With no message from the terminal, the cashier sees a general failure text.
        QTest::newRow("declined without a message")
            << FakeTerminal::text(approvedSale(u"001"_s, QString())) << false << u"Амжилтгүй"_s << accepted << mn;
        QTest::newRow("refused with a text")
            << FakeTerminal::text(u"{\"status_code\":\"fail\",\"msg\":\"Карт уншсангүй\"}"_s) << false << u"Карт уншсангүй"_s << accepted << mn;
        // The refusal text can be a plain string, as in the row above, or sit in the "body" of an
        // object; both have to reach the cashier.
        QTest::newRow("refused with a body")
            << FakeTerminal::text(u"{\"status_code\":\"fail\",\"msg\":{\"body\":\"Цуцлагдсан\"}}"_s) << false
            << u"Цуцлагдсан"_s << accepted << mn;
        // Here even the response code is missing, so nothing says whether the card was charged and
        // the outcome is reported as unknown.
        QTest::newRow("unreadable record")
            << FakeTerminal::text(u"{\"status_code\":\"ok\",\"ret\":{\"amount\":5}}"_s) << false << u"card_sale_unknown"_s << accepted << mn;
        QTest::newRow("not JSON") << FakeTerminal::text(u"OK"_s) << false << u"card_sale_unknown"_s << accepted << mn;
        QTest::newRow("null") << FakeTerminal::null() << false << u"card_sale_unknown"_s << accepted << mn;
        QTest::newRow("platform error") << FakeTerminal::platformError() << false << u"card_sale_failed"_s << accepted << mn;
        QTest::newRow("no terminal") << FakeTerminal::missingHandler() << false << QString() << accepted << mn;
    }

    void terminalAppSale()
    {
        QFETCH(TerminalAnswer, answer);
        QFETCH(bool, recorded);
        QFETCH(QString, message);
        QFETCH(FakeResponse, office);
        QFETCH(QString, language);
        // Has to be in place before the texts are looked up below, so that the expected message
        // and the flow use the same language.
        const kelmtest::LanguageScope inLanguage(language);
        if (answer.error && answer.error->kind == TerminalChannelError::Kind::missingHandler) {
            message = Lang::get(u"no_card_terminal"_s);
        }
        if (message.startsWith(u"card_sale_"_s)) {
            message = Lang::get(message);  // a translation key: the data rows come before the texts load
        }
        // The prefix covers both language rows. Qt Test also fails the function if an announced
        // message never comes, so this demands the warning as well as silencing it.
        if (QByteArray(QTest::currentDataTag()).startsWith("approved, unreadable record")
            || QByteArray(QTest::currentDataTag()) == "approved, refused by the office") {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Approved card sale not recorded for sale s1"_s));
        }
        world->office.on("POST", u"databank/bt"_s, office);
        FakeTerminal terminal;
        terminal.on(u"SALE"_s, answer);
        world->useDeviceRole(BranchMemberType::waiter, cardKiosk(u"12345678"_s, u"TRC1"_s));
        useCardSale();
        // The fraction is cut off, not rounded: 15000.75 goes to the terminal as "15000", where
        // rounding would give "15001".
        payCurrentSale(24, 15000.75);
        QTRY_COMPARE_WITH_TIMEOUT(terminal.calls().size(), 1, kelmtest::peerTimeout);
        // The terminal gets whole tugrik.
        QCOMPARE(terminal.calls().first().argument, std::optional(u"{\"amount\":\"15000\"}"_s));
        if (message.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(world->office.requests("POST", u"databank/bt"_s).size(), 1,
                                      kelmtest::peerTimeout);
            const QJsonObject body = world->office.requests("POST", u"databank/bt"_s).first().json().toObject();
            // The record names the sale that was paid and passes on the terminal's masked card
            // number unchanged.
            QCOMPARE(body.value(u"memberSaleId"_s).toString(), u"s1"_s);
            QCOMPARE(body.value(u"masked_pan"_s).toString(), u"4111********1111"_s);
            QTRY_VERIFY_WITH_TIMEOUT(!LoadingDialog::current(), kelmtest::peerTimeout);
            // A depth of one means that no dialog was left open after a successful sale.
            QCOMPARE(world->navigator->depth(), 1);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(shownOnTop().contains(message), kelmtest::peerTimeout);
            // Checked without retrying: by the time the message can be read, the overlay must be
            // gone.
            QVERIFY(!LoadingDialog::current());
            // The flag converts to the expected count, 1 or 0. A sale the office refused still
            // counts as 1, because its record was sent.
            QCOMPARE(world->office.requests("POST", u"databank/bt"_s).size(), qsizetype(recorded));
        }
    }

    // The sale cannot be read before its record goes (the record of a charged card cannot wait):
    // the record goes once. Refused by the office, the cashier hears that the card was charged
    // and not recorded, and the transaction is in the log.
    void approvedSaleIsRecordedWhenTheSaleCannotBeRead_data()
    {
        QTest::addColumn<FakeResponse>("office");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("recorded") << FakeResponse::envelope() << true;
        QTest::newRow("refused") << FakeResponse::error(u"Гүйлгээ давхардсан"_s) << false;
    }

    // Runs an approved terminal sale while the back office answers every sale request with a
    // server error.
    void approvedSaleIsRecordedWhenTheSaleCannotBeRead()
    {
        QFETCH(FakeResponse, office);
        QFETCH(bool, recorded);
        world->office.on("POST", u"databank/bt"_s, office);
        FakeTerminal terminal;
        terminal.on(u"SALE"_s, FakeTerminal::text(approvedSale(u"000"_s, u"ok"_s)));
        world->useDeviceRole(BranchMemberType::waiter, cardKiosk(u"12345678"_s, u"TRC1"_s));
        useCardSale();
        // Set only after the sale is current and its group joined, so the failure affects the
        // payment flow and not the preparation.
        world->office.on("GET", u"member/sale/get"_s, FakeResponse::raw(500));
        if (!recorded) {
            // The pattern also asks for "4111" after the sale id, so the warning has to contain
            // the transaction's masked card number, enough to trace the charge by hand.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Approved card sale not recorded for sale s1 : .*4111"_s));
        }
        payCurrentSale(24, 15000.75);
        QTRY_COMPARE_WITH_TIMEOUT(world->office.requests("POST", u"databank/bt"_s).size(), 1, kelmtest::peerTimeout);
        if (recorded) {
            QTRY_VERIFY_WITH_TIMEOUT(!LoadingDialog::current(), kelmtest::peerTimeout);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(shownOnTop().contains(Lang::get(u"card_approved_not_recorded"_s)), kelmtest::peerTimeout);
            // The office's own reason is shown next to the general text.
            QVERIFY(shownOnTop().contains(u"Гүйлгээ давхардсан"_s));
        }
        // Waits for the office to fall quiet and then counts again, so a repeated record would be
        // caught.
        QVERIFY(world->office.settle());
        QCOMPARE(world->office.requests("POST", u"databank/bt"_s).size(), 1);
    }

    // The cashier leaves while the terminal is still working. The card is charged all the same, so
    // the record has to be sent without the screen.
    void approvedSaleIsRecordedAfterTheScreenCloses()
    {
        world->office.on("POST", u"databank/bt"_s, FakeResponse::envelope());
        FakeTerminal terminal;
        terminal.on(u"SALE"_s, FakeTerminal::text(approvedSale(u"000"_s, u"ok"_s)));
        // The 200 ms delay leaves time to close the screen between the terminal call and its
        // answer.
        terminal.delay(u"SALE"_s, std::chrono::milliseconds(200));
        world->useDeviceRole(BranchMemberType::waiter, cardKiosk(u"12345678"_s, u"TRC1"_s));
        world->useSale(saleJson(u"s1"_s, underPayment));
        QPointer<PaymentWidget> screen = new PaymentWidget(Branch{}, true);
        detached(world->navigator->push(screen), world->window.get());
        QTRY_COMPARE_WITH_TIMEOUT(world->navigator->top(), screen.data(), kelmtest::peerTimeout);
        // The flow is tied to the window and not to the screen, since the screen is about to go
        // away.
        detached(screen->flows().listTileTap(24, u"Банкны карт"_s, cardBalance), world->window.get());
        QTRY_COMPARE_WITH_TIMEOUT(terminal.calls().size(), 1, kelmtest::peerTimeout);
        world->navigator->close(screen);
        // The pointer turns null only when the screen is really deleted, so this waits for more
        // than its removal from the navigator.
        QTRY_VERIFY_WITH_TIMEOUT(!screen, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world->office.requests("POST", u"databank/bt"_s).size(), 1, kelmtest::peerTimeout);
        // The overlay must not outlive the flow, even though the screen that started it is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!LoadingDialog::current(), kelmtest::peerTimeout);
    }
};

KELM_TEST(TestCardPayments)
#include "tst_cardPayments.moc"
