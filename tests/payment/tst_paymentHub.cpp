// The payment hub against the fake hub, back office and local service: the group it is in as
// sales change, a start failure reported to the back office, a failed join retried, the reload
// on "OnPaymentChanged" and after a rejoin with its one receipt per sale and the wallet dialog
// it closes, and stopping.

#include "paymentWorld.h"
#include "components/dialogs/loadingDialog.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "sale/saleSamples.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/settle.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"
#include "widgets/menu/payment/modals/qrDialog.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::LocalServiceOperation;
using paymentTest::PaymentWorld;
using paymentTest::paid;
using paymentTest::underPayment;
using paymentTest::paymentJson;
using paymentTest::saleJson;

namespace {

// Receipts sent to the local service. Without a kiosk role the printer name is empty, which
// the service does not take for a print, so every request but the version queries counts.
int receiptsSent(const kelmtest::FakeLocalService &service)
{
    return int(service.requests().size() - service.requests(LocalServiceOperation::version).size());
}

// The order type that keeps the wallet dialog open: the "vip sale" row below has the same payments
// as "qpay newest", which uses type 1, and expects the opposite result.
constexpr int vipOrder = 4;

// Flattens the recorded calls to "target firstArgument" strings in the order the fake hub holds
// them, so one list comparison checks names, sale ids and order together. It takes the first
// argument unconditionally, so a hub method called without arguments would need a guard here.
QStringList paymentTargets(const kelmtest::FakeHub &hub)
{
    QStringList targets;
    for (const kelmtest::HubInvocation &invocation : hub.invocations()) {
        targets.append(invocation.target + u' ' + invocation.arguments.first().toString());
    }
    return targets;
}

}  // namespace

// Q_OBJECT in a .cpp file is why the .moc include stands at the end. A slot ending in _data
// supplies the rows for the slot of the same name without the suffix, and that slot then runs once
// per row.
class TestPaymentHub : public QObject {
    Q_OBJECT

    std::unique_ptr<PaymentWorld> world;

    // Asks the fake hub, not the client, so the tests compare what the server holds with what
    // currentSaleId() claims. The two can differ, as after a refused join.
    QStringList groupOf(const QString &saleId) const
    {
        return world->fakeHub->groupMembers(u"paymentHub"_s, saleId);
    }

private Q_SLOTS:
    // Qt Test runs this before every test and every data row, so recorded requests, groups and
    // sales start afresh. A failed QVERIFY here keeps the test body from running.
    void init()
    {
        world = std::make_unique<PaymentWorld>();
        QVERIFY(world->ready());
    }

    void cleanup() { world.reset(); }

    // Three calls, three invocations: joining s1 again sends nothing, and moving to s2 leaves s1
    // before it joins s2. A repeated join or a swapped order would change the recorded list.
    void joinsOneGroupAtATime()
    {
        PaymentHub &hub = *world->hub;
        QCoro::waitFor(hub.startAndJoinPayment(u"s1"_s));
        QCOMPARE(hub.stateName(), u"Connected"_s);
        QCOMPARE(groupOf(u"s1"_s).size(), 1);
        QCoro::waitFor(hub.startAndJoinPayment(u"s1"_s));
        QCoro::waitFor(hub.startAndJoinPayment(u"s2"_s));
        QCOMPARE(paymentTargets(*world->fakeHub),
                 QStringList({u"JoinPayment s1"_s, u"LeavePayment s1"_s, u"JoinPayment s2"_s}));
        QCOMPARE(groupOf(u"s1"_s).size(), 0);
        QCOMPARE(groupOf(u"s2"_s).size(), 1);
        QCOMPARE(hub.currentSaleId(), std::optional(u"s2"_s));
    }

