#pragma once
// The payment screen: shows DataProvider's current sale as the back office sees it (its totals,
// payments and payment methods, or once paid the order number and the e-receipt) and hands
// every tap to the widget-free parts that act on it: PaymentSession (the sale, the ways out)
// and PaymentFlows (what a payment method does). The screen never polls: the payment hub
// reloads the sale and the screen follows DataProvider.

#include "models/branch.h"
#include "models/memberSale.h"
#include "widgets/menu/payment/paymentHolders.h"

#include <QWidget>

class PaymentFlows;
class PaymentSession;
class QVBoxLayout;

class PaymentWidget : public QWidget {
    Q_OBJECT
public:
    PaymentWidget(const Branch &branch, bool isVip, QWidget *parent = nullptr);
    ~PaymentWidget() override;

    PaymentSession &session() const { return *m_session; }
    PaymentFlows &flows() const { return *m_flows; }
    // The sale shown (DataProvider's current sale at the last update).
    const MemberSale &memberSale() const { return m_memberSale; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    PaymentHolders m_holders;
    PaymentSession *m_session = nullptr;
    PaymentFlows *m_flows = nullptr;
    MemberSale m_memberSale;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_content = nullptr;

    void rebuild();

    // The page parts (paymentWidgetViews.cpp).
    QWidget *buildAppBar();
    QWidget *buildBody();
    QWidget *buildUnpaidView();
    QWidget *buildPaidView();
    QWidget *buildTotals();
    QWidget *buildMethods();
    QWidget *buildReceiptBlock();
    int contentMargin() const;
};
