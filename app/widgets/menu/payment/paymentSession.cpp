/*
 * Takes the payment page's sale from opening to leaving: it creates or rejoins the sale, undoes
 * payments, cancels, changes the receipt data and the table number, and prints. The sale is not
 * stored here but read from the holders when needed, because a reload may replace it while a
 * coroutine waits. For the same reason ids are copied before a wait, and a QPointer to the session
 * is tested after it wherever members are used again. Leaving goes out as closeRequested or as a
 * route home. On a kiosk, changes of the sale also drive a timer that leaves the paid view
 * unattended.
 */
#include "widgets/menu/payment/paymentSession.h"

#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/ebarimt/ebarimtDialog.h"
#include "components/numberKeys/conusNumberDialog.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/branch.h"
#include "models/dataBank.h"
#include "models/localServices.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "widgets/menu/payment/paymentFlows.h"
#include "widgets/menu/payment/paymentSaleRules.h"

#include <QTimer>

#include <algorithm>
#include <exception>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// One value for all sessions; a change applies to timers started later, not to one already
// running.
std::chrono::milliseconds paymentCloseInterval = 30s;

// The cart's lines as the create request sends them: with the room-charge line only for a VIP
// table of a VIP order.
QList<MemberSaleItem> saleItemsToCreate(const Menu &menu, const QList<MemberSaleItem> &cart)
{
    if (isVipTableOrder(Utils::orderType())) {
        const RoomChargeRate rate{roomChargeProduct(), Branch::current().vipPercent};
        return menu.itemsToSaleItemsVipTable(cart, rate);
    }
    return menu.itemsToSaleItems(cart);
}

LoadingRequestOptions dismissibleLoading()
{
    LoadingRequestOptions options;
    options.isBarrierDismissible = true;
    return options;
}

}  // namespace

PaymentSession::PaymentSession(Branch branch, bool isVip, PaymentHolders holders, QObject *parent)
    : QObject(parent), m_branch(std::move(branch)), m_isVip(isVip), m_holders(std::move(holders))
{
    const auto follow = [this] {
        const std::shared_ptr<MemberSale> sale = m_holders.sale();
        followCloseTimer(sale && isSalePaid(*sale));
    };
    // Run once by hand, since the sale may already be paid when the page opens; later runs come
    // from saleChanged.
    follow();
    if (m_holders.provider) {
        connect(m_holders.provider, &DataProvider::saleChanged, this, follow);
    }
}

PaymentSession::~PaymentSession()
{
    stopCloseTimer();
}

void PaymentSession::setCloseInterval(std::chrono::milliseconds interval)
{
    paymentCloseInterval = interval;
}

bool PaymentSession::isCloseTimerActive() const
{
    return m_timer && m_timer->isActive();
}

QCoro::Task<std::optional<MyResult>> PaymentSession::initialLoad()
{
    const auto request = [this] { return loadSale(); };
    std::optional<MyResult> loaded = co_await m_requests.run(request);
    // An empty result is handed on without a warning; it is not a failed load.
    if (loaded && !loaded->status) {
        qWarning("Error during initial load: %s", qUtf8Printable(loaded->messageWS()));
    }
    co_return loaded;
}

QCoro::Task<MyResult> PaymentSession::loadSale()
{
    const std::shared_ptr<MemberSale> sale = m_holders.sale();
    const QPointer<PaymentHub> hub = m_holders.hub;
    // With no sale or no hub there is nothing to load, which counts as success.
    if (!sale || !hub) {
        co_return MyResult::success();
    }
    // A number of zero or less marks a sale that still has to be created. createSale reports its
    // own failure and asks for the page to close, so this returns success however it went.
    if (sale->no <= 0) {
        co_await createSale(sale);
        co_return MyResult::success();
    }
    co_await hub->startAndJoinPayment(sale->id);
    // The hub may have gone while the join was running.
    if (!hub) {
        co_return MyResult::success();
    }
    const bool loaded = co_await hub->reqGetSale(false);
    co_return loaded ? MyResult::success() : MyResult::error(u"the sale could not be fetched"_s);
}

