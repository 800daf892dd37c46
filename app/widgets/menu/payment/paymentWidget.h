#pragma once
// The payment screen: shows DataProvider's current sale as the back office sees it (its totals,
// payments and payment methods, or once paid the order number and the e-receipt) and hands
// every tap to the widget-free parts that act on it: PaymentSession (the sale, the ways out)
// and PaymentFlows (what a payment method does). The screen never polls: the payment hub
// reloads the sale, and the screen follows DataProvider's sale and the hub's state in place.

#include "models/branch.h"
#include "models/memberSale.h"
#include "widgets/menu/payment/paymentHolders.h"

#include <QCoroTask>
#include <QWidget>

class MyIconButton;
class PageAppBar;
class PaymentFlows;
class PaymentPaidView;
class PaymentSession;
class PaymentUnpaidView;
class QStackedWidget;
class ScreenState;

class PaymentWidget : public QWidget {
    Q_OBJECT
public:
    // Works with the window's holders (PaymentHolders::required).
    PaymentWidget(const Branch &branch, bool isVip, QWidget *parent = nullptr);
    PaymentWidget(const Branch &branch, bool isVip, PaymentHolders holders, QWidget *parent = nullptr);
    ~PaymentWidget() override;

    PaymentSession &session() const { return *m_session; }
    PaymentFlows &flows() const { return *m_flows; }
    // The sale shown (DataProvider's current sale at the last update).
    const MemberSale &memberSale() const { return m_memberSale; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QCoro::Task<void> load();
    void showSale();
    void showBar();
    void retranslate();

    PaymentHolders m_holders;
    PaymentSession *m_session = nullptr;
    PaymentFlows *m_flows = nullptr;
    MemberSale m_memberSale;
    PageAppBar *m_bar = nullptr;
    MyIconButton *m_deviceMethod = nullptr;
    MyIconButton *m_reissue = nullptr;
    MyIconButton *m_print = nullptr;
    MyIconButton *m_close = nullptr;
    ScreenState *m_state = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_empty = nullptr;
    PaymentUnpaidView *m_unpaid = nullptr;
    PaymentPaidView *m_paid = nullptr;
};
