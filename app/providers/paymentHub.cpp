/*
 * Keeps one hub connection in the group of one sale and turns the hub's notices into reloads of
 * that sale. startAndJoinPayment connects, leaves the previous group and joins the new one; a
 * notice or a reconnect then leads to reqGetSale, which publishes the sale, signals a wallet
 * payment and sends the receipt. m_currentSaleId decides whose answers still count, and m_joined
 * tells whether the group was entered on the present connection. The object may be destroyed
 * during a co_await, so coroutines that use members afterwards check a QPointer first.
 */
#include "providers/paymentHub.h"

#include "components/dialogs/showLoadingWithRequest.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "models/localServices.h"
#include "models/memberSale.h"
#include "models/requestLog.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"

#include <QJsonArray>
#include <QPointer>

#include <algorithm>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using signalr::HubConnectionState;

namespace {

QUrl paymentHubUrl()
{
    return QUrl(Config::current().hubBase + u"/paymentHub"_s);
}

// Newest first, but only when every payment has a date; otherwise the server's order stays.
void sortPaymentsNewestFirst(QList<MemberSalePayment> &payments)
{
    const bool allDated = std::all_of(payments.cbegin(), payments.cend(),
                                      [](const MemberSalePayment &p) { return p.date.has_value(); });
    if (!allDated) {
        return;
    }
    // The check above makes both dereferences valid. The sort is stable, so payments with equal
    // dates keep the server's order.
    std::stable_sort(payments.begin(), payments.end(),
                     [](const MemberSalePayment &a, const MemberSalePayment &b) { return *a.date > *b.date; });
}

// A wallet payment (QPay, SocialPay) recorded while the sale is still open: its QR dialog, when
// one is open, has done its job.
bool closesWalletDialog(const MemberSale &sale)
{
    if (sale.payments.isEmpty() || sale.orderType == OrderType::vip
        || sale.orderStatus != OrderStatus::under_payment) {
        return false;
    }
    // The first payment is the newest only because reqGetSale sorts the list before it asks.
    const int type = sale.payments.first().paymentType;
    return type == paymentTypes::qpay || type == paymentTypes::socialPay;
}

}  // namespace

PaymentHub::PaymentHub(QObject *parent)
    : QObject(parent), m_hub(paymentHubUrl(), {2s, 5s, 10s, 20s})
{
    // Group membership ends with the connection, so m_joined falls here and on reconnecting.
    // m_currentSaleId stays, because onReconnected needs it to join the same sale again.
    connect(&m_hub, &signalr::HubConnection::closed, this, [this](const std::optional<QString> &error) {
        qInfo("PaymentHub connection closed: %s", qPrintable(error.value_or(QString())));
        m_joined = false;
        Q_EMIT changed();
    });
    connect(&m_hub, &signalr::HubConnection::reconnecting, this, [this] {
        qInfo("PaymentHub reconnecting...");
        m_joined = false;
        Q_EMIT changed();
    });
    connect(&m_hub, &signalr::HubConnection::reconnected, this,
            [this] { detached(onReconnected(), this); });
    connect(&m_hub, &signalr::HubConnection::stateChanged, this, [this] {
        Q_EMIT stateChanged();
        Q_EMIT changed();
    });
    m_hub.on(u"OnPaymentChanged"_s, this, [this](const signalr::HubArguments &) { onPaymentChanged(); });
}

QString PaymentHub::stateName() const
{
    return m_hub.stateName();
}

// The id is taken by value, since the coroutine may go on after the caller's string is gone.
QCoro::Task<void> PaymentHub::startAndJoinPayment(QString saleId)
{
    // All three must hold: the id alone is also stored after a failed start or join, and such a
    // call has to try again.
    if (m_currentSaleId == saleId && m_joined && m_hub.state() == HubConnectionState::Connected) {
        qInfo("Already connected to payment room for sale %s.", qPrintable(saleId));
        co_return;
    }
    const QPointer<PaymentHub> self(this);
    if (m_hub.state() == HubConnectionState::Disconnected) {
        const std::optional<QString> error = co_await m_hub.start();
        if (!self) {
            co_return;
        }
        if (error) {
            // The sale is remembered although the connection failed, so reqGetSale can still fetch
            // it by request.
            m_currentSaleId = saleId;
            m_joined = false;
            const RequestLog log{u"PaymentHub Failed: "_s + saleId, *error, u"paymentSocket"_s};
            detached(log.requestLogCreate(), this);
            qWarning("Error starting PaymentHub connection: %s", qPrintable(*error));
            co_return;
        }
        qInfo("PaymentHub started successfully.");
    }
    // Moving from sale A to sale B sends LeavePayment for A and then JoinPayment for B, so notices
    // about A stop before B becomes current.
    if (m_currentSaleId && *m_currentSaleId != saleId) {
        co_await leavePaymentRoom(*m_currentSaleId);
        if (!self) {
            co_return;
        }
    }
    co_await joinPaymentRoom(saleId);
}

QCoro::Task<void> PaymentHub::joinPaymentRoom(QString saleId)
{
    if (saleId.isEmpty()) {
        co_return;
    }
    qInfo("Joining payment room for sale: %s", qPrintable(saleId));
    const QPointer<PaymentHub> self(this);
    const QJsonArray arguments{saleId};
    const signalr::InvocationResult joined = co_await m_hub.invoke(u"JoinPayment"_s, arguments);
    if (!self) {
        co_return;
    }
    // Stored even when the join failed: reqGetSale and a later onReconnected both work from this
    // id, while m_joined records the failure.
    m_currentSaleId = saleId;
    m_joined = !joined.error;
    if (joined.error) {
        qWarning("Error invoking 'JoinPayment': %s", qPrintable(*joined.error));
        co_return;
    }
    Q_EMIT changed();
}