QCoro::Task<void> PaymentSession::createSale(std::shared_ptr<MemberSale> sale)
{
    // The provider is set here: loadSale has just got the sale from it, with no wait in between.
    const QPointer<DataProvider> provider = m_holders.provider;
    m_appMode = Utils::appMode();
    sale->branchId = m_branch.id;
    sale->branchName = m_branch.name;
    sale->items = saleItemsToCreate(provider->menu(), provider->saleItems());
    sale->orderType = Utils::orderType();
    const QString tableNo = currentTableNo();
    sale->tableNo = tableNo.isEmpty() ? std::nullopt : std::optional(tableNo);
    sale->customerNo = currentCustomerNo();
    sale->arrivalTime = Utils::arrivalTime();
    sale->posApiBillType = Utils::ebarimtBillType();
    sale->posApiCustomerNo = Utils::ebarimtCustomerNo();
    sale->posApiCustomerName = Utils::ebarimtCustomerName();

    // The session may be deleted during the request, so what the later steps need is copied into
    // locals and `self` tells whether members may still be used.
    const QPointer<PaymentSession> self(this);
    const PaymentHolders holders = m_holders;
    const MemberSale toCreate = *sale;
    const MyResult result = co_await provider->reqCreateMemberSale(toCreate);
    if (!self) {
        co_return;
    }
    if (!result.status) {
        const InfoDialogOptions options;
        co_await showInfoDialog(result.messageWS(), options);
        if (self) {
            Q_EMIT closeRequested(QVariant());
        }
        co_return;
    }
    // The id is read from the provider's sale after the request, as the object passed in need not
    // be the current one any more.
    const std::shared_ptr<MemberSale> created = holders.sale();
    const QString saleId = created ? created->id : QString();
    if (holders.hub) {
        co_await holders.hub->startAndJoinPayment(saleId);
    }
    // In user mode the saved phone is tried as an employee code. A refusal passes without a
    // message; a success reloads the sale so the page shows its effect.
    if (!self || Utils::appMode() != AppMode::user) {
        co_return;
    }
    const QString phone = co_await Member::getSavedPhone();
    const MyResult used = co_await MemberSale::requestUseEmployeeCode(saleId, phone);
    if (self && used.status) {
        detached(refresh(), this);
    }
}

QCoro::Task<void> PaymentSession::refresh()
{
    co_await m_holders.refresh();
}

void PaymentSession::returnPayment(const MemberSalePayment &payment)
{
    detached(returnPaymentSteps(payment), this);
}

QCoro::Task<void> PaymentSession::returnPaymentSteps(MemberSalePayment payment)
{
    // The sale the undo was asked on: a reload meanwhile replaces it, and with it the payment.
    const std::weak_ptr<MemberSale> askedOn = m_holders.sale();
    YesNoDialogOptions options;
    options.note = u"Төлбөрийг буцаах уу?"_s;
    options.title = payment.paymentType == paymentTypes::employeeCode ? u"Ажилтны хөнгөлөлт буцаах"_s
                    : payment.paymentType == paymentTypes::coupon     ? u"E-coupon буцаах"_s
                                                                      : u"Төлбөр буцаах"_s;
    const QPointer<PaymentSession> self(this);
    const QString answer = co_await showYesNoDialog(options);
    if (!self) {
        co_return;
    }
    if (answer == u"yes"_s) {
        const std::shared_ptr<MemberSale> current = m_holders.sale();
        // The weak pointer no longer matches once the sale has been replaced, and the search by id
        // finds out whether the payment is still in it. If either check fails, a warning is shown
        // and no return is requested.
        const bool stillThere = current && askedOn.lock() == current
                                && std::any_of(current->payments.cbegin(), current->payments.cend(),
                                               [&payment](const MemberSalePayment &p) { return p.id == payment.id; });
        if (stillThere) {
            const QString paymentId = payment.id;
            const QString saleId = current->id;
            const auto request = [paymentId, saleId] { return MemberSalePayment::requestReturn(paymentId, saleId); };
            co_await showLoadingWithRequest(request);
        } else {
            LoadingDialogOptions warning;
            warning.dismissible = true;
            warning.type = LoadingType::warning;
            showLoadingDialog(u"Төлбөр олдсонгүй"_s, warning);
        }
        if (!self) {
            co_return;
        }
    }
    // Reached after "no" and after a failed return too, so the page ends up with the server's
    // state whatever the answer was.
    detached(refresh(), this);
}

