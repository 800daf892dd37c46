#include "widgets/menu/payment/paymentWidget.h"

#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/numberKeys/numberDialog.h"
#include "components/screen.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "widgets/menu/payment/paymentSaleRules.h"

#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

std::optional<int> lastTappedPaymentType;
std::chrono::milliseconds paymentCloseInterval = 30s;

std::shared_ptr<MemberSale> providerSale()
{
    const DataProvider *provider = DataProvider::current();
    return provider ? provider->memberSale() : nullptr;
}

// The cart's lines as the create request sends them: with the room-charge line only for a VIP
// table of a VIP order.
QList<MemberSaleItem> saleItemsToCreate(const Menu &menu, const QList<MemberSaleItem> &cart)
{
    if (PaymentWidget::isVipTableOrder(Utils::orderType())) {
        const RoomChargeRate rate{PaymentWidget::roomChargeProduct(), Utils::branch().vipPercent};
        return menu.itemsToSaleItemsVipTable(cart, rate);
    }
    return menu.itemsToSaleItems(cart);
}

}  // namespace

std::optional<int> lastPaymentType()
{
    return lastTappedPaymentType;
}

void setLastPaymentType(std::optional<int> type)
{
    lastTappedPaymentType = type;
}

PaymentWidget::PaymentWidget(const Branch &branch, bool isVip, QWidget *parent)
    : QWidget(parent),
      m_branch(branch),
      m_isVip(isVip),
      m_listTileTap([this](int type, QString name, std::optional<double> price) {
          return listTileTap(type, std::move(name), price);
      }),
      m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setFocusPolicy(Qt::StrongFocus);
    if (DataProvider *provider = DataProvider::current()) {
        connect(provider, &DataProvider::saleChanged, this, &PaymentWidget::rebuild);
    }
    if (PaymentHub *hub = PaymentHub::current()) {
        connect(hub, &PaymentHub::changed, this, &PaymentWidget::rebuild);
    }
    screen::translated(this, [this] { rebuild(); });
    QTimer::singleShot(0, this, [this] { detached(initialLoad(), this); });
}

PaymentWidget::~PaymentWidget()
{
    if (m_timer) {
        m_timer->stop();
    }
}

void PaymentWidget::setCloseInterval(std::chrono::milliseconds interval)
{
    paymentCloseInterval = interval;
}

double PaymentWidget::balance(const MemberSale &sale)
{
    return sale.pricePay - sale.pricePaid;
}

QString PaymentWidget::roomChargeProduct()
{
    const Branch &branch = Utils::branch();
    return branch.roomCharge ? branch.roomCharge->productId : QString();
}

bool PaymentWidget::isVipTableOrder(OrderType orderType)
{
    return orderType == OrderType::vip
        && MemberSale::isVipTableUsed(Utils::branch().vipTable, !roomChargeProduct().isEmpty());
}

bool PaymentWidget::isCloseTimerActive() const
{
    return m_timer && m_timer->isActive();
}

void PaymentWidget::setPaymentMode(int mode)
{
    m_paymentMode = mode;
    rebuild();
}

QCoro::Task<void> PaymentWidget::initialLoad()
{
    const QPointer<PaymentWidget> self(this);
    bool failed = false;
    try {
        failed = !co_await loadSale();
    } catch (const std::exception &error) {
        qWarning("Error during initial load: %s", error.what());
        failed = true;
    }
    if (self && failed) {
        const InfoDialogOptions options;
        co_await showInfoDialog(u"Error loading payment data."_s, options);
    }
    if (self) {
        rebuild();
    }
}

QCoro::Task<bool> PaymentWidget::loadSale()
{
    std::shared_ptr<MemberSale> sale = providerSale();
    PaymentHub *hub = PaymentHub::current();
    if (!sale || !hub) {
        co_return true;
    }
    if (sale->no <= 0) {
        co_await createSale(sale);
        co_return true;
    }
    const QString saleId = sale->id;
    const QPointer<PaymentWidget> self(this);
    co_await hub->startAndJoinPayment(saleId);
    if (!self) {
        co_return true;
    }
    const bool loaded = co_await hub->reqGetSale(false);
    if (!loaded) {
        qWarning("Error during initial load: the sale could not be fetched");
    }
    co_return loaded;
}

