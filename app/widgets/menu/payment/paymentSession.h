#pragma once
// The payment screen's sale, apart from what the screen shows: it turns the sale in progress
// into a sale on the back office (or joins one that exists there), reloads it, undoes a coupon
// or employee-code payment, sends the e-receipt choice and the pager number, checks and reprints,
// closes a kiosk's paid view after 30 s, and decides every way out. What the screen must do
// about it comes as signals; the sale itself is DataProvider's.

#include "components/screen.h"
#include "core/enums.h"
#include "core/myResult.h"
#include "models/branch.h"
#include "widgets/menu/payment/paymentHolders.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <chrono>
#include <optional>

class QTimer;

class PaymentSession : public QObject {
    Q_OBJECT
public:
    PaymentSession(Branch branch, bool isVip, PaymentHolders holders, QObject *parent = nullptr);
    ~PaymentSession() override;

    // A kiosk's paid view closes itself after this long (30 s; tests shorten it).
    static void setCloseInterval(std::chrono::milliseconds interval);

    const Branch &branch() const { return m_branch; }
    bool isVip() const { return m_isVip; }
    // The app mode taken when this screen created the sale; none for a sale that existed.
    std::optional<AppMode> appMode() const { return m_appMode; }
    // The kiosk close timer is running.
    bool isCloseTimerActive() const;

    // Start-up: creates the cart's sale, or joins and reloads an existing one. A failure when an
    // existing sale could not be fetched (a failed creation closes the screen instead); nothing
    // once the session is gone or a newer load took over.
    QCoro::Task<std::optional<MyResult>> initialLoad();
    // Reloads the current sale through the hub.
    QCoro::Task<void> refresh();
    // Asks, then undoes the payment when it is still the sale's; reloads either way.
    void returnPayment(const MemberSalePayment &payment);
    // Leaving by the close button or the system back action.
    void tapBack();
    // The paid view's new-order button.
    QCoro::Task<void> newOrder();
    // The e-receipt sheet, then the choice sent: before payment, or as a re-issue once paid.
    QCoro::Task<void> chooseEbarimt(bool reissue);
    // Sends the choice left in the process-wide values (Utils::ebarimtBillType and the rest)
    // when it differs from the sale's.
    QCoro::Task<void> applyEbarimtChoice(bool reissue);
    // A kiosk's pager number, sent to the back office; restored when that fails.
    QCoro::Task<void> changeTableNo();
    // Asks the card terminal after a card tap, then reloads the sale.
    QCoro::Task<void> checkPayment();
    // Prints the receipt again on the kiosk's printer.
    QCoro::Task<void> print();

Q_SIGNALS:
    // The screen leaves with this result (none: nothing).
    void closeRequested(const QVariant &result);
    // The pager number of the sale in progress changed (or went back).
    void tableNoChanged();

private:
    QCoro::Task<MyResult> loadSale();
    QCoro::Task<void> createSale(std::shared_ptr<MemberSale> sale);
    QCoro::Task<void> returnPaymentSteps(MemberSalePayment payment);
    QCoro::Task<void> cancelSale(QString saleId);
    QCoro::Task<void> leavePaid();
    void followCloseTimer(bool paid);
    void stopCloseTimer();

    Branch m_branch;
    bool m_isVip = false;
    PaymentHolders m_holders;
    std::optional<AppMode> m_appMode;
    QPointer<QTimer> m_timer;
    bool m_isPaid = false;
    screen::RequestSlot m_requests{this};
};
