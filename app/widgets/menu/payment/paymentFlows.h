#pragma once
// What a tap on a payment method does, apart from the screen that shows the methods: the busy
// flag (held until the tapped method's flow has ended, in either payment mode), the instalment
// amount, the e-invoice rule, and one table from payment type to flow (the
// cashier's confirmations with the PIN, cash with change, the wallet balance, the employee code,
// the wallet invoices with their QR dialog, the gift card, the pass link and the bank cards).
// Dialogs and the loading overlay go through the root navigator; the sale's new state comes
// back through the payment hub.

#include "models/branch.h"
#include "models/socialpay.h"
#include "widgets/menu/payment/paymentHolders.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>

// The payment type of the last tapped payment-method tile; it outlives the screen.
std::optional<int> lastPaymentType();
void setLastPaymentType(std::optional<int> type);

class PaymentFlows : public QObject {
    Q_OBJECT
public:
    // What a chosen payment method runs: its type, its name and the amount typed for an
    // instalment (none: the open amount).
    using ListTileTap = std::function<QCoro::Task<void>(int paymentType, QString name,
                                                        std::optional<double> price)>;

    PaymentFlows(Branch branch, PaymentHolders holders, QObject *parent = nullptr);

    // 0 full payment, 1 instalments.
    int paymentMode() const { return m_paymentMode; }
    void setPaymentMode(int mode);
    // A tap is being handled; further taps are ignored meanwhile.
    bool isBusy() const { return m_isBusy; }
    // The last SocialPay invoice made here.
    const std::optional<SocialPay> &socialPay() const { return m_socialPay; }
    // Replaces what a chosen method runs (the table below by default).
    void setListTileTap(ListTileTap tap) { m_listTileTap = std::move(tap); }

    // The tap on a payment method.
    QCoro::Task<void> tapMethod(MemberSalePaymentMethod method);
    // Runs the flow of the payment type for `price`, or for the open amount without it. Types
    // without a flow, and those outside 0 to 24, do nothing.
    QCoro::Task<void> listTileTap(int paymentType, QString name, std::optional<double> price);

Q_SIGNALS:
    void paymentModeChanged(int mode);

private:
    // What one flow is handed when the tap starts.
    struct FlowCall {
        int type = 0;
        QString name;
        MemberSale sale;
        double amount = 0;
    };
    using Flow = QCoro::Task<void> (PaymentFlows::*)(FlowCall call);
    static const std::map<int, Flow> &flows();

    QCoro::Task<void> tapSteps(MemberSalePaymentMethod method);

    QCoro::Task<void> showUnavailable(FlowCall call);
    QCoro::Task<void> deviceNotFound(FlowCall call);
    QCoro::Task<void> payByCashierCard(FlowCall call);
    QCoro::Task<void> payInCash(FlowCall call);
    QCoro::Task<void> payFromWallet(FlowCall call);
    QCoro::Task<void> payByCoupon(FlowCall call);
    QCoro::Task<void> openPassLink(FlowCall call);
    QCoro::Task<void> useEmployeeCode(FlowCall call);
    QCoro::Task<void> payFromAccount(FlowCall call);
    QCoro::Task<void> payOnCredit(FlowCall call);
    QCoro::Task<void> payByBankCard(FlowCall call);
    QCoro::Task<void> openInvoice(FlowCall call);
    QCoro::Task<void> openSocialPay(FlowCall call);
    QCoro::Task<void> useGiftCard(FlowCall call);

    // The yes/no question on `confirmKey`, the cashier's PIN unless the method is credit, then
    // the payment.
    QCoro::Task<void> confirmAndPay(FlowCall call, QString confirmKey);

    Branch m_branch;
    PaymentHolders m_holders;
    int m_paymentMode = 0;
    double m_payAmount = 0;
    bool m_isBusy = false;
    std::optional<SocialPay> m_socialPay;
    ListTileTap m_listTileTap;
};