QCoro::Task<void> PaymentWidget::createSale(std::shared_ptr<MemberSale> sale)
{
    DataProvider *provider = DataProvider::current();
    m_menu = provider->menu();
    m_appMode = Utils::appMode();
    sale->branchId = m_branch.id;
    sale->branchName = m_branch.name;
    sale->items = saleItemsToCreate(m_menu, provider->saleItems());
    sale->orderType = Utils::orderType();
    const QString tableNo = currentTableNo();
    sale->tableNo = tableNo.isEmpty() ? std::nullopt : std::optional(tableNo);
    sale->customerNo = currentCustomerNo();
    sale->arrivalTime = Utils::arrivalTime();
    sale->posApiBillType = Utils::ebarimtBillType();
    sale->posApiCustomerNo = Utils::ebarimtCustomerNo();
    sale->posApiCustomerName = Utils::ebarimtCustomerName();

    const QPointer<PaymentWidget> self(this);
    const MemberSale toCreate = *sale;
    const MyResult result = co_await provider->reqCreateMemberSale(toCreate);
    if (!self) {
        co_return;
    }
    if (!result.status) {
        const InfoDialogOptions options;
        co_await showInfoDialog(result.messageWS(), options);
        if (self && Navigator::root()) {
            Navigator::root()->close(this);
        }
        co_return;
    }
    const std::shared_ptr<MemberSale> created = providerSale();
    const QString saleId = created ? created->id : QString();
    co_await PaymentHub::current()->startAndJoinPayment(saleId);
    if (!self || Utils::appMode() != AppMode::user) {
        co_return;
    }
    const QString phone = co_await Member::getSavedPhone();
    const MyResult used = co_await MemberSale::requestUseEmployeeCode(saleId, phone);
    if (self && used.status) {
        detached(refresh(), this);
    }
}

QCoro::Task<void> PaymentWidget::refresh()
{
    const std::shared_ptr<MemberSale> sale = providerSale();
    PaymentHub *hub = PaymentHub::current();
    if (!sale || sale->id.isEmpty() || !hub) {
        co_return;
    }
    const QString saleId = sale->id;
    const QPointer<PaymentWidget> self(this);
    co_await hub->startAndJoinPayment(saleId);
    if (!self) {
        co_return;
    }
    co_await hub->reqGetSale(false);
    if (self) {
        rebuild();
    }
}

QCoro::Task<void> PaymentWidget::tapMethod(MemberSalePaymentMethod method)
{
    if (m_isBusy) {
        co_return;
    }
    m_isBusy = true;
    setLastPaymentType(method.paymentType);
    const QPointer<PaymentWidget> self(this);
    try {
        co_await tapMethodSteps(method);
    } catch (const std::exception &error) {
        qWarning("Payment method %d failed: %s", method.paymentType, error.what());
    }
    if (self) {
        m_isBusy = false;
    }
}

QCoro::Task<void> PaymentWidget::tapMethodSteps(MemberSalePaymentMethod method)
{
    const QPointer<PaymentWidget> self(this);
    const int type = method.paymentType;
    if (m_paymentMode != 0 && type != paymentTypes::giftCard && type != paymentTypes::employeeCode) {
        NumberDialogOptions options;
        options.title = Lang::get(u"pay_amount"_s);
        options.maxLength = 10;
        options.suffix = u"₮"_s;
        auto *dialog = new NumberDialog(options);
        const QVariant answer = co_await Navigator::root()->pushDialog(dialog);
        if (!self) {
            co_return;
        }
        m_isBusy = false;
        const QString text = answer.toString();
        if (text.isEmpty() || text == u"cancel"_s) {
            co_return;
        }
        m_payAmount = text.toDouble();
        if (m_payAmount > 0) {
            const double amount = m_payAmount;
            co_await m_listTileTap(type, method.name, amount);
            if (self) {
                m_payAmount = 0;
            }
        }
        co_return;
    }
    if (m_memberSale.posApiBillType == EbarimtType::invoice && type != paymentTypes::credit) {
        const InfoDialogOptions options;
        co_await showInfoDialog(u"E-invoice үед зөвхөн Дараа төлбөртөөр төлөх боломжтой."_s, options);
        co_return;
    }
    co_await m_listTileTap(type, method.name, std::nullopt);
}

void PaymentWidget::returnPayment(const MemberSalePayment &payment)
{
    detached(returnPaymentSteps(payment), this);
}