    void startFailureIsLoggedAndRetried()
    {
        // One refusal is enough for the first start to fail, and the second start below then gets
        // through without resetting the fake.
        world->fakeHub->refuseNegotiate(1);
        PaymentHub &hub = *world->hub;
        QCoro::waitFor(hub.startAndJoinPayment(u"s1"_s));
        QCOMPARE(hub.stateName(), u"Disconnected"_s);
        // The sale id is kept although nothing is connected, so the id by itself does not mean the
        // group was joined.
        QCOMPARE(hub.currentSaleId(), std::optional(u"s1"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world->office.requests("POST", u"log"_s).size(), 1, kelmtest::peerTimeout);
        const QJsonObject log = world->office.requests("POST", u"log"_s).first().json().toObject();
        // Pins the exact shape of the log entry: a fourth key would fail here even if the three
        // values below were right.
        QCOMPARE(log.keys().size(), 3);
        QCOMPARE(log.value(u"username"_s).toString(), u"PaymentHub Failed: s1"_s);
        QVERIFY(!log.value(u"note"_s).toString().isEmpty());
        QCOMPARE(log.value(u"url"_s).toString(), u"paymentSocket"_s);

        // The current sale is already s1 at this point. The hub must still start and join, not
        // take the matching id as a reason to return early.
        QCoro::waitFor(hub.startAndJoinPayment(u"s1"_s));
        QCOMPARE(groupOf(u"s1"_s).size(), 1);
    }

    // A refused join must not pass for membership: the next call for the same sale joins.
    void failedJoinIsRetried()
    {
        // Here the connection comes up and just the JoinPayment call is refused, unlike the start
        // failure above. The id is set while the group stays empty, and the second call has to
        // tell these apart.
        world->fakeHub->answerWithError(u"JoinPayment"_s, u"busy"_s);
        PaymentHub &hub = *world->hub;
        QCoro::waitFor(hub.startAndJoinPayment(u"s1"_s));
        QCOMPARE(hub.currentSaleId(), std::optional(u"s1"_s));
        QCOMPARE(groupOf(u"s1"_s).size(), 0);
        world->fakeHub->answerWithSuccess(u"JoinPayment"_s);
        QCoro::waitFor(hub.startAndJoinPayment(u"s1"_s));
        QCOMPARE(groupOf(u"s1"_s).size(), 1);
    }

    void reconnectRejoins()
    {
        PaymentHub &hub = *world->hub;
        QCoro::waitFor(hub.startAndJoinPayment(u"s1"_s));
        // The test makes no further hub call after the drop, so the return to the group has to
        // come from the hub's own reconnect handling.
        world->fakeHub->dropConnection(world->fakeHub->connectionIds(u"paymentHub"_s).first());
        QTRY_COMPARE_WITH_TIMEOUT(groupOf(u"s1"_s).size(), 1, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(hub.stateName(), u"Connected"_s, kelmtest::peerTimeout);
    }

    // The first row meets all the conditions for a receipt: kiosk mode, a paid sale and isPrint
    // set. Each later row changes one of them and expects 0.
    void reloadPublishesAndPrintsOnce_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("isPrint");
        QTest::addColumn<int>("receipts");
        QTest::newRow("paid kiosk sale") << AppMode::kiosk << paid << true << 1;
        QTest::newRow("not to print") << AppMode::kiosk << paid << false << 0;
        QTest::newRow("manager") << AppMode::manager << paid << true << 0;
        QTest::newRow("waiter") << AppMode::waiter << paid << true << 0;
        QTest::newRow("unpaid") << AppMode::kiosk << underPayment << true << 0;
    }

    // Two events arrive before the first reload has printed: still one receipt.
    void reloadPublishesAndPrintsOnce()
    {
        QFETCH(AppMode, mode);
        QFETCH(int, status);
        QFETCH(bool, isPrint);
        QFETCH(int, receipts);
        Utils::setAppMode(mode);
        QJsonObject sale = saleJson(u"s1"_s, status);
        sale[u"isPrint"_s] = isPrint;
        sale[u"posapis"_s] = QJsonArray{saleSamples::posApi()};
        world->sales.insert(u"s1"_s, sale);
        PaymentHub &hub = *world->hub;
        QCoro::waitFor(hub.startAndJoinPayment(u"s1"_s));
        world->notifyPaymentChanged(u"s1"_s);
        world->notifyPaymentChanged(u"s1"_s);
        // Both announcements lead to a fetch, so the single receipt does not come from merging the
        // reloads. It has to be held back at the printing step.
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 2, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world->provider->memberSale()->id, u"s1"_s, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(int(static_cast<int>(world->provider->memberSale()->orderStatus)), status,
                                  kelmtest::peerTimeout);
        // With 0 receipts expected, the next comparison would pass at once, before a wrong print
        // had time to arrive. Settling first gives a late or second receipt the chance to show.
        kelmtest::settle();
        QTRY_COMPARE_WITH_TIMEOUT(receiptsSent(world->localService), receipts, kelmtest::peerTimeout);
        // The pair above covers overlapping reloads. This third announcement covers a sale whose
        // printing is already over: it is fetched again, but the receipt count must not move.
        world->notifyPaymentChanged(u"s1"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 3, kelmtest::peerTimeout);
        kelmtest::settle();
        QCOMPARE(receiptsSent(world->localService), receipts);
        QCOMPARE(hub.printLogs().size(), receipts);
    }

    // The kiosk's printer and its no-VAT choice reach the service with the receipt.
    void automaticPrintUsesTheKiosksPrinter()
    {
        // With a printer name set, the service does count the request as a print, so this test can
        // filter by that operation and has no need of receiptsSent().
        world->useDeviceRole(BranchMemberType::kiosk, paymentTest::kioskJson({.printerName = u"Pos58"_s, .isNoVat = true}));
        QJsonObject sale = saleJson(u"s1"_s, paid);
        sale[u"isPrint"_s] = true;
        world->sales.insert(u"s1"_s, sale);
        QCoro::waitFor(world->hub->startAndJoinPayment(u"s1"_s));
        world->notifyPaymentChanged(u"s1"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world->localService.requests(LocalServiceOperation::print).size(), 1,
                                  kelmtest::peerTimeout);
        const kelmtest::RecordedRequest print = world->localService.requests(LocalServiceOperation::print).first();
        QCOMPARE(print.header("print"), QByteArray("Pos58"));
        QCOMPARE(print.header("novat"), QByteArray("true"));
    }

    void walletPaymentClosesTheQrDialog_data()
    {
        QTest::addColumn<int>("orderType");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonArray>("payments");
        QTest::addColumn<bool>("closes");
        // The list is oldest first: type 10 at 10:00, then type 12 at 10:05. The later payment
        // decides, so the dialog closes; "cash newest" swaps the two types and it stays.
        const QJsonArray qpayNewest{paymentJson(u"p1"_s, 10, u"2024-05-01T10:00:00"_s),
                                    paymentJson(u"p2"_s, 12, u"2024-05-01T10:05:00"_s)};
        QTest::newRow("qpay newest") << 1 << underPayment << qpayNewest << true;
        QTest::newRow("socialpay") << 1 << underPayment
                                   << QJsonArray{paymentJson(u"p1"_s, 13, u"2024-05-01T10:00:00"_s)} << true;
        QTest::newRow("vip sale") << vipOrder << underPayment << qpayNewest << false;
        QTest::newRow("paid: the dialog's own rule") << 1 << paid << qpayNewest << true;
        QTest::newRow("cash newest") << 1 << underPayment
                                     << QJsonArray{paymentJson(u"p1"_s, 12, u"2024-05-01T10:00:00"_s),
                                                   paymentJson(u"p2"_s, 10, u"2024-05-01T10:05:00"_s)}
                                     << false;
        // The first payment has no date, so the dates cannot order the pair and the list order
        // stands: p1 with type 12 decides and the dialog closes. Treating a missing date as oldest
        // would pick p2 with type 10 and leave it open.
        QTest::newRow("undated keeps server order")
            << 1 << underPayment
            << QJsonArray{paymentJson(u"p1"_s, 12, QString()), paymentJson(u"p2"_s, 10, u"2024-05-01T10:05:00"_s)}
            << true;
        QTest::newRow("no payments") << 1 << underPayment << QJsonArray() << false;
    }

    void walletPaymentClosesTheQrDialog()
    {
        QFETCH(int, orderType);
        QFETCH(int, status);
        QFETCH(QJsonArray, payments);
        QFETCH(bool, closes);
        QJsonObject sale = saleJson(u"s1"_s, status);
        sale[u"orderType"_s] = orderType;
        sale[u"payments"_s] = payments;
        world->sales.insert(u"s1"_s, sale);
        QCoro::waitFor(world->hub->startAndJoinPayment(u"s1"_s));
        // QPointer turns null when the dialog is destroyed, so the check below proves deletion,
        // not mere hiding, and is valid to make after the object is gone.
        QPointer<QrDialog> dialog = new QrDialog(u"QPay"_s, u"QR"_s, PaymentHolders::current());
        // Run detached because the test must go on while the dialog is open. The wait for depth 2,
        // the base screen plus the dialog, shows that the push has taken effect.
        detached(world->navigator->pushDialog(dialog), world->window.get());
        QTRY_COMPARE_WITH_TIMEOUT(world->navigator->depth(), 2, kelmtest::peerTimeout);
        QVERIFY(QCoro::waitFor(world->hub->reqGetSale(false)));
        if (closes) {
            QTRY_VERIFY_WITH_TIMEOUT(!dialog, kelmtest::peerTimeout);
        } else {
            // A dialog staying open gives no event to wait for, so timers get time to fire before
            // it is checked.
            kelmtest::letTimerTicksPass(std::chrono::milliseconds(100), 3);
            QVERIFY(dialog);
        }
        QCOMPARE(world->navigator->depth(), closes ? 1 : 2);
    }

    // Whatever else is on top stays: the payment screen itself, a sheet, another dialog.
    void walletPaymentClosesNothingElse()
    {
        // A type 12 payment on an unpaid sale closes a QrDialog in the rows above. The difference
        // here is the widget on top, a plain label.
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        sale[u"payments"_s] = QJsonArray{paymentJson(u"p1"_s, 12, u"2024-05-01T10:00:00"_s)};
        world->sales.insert(u"s1"_s, sale);
        QCoro::waitFor(world->hub->startAndJoinPayment(u"s1"_s));
        auto *other = new QLabel(u"Другое"_s);
        detached(world->navigator->pushDialog(other), world->window.get());
        QTRY_COMPARE_WITH_TIMEOUT(world->navigator->depth(), 2, kelmtest::peerTimeout);
        QVERIFY(QCoro::waitFor(world->hub->reqGetSale(false)));
        world->notifyPaymentChanged(u"s1"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 2, kelmtest::peerTimeout);
        // A counted fetch does not mean its answer has been handled. Waiting until no loading
        // dialog is left keeps it out of the depth and top checks.
        QTRY_VERIFY_WITH_TIMEOUT(!LoadingDialog::current(), kelmtest::peerTimeout);
        QCOMPARE(world->navigator->depth(), 2);
        QCOMPARE(world->navigator->top(), other);
    }

    // SignalR does not replay what was announced while the connection was away: the rejoin
    // reads the sale once, so a payment made meanwhile shows without another announcement.
    void rejoinReadsTheSale()
    {
        world->sales.insert(u"s1"_s, saleJson(u"s1"_s, underPayment));
        PaymentHub &hub = *world->hub;
        QCoro::waitFor(hub.startAndJoinPayment(u"s1"_s));
        // The first join does not read the sale, so the one fetch counted later belongs to the
        // rejoin.
        QCOMPARE(world->saleFetches(), 0);
        world->fakeHub->dropConnection(world->fakeHub->connectionIds(u"paymentHub"_s).first());
        // The sale becomes paid with no announcement sent, so the provider can learn of it just
        // from the read that follows the rejoin.
        world->sales.insert(u"s1"_s, saleJson(u"s1"_s, paid));
        QTRY_COMPARE_WITH_TIMEOUT(groupOf(u"s1"_s).size(), 1, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(world->provider->memberSale()->orderStatus == OrderStatus::paid,
                                 kelmtest::peerTimeout);
        // Reaching one fetch does not rule out a second. The count is checked again once the
        // office has settled.
        QVERIFY(world->office.settle());
        QCOMPARE(world->saleFetches(), 1);
    }

    // A reload answered after the sale was left (cancelled, or another sale joined) must not
    // bring it back.
    void answerAfterLeavingIsDropped()
    {
        world->sales.insert(u"s1"_s, saleJson(u"s1"_s, underPayment));
        PaymentHub &hub = *world->hub;
        QCoro::waitFor(hub.startAndJoinPayment(u"s1"_s));
        // Empties the provider's sale so that the final check is conclusive: an id there could
        // come from nothing but the late answer.
        world->provider->setMemberSale(MemberSale{});
        world->office.hold("GET", u"member/sale/get"_s);
        // Left empty until the reload finishes, which keeps "not finished yet" apart from
        // "finished with false".
        std::optional<bool> reloaded;
        detached(hub.reqGetSale(false), world->window.get(), [&reloaded](bool ok) { reloaded = ok; });
        // The request must have reached the office before the sale is left. Otherwise no answer
        // would be outstanding and the test would prove nothing.
        QTRY_COMPARE_WITH_TIMEOUT(world->office.heldCount(), 1, kelmtest::peerTimeout);
        QCoro::waitFor(hub.leaveAndStop());
        QVERIFY(world->office.release());
        QTRY_VERIFY_WITH_TIMEOUT(reloaded, kelmtest::peerTimeout);
        // A dropped answer still counts as a successful reload: the caller gets true, and just the
        // sale is not published.
        QVERIFY(*reloaded);
        QCOMPARE(world->saleFetches(), 1);
        QVERIFY(world->provider->memberSale()->id.isEmpty());
    }

    // With no sale joined, a reload is a success that does nothing: it returns true, sends no
    // request and emits no change.
    void reloadWithoutSaleDoesNothing()
    {
        QSignalSpy changed(world->hub, &PaymentHub::changed);
        QVERIFY(QCoro::waitFor(world->hub->reqGetSale(false)));
        QCOMPARE(world->saleFetches(), 0);
        QCOMPARE(changed.size(), 0);
    }

    void failedReloadKeepsTheSale()
    {
        world->office.on("GET", u"member/sale/get"_s, FakeResponse::error(u"gone"_s));
        QCoro::waitFor(world->hub->startAndJoinPayment(u"s1"_s));
        QVERIFY(!QCoro::waitFor(world->hub->reqGetSale(false)));
        // The provider held no sale beforehand, so the empty id shows that the failed reload
        // published nothing.
        QVERIFY(world->provider->memberSale()->id.isEmpty());
    }

    void leaveAndStop_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("connected") << true;
        QTest::newRow("disconnected") << false;
    }

    void leaveAndStop()
    {
        QFETCH(bool, connected);
        PaymentHub &hub = *world->hub;
        if (connected) {
            QCoro::waitFor(hub.startAndJoinPayment(u"s1"_s));
        }
        // Created after the join, so signals from connecting are not counted. The disconnected row
        // expects a change signal too, although there was no connection to close.
        QSignalSpy changed(&hub, &PaymentHub::changed);
        QCoro::waitFor(hub.leaveAndStop());
        QCOMPARE(hub.stateName(), u"Disconnected"_s);
        QVERIFY(!hub.currentSaleId());
        QVERIFY(changed.size() >= 1);
        // The group empties because the connection closes, which the server may notice a little
        // later, hence the wait. No LeavePayment is sent, in contrast to switching from one sale
        // to another.
        QTRY_COMPARE_WITH_TIMEOUT(groupOf(u"s1"_s).size(), 0, kelmtest::peerTimeout);
        QVERIFY(!paymentTargets(*world->fakeHub).contains(u"LeavePayment s1"_s));
    }
};

KELM_TEST(TestPaymentHub)
#include "tst_paymentHub.moc"