QCoro::Task<void> PaymentHub::leavePaymentRoom(QString saleId)
{
    if (saleId.isEmpty()) {
        co_return;
    }
    qInfo("Leaving payment room for sale: %s", qPrintable(saleId));
    // Cleared before the wait, so a call arriving meanwhile does not take the old membership for a
    // current one. No member is used after the co_await, which is why there is no QPointer check
    // here.
    m_joined = false;
    const QJsonArray arguments{saleId};
    const signalr::InvocationResult left = co_await m_hub.invoke(u"LeavePayment"_s, arguments);
    if (left.error) {
        qWarning("Error invoking 'LeavePayment': %s", qPrintable(*left.error));
    }
}

QCoro::Task<void> PaymentHub::onReconnected()
{
    qInfo("PaymentHub reconnected!");
    const QPointer<PaymentHub> self(this);
    if (m_currentSaleId && !m_currentSaleId->isEmpty()) {
        // The new connection belongs to no group yet, so the join comes first. Reloading after it,
        // and not before, leaves no gap in which a payment could go unnoticed.
        co_await joinPaymentRoom(*m_currentSaleId);
        if (!self) {
            co_return;
        }
        // What the hub announced while the connection was away is not sent again.
        if (m_joined) {
            co_await reqGetSale(false);
            if (!self) {
                co_return;
            }
        }
    }
    Q_EMIT changed();
}

// The notice's arguments are ignored: the reload asks for m_currentSaleId, whatever the notice
// carried.
void PaymentHub::onPaymentChanged()
{
    qInfo("_onPaymentChanged worked");
    // No haptics on a desktop.
    if (Navigator::root()) {
        detached(reqGetSale(true), this);
    }
    Q_EMIT changed();
}

bool PaymentHub::isPrinted(const QString &saleId) const
{
    return std::any_of(m_printLogs.cbegin(), m_printLogs.cend(),
                       [&saleId](const MemberSalePrintLog &log) { return log.saleId == saleId; });
}

// Returns true also when there was nothing to do: no current sale, or an answer for a sale already
// left. False stands for a failed fetch, an unreadable answer or the end of this object.
QCoro::Task<bool> PaymentHub::reqGetSale(bool showLoading)
{
    // The role as it is now: the print below must not follow a role change made meanwhile.
    const BranchMember member = DeviceHub::current() ? DeviceHub::current()->currentDeviceMember()
                                                     : BranchMember{};
    if (!m_currentSaleId || m_currentSaleId->isEmpty()) {
        co_return true;
    }
    // A copy, because m_currentSaleId can change during the request; the comparison after the wait
    // needs the id that was asked for.
    const QString saleId = *m_currentSaleId;
    const QPointer<PaymentHub> self(this);
    LoadingRequestOptions options;
    options.showLoading = showLoading;
    const auto request = [saleId] { return MemberSale::requestGet(saleId); };
    const MyResult result = co_await showLoadingWithRequest(request, options);
    if (!self) {
        co_return false;
    }
    if (m_currentSaleId != saleId) {
        // The sale was left meanwhile (cancelled, or another one joined): its answer would
        // bring back a sale this device is done with.
        qInfo("PaymentHub: the answer for sale %s came after it was left", qPrintable(saleId));
        co_return true;
    }
    if (!result.status) {
        qWarning().noquote() << "PaymentHub: the sale could not be fetched:" << result.messageWS();
        co_return false;
    }
    Parsed<std::optional<MemberSale>> read = dataToMemberSale(result);
    if (!read) {
        qWarning("PaymentHub: unreadable sale: %s", qPrintable(read.error().message()));
        co_return false;
    }
    // A successful answer without a sale means there is nothing left to pay on this screen, so the
    // user is taken home and nothing is published.
    if (!read.value()) {
        co_await Utils::routeHome();
        if (self) {
            Q_EMIT changed();
        }
        co_return true;
    }
    MemberSale sale = std::move(*read.value());
    sortPaymentsNewestFirst(sale.payments);
    // Published before the signals below, so their listeners already find the new sale in the
    // provider. The payments are sorted by then as well.
    if (DataProvider *provider = DataProvider::current()) {
        provider->setMemberSale(sale);
    }
    if (closesWalletDialog(sale)) {
        Q_EMIT walletPaymentRecorded();
    }
    if (sale.isCanPrint() && !isPrinted(sale.id)) {
        // Logged before the print starts, so overlapping reloads send one receipt.
        m_printLogs.append({sale.id, true});
        // Runs detached, so the reload does not wait for the printer. The log entry stays after a
        // failure, which is only written as a warning; later reloads do not send this receipt
        // again.
        detached(LocalService::print(sale, member.kiosk.printerName, member.kiosk.isNoVat), this,
                 [saleId = sale.id](const MyResult &printed) {
                     if (!printed.status) {
                         qWarning("PaymentHub: receipt of %s not printed: %s", qPrintable(saleId),
                                  qPrintable(printed.messageWS()));
                     }
                 });
    }
    Q_EMIT changed();
    co_return true;
}

QCoro::Task<void> PaymentHub::leaveAndStop()
{
    const QPointer<PaymentHub> self(this);
    if (m_hub.state() == HubConnectionState::Connected) {
        co_await m_hub.stop();
        if (!self) {
            co_return;
        }
        qInfo("PaymentHub stopped.");
    }
    // With no current sale, a reload still under way finds that its id no longer matches and drops
    // its answer. The print log is kept, so joining the same sale again does not repeat its
    // receipt.
    m_currentSaleId.reset();
    m_joined = false;
    Q_EMIT changed();
}