QCoro::Task<void> PaymentWidget::returnPaymentSteps(MemberSalePayment payment)
{
    // The sale the undo was asked on: a reload meanwhile replaces it, and with it the payment.
    const std::weak_ptr<MemberSale> askedOn = providerSale();
    YesNoDialogOptions options;
    options.note = u"Төлбөрийг буцаах уу?"_s;
    options.title = payment.paymentType == paymentTypes::employeeCode ? u"Ажилтны хөнгөлөлт буцаах"_s
                    : payment.paymentType == 17                        ? u"E-coupon буцаах"_s
                                                                       : u"Төлбөр буцаах"_s;
    const QPointer<PaymentWidget> self(this);
    const QString answer = co_await showYesNoDialog(options);
    if (!self) {
        co_return;
    }
    if (answer == u"yes"_s) {
        const std::shared_ptr<MemberSale> current = providerSale();
        const bool stillThere = current && askedOn.lock() == current
                                && std::any_of(current->payments.cbegin(), current->payments.cend(),
                                               [&payment](const MemberSalePayment &p) { return p.id == payment.id; });
        if (stillThere) {
            const QString paymentId = payment.id;
            const QString saleId = current->id;
            const LoadingRequestOptions loading;
            const auto request = [paymentId, saleId] { return MemberSalePayment::requestReturn(paymentId, saleId); };
            co_await showLoadingWithRequest(request, loading);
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
    detached(refresh(), this);
}

void PaymentWidget::tapBack()
{
    const std::shared_ptr<MemberSale> sale = providerSale();
    if (sale && !sale->id.isEmpty() && !sale->items.isEmpty() && !isSalePaid(*sale)) {
        if (m_isVip) {
            Navigator::root()->close(this);
            return;
        }
        detached(cancelSale(sale->id), this);
        return;
    }
    detached(leavePaid(), this);
}

QCoro::Task<void> PaymentWidget::cancelSale(QString saleId)
{
    YesNoDialogOptions options;
    options.note = Lang::get(u"cancel_order"_s);
    const QPointer<PaymentWidget> self(this);
    const QString answer = co_await showYesNoDialog(options);
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    const LoadingRequestOptions loading;
    const auto request = [saleId] { return MemberSale::requestCancel(saleId); };
    const MyResult result = co_await showLoadingWithRequest(request, loading);
    if (!self || !result.status) {
        co_return;
    }
    co_await MemberSale::clear(true);
    if (self) {
        Navigator::root()->close(this);
    }
}

QCoro::Task<void> PaymentWidget::leavePaid()
{
    const QPointer<PaymentWidget> self(this);
    if (PaymentHub *hub = PaymentHub::current()) {
        co_await hub->leaveAndStop();
    }
    if (!self) {
        co_return;
    }
    if (m_isVip) {
        Navigator::root()->close(this, u"refresh"_s);
    } else {
        co_await Utils::routeHome();
    }
}

QCoro::Task<void> PaymentWidget::newOrder()
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    if (m_isVip) {
        Navigator::root()->close(this, u"refresh"_s);
        co_return;
    }
    co_await Utils::routeHome();
}

void PaymentWidget::followCloseTimer(bool paid)
{
    if (Utils::appMode() == AppMode::kiosk) {
        if (paid && !m_isPaid && !isCloseTimerActive()) {
            m_timer = new QTimer(this);
            m_timer->setSingleShot(true);
            // Queued: the page may close, and the timer with it, while its signal is delivered.
            connect(m_timer, &QTimer::timeout, this, [this] {
                m_timer->deleteLater();
                if (m_isVip) {
                    Navigator::root()->close(this, u"refresh"_s);
                } else {
                    detached(Utils::routeHome(), this);
                }
            }, Qt::QueuedConnection);
            m_timer->start(paymentCloseInterval);
        } else if (!paid && m_isPaid && m_timer) {
            m_timer->stop();
            m_timer->deleteLater();
        }
    } else if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    m_isPaid = paid;
}

void PaymentWidget::rebuild()
{
    const std::shared_ptr<MemberSale> sale = providerSale();
    m_memberSale = sale ? *sale : MemberSale{};
    followCloseTimer(isSalePaid(m_memberSale));
    QWidget *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());
    column->addWidget(buildBody(), 1);
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    m_layout->addWidget(m_content);
}

void PaymentWidget::keyPressEvent(QKeyEvent *event)
{
    // The system back action decides nothing by itself: tapBack does.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        tapBack();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