void PaymentSession::tapBack()
{
    const std::shared_ptr<MemberSale> sale = m_holders.sale();
    // This branch is for a created, unpaid sale with lines. A VIP page just closes and leaves that
    // order standing, any other page asks whether to cancel it. A missing, empty or paid sale has
    // nothing to cancel and goes through leavePaid.
    if (sale && !sale->id.isEmpty() && !sale->items.isEmpty() && !isSalePaid(*sale)) {
        if (m_isVip) {
            Q_EMIT closeRequested(QVariant());
            return;
        }
        detached(cancelSale(sale->id), this);
        return;
    }
    detached(leavePaid(), this);
}

QCoro::Task<void> PaymentSession::cancelSale(QString saleId)
{
    YesNoDialogOptions options;
    options.note = Lang::get(u"cancel_order"_s);
    const QPointer<PaymentSession> self(this);
    const QString answer = co_await showYesNoDialog(options);
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    const auto request = [saleId] { return MemberSale::requestCancel(saleId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // A failed cancel keeps the page and the local sale; the sale is cleared only after the
    // request has succeeded.
    if (!self || !result.status) {
        co_return;
    }
    co_await MemberSale::clear(true);
    if (self) {
        Q_EMIT closeRequested(QVariant());
    }
}

QCoro::Task<void> PaymentSession::leavePaid()
{
    const QPointer<PaymentSession> self(this);
    if (const QPointer<PaymentHub> hub = m_holders.hub) {
        // The hub is left before the page goes, as closing may delete this session.
        co_await hub->leaveAndStop();
    }
    if (!self) {
        co_return;
    }
    if (m_isVip) {
        Q_EMIT closeRequested(u"refresh"_s);
    } else {
        co_await Utils::routeHome();
    }
}

QCoro::Task<void> PaymentSession::newOrder()
{
    // Stopped first, or the timer could fire during the route home and start it a second time.
    stopCloseTimer();
    if (m_isVip) {
        Q_EMIT closeRequested(u"refresh"_s);
        co_return;
    }
    co_await Utils::routeHome();
}

void PaymentSession::stopCloseTimer()
{
    // The pointer is not reset here and deletion waits for the event loop, so a stopped timer can
    // still be found in m_timer. isCloseTimerActive therefore asks the timer whether it runs.
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
}

void PaymentSession::followCloseTimer(bool paid)
{
    // Works on the change from unpaid to paid, not on the state: unpaid to paid starts the wait, a
    // further change while paid lets it run on without a restart, and paid to unpaid stops it.
    // Outside kiosk mode no timer runs.
    if (Utils::appMode() != AppMode::kiosk) {
        stopCloseTimer();
    } else if (paid && !m_isPaid && !isCloseTimerActive()) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        // Queued: the page may close, and the timer with it, while its signal is delivered.
        connect(m_timer, &QTimer::timeout, this, [this] {
            // Scheduled before the close request, which may delete this session.
            m_timer->deleteLater();
            if (m_isVip) {
                Q_EMIT closeRequested(u"refresh"_s);
            } else {
                detached(Utils::routeHome(), this);
            }
        }, Qt::QueuedConnection);
        m_timer->start(paymentCloseInterval);
    } else if (!paid && m_isPaid) {
        stopCloseTimer();
    }
    // Set last, since the conditions above compare with the previous state.
    m_isPaid = paid;
}

QCoro::Task<void> PaymentSession::chooseEbarimt(bool reissue)
{
    const std::shared_ptr<MemberSale> sale = m_holders.sale();
    if (!sale) {
        co_return;
    }
    // The credit method among the offered ones is what makes the dialog's invoice choice
    // available.
    const bool hasInvoice = offersMethod(*sale, paymentTypes::credit);
    const bool hideForeign = m_holders.deviceMember().kiosk.hideForeign;
    const QPointer<PaymentSession> self(this);
    const bool chosen = co_await ebarimtModal(sale->posApiBillType, sale->posApiCustomerNo.value_or(QString()),
                                              hasInvoice, hideForeign);
    // The dialog's answer says only that a choice was made; applyEbarimtChoice reads the choice
    // itself from Utils.
    if (self && chosen) {
        co_await applyEbarimtChoice(reissue);
    }
}

QCoro::Task<void> PaymentSession::applyEbarimtChoice(bool reissue)
{
    const std::shared_ptr<MemberSale> shown = m_holders.sale();
    const EbarimtType type = Utils::ebarimtBillType();
    const QString number = Utils::ebarimtCustomerNo();
    const QString name = Utils::ebarimtCustomerName();
    // The same type and number end it here without a request, for a reissue as well. A different
    // name alone does not count as a change.
    if (!shown || (type == shown->posApiBillType && number == shown->posApiCustomerNo.value_or(QString()))) {
        co_return;
    }
    const QString saleId = shown->id;
    // A reissue sends no account code, and further down it leaves the sale's bankAccountNo as it
    // was.
    const QString code = reissue ? QString() : currentInvoiceAccountCode();
    // From here on only locals and parameters are used, so the steps can finish even if the
    // session goes during a request.
    const PaymentHolders holders = m_holders;
    const auto update = [saleId, type, name, number, code] {
        return MemberSale::requestUpdateEbarimtInfo(saleId, int(type), name, number, code);
    };
    const LoadingRequestOptions dismissible = dismissibleLoading();
    const MyResult updated = co_await showLoadingWithRequest(update, dismissible);
    if (!updated.status) {
        co_return;
    }
    // The receipt is taken again only once the new data has been accepted, and the sale is
    // reloaded only if that worked.
    if (reissue) {
        const auto takeAgain = [saleId] { return MemberSale::requestEbarimtTakeAgain(saleId); };
        const MyResult again = co_await showLoadingWithRequest(takeAgain);
        if (again.status && holders.hub) {
            co_await holders.hub->reqGetSale(true);
        }
    }
    // The sale is fetched anew because the reload may have replaced it; a changed copy is then
    // handed to the provider.
    if (const std::shared_ptr<MemberSale> current = holders.sale(); current && holders.provider) {
        MemberSale changed = *current;
        changed.posApiBillType = type;
        changed.posApiCustomerNo = number;
        changed.posApiCustomerName = name;
        if (!reissue) {
            changed.bankAccountNo = code;
        }
        holders.provider->setMemberSale(changed);
    }
}

QCoro::Task<void> PaymentSession::changeTableNo()
{
    // Kept to put back if the server refuses the new number.
    const QString previous = currentTableNo();
    ConusNumberOptions options;
    options.text = previous;
    // A branch without its own limits accepts 1 to 99.
    options.minimum = m_branch.conusStartNo.value_or(1);
    options.maximum = m_branch.conusEndNo.value_or(99);
    options.kiosk = Utils::appMode() == AppMode::kiosk;
    const QPointer<PaymentSession> self(this);
    const std::shared_ptr<MemberSale> sale = m_holders.sale();
    const QVariant answer = co_await Navigator::root()->pushDialog(new ConusNumberDialog(options));
    if (!self || !sale || answer.toString() != u"success"_s) {
        co_return;
    }
    // The dialog answers just "success"; the number entered is read from the shared current table
    // number.
    const QString tableNo = currentTableNo();
    const QString saleId = sale->id;
    const auto request = [saleId, tableNo] { return MemberSale::requestUpdateTableNo(saleId, tableNo); };
    const LoadingRequestOptions dismissible = dismissibleLoading();
    const MyResult result = co_await showLoadingWithRequest(request, dismissible);
    if (!result.status) {
        // The tile and the server must agree.
        setCurrentTableNo(previous);
    }
    // Sent after a failure too, so that the restored number is shown.
    if (self) {
        Q_EMIT tableNoChanged();
    }
}

QCoro::Task<void> PaymentSession::checkPayment()
{
    const std::shared_ptr<MemberSale> sale = m_holders.sale();
    const PaymentHolders holders = m_holders;
    // The last tapped type outlives the screen, so this also works on a reopened page; with none
    // stored the comparison is false. The reload below runs in either case.
    if (sale && !isSalePaid(*sale) && lastPaymentType() == paymentTypes::bankCard) {
        // The terminal may have charged the card while the answer was lost; the reload shows it.
        co_await recoverLastTransactionKhaan(QString::number(sale->no), openAmount(*sale));
    }
    if (holders.hub) {
        co_await holders.hub->reqGetSale(true);
    }
}

QCoro::Task<void> PaymentSession::print()
{
    // This shared_ptr keeps the sale alive until printing ends, even if a reload replaces it
    // meanwhile.
    const std::shared_ptr<MemberSale> sale = m_holders.sale();
    if (!sale) {
        co_return;
    }
    const Kiosk kiosk = m_holders.deviceMember().kiosk;
    // A no-VAT kiosk reprints as it printed: without VAT.
    co_await LocalService::print(*sale, kiosk.printerName, kiosk.isNoVat);
}
