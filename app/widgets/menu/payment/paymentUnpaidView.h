#pragma once
// The payment screen before the sale is paid: the pager or table number, the e-receipt kind,
// the figures of the sale, full or instalment payment, the payment methods and the payment
// check. It follows the sale in place; its taps go to the session and the flows.

#include "models/memberSale.h"
#include "widgets/menu/payment/paymentHolders.h"

#include <QWidget>

class Button;
class DefaultTile;
class MyText;
class PaymentFlows;
class PaymentMethodsGrid;
class PaymentSession;
class PaymentTotals;
class QVBoxLayout;

class PaymentUnpaidView : public QWidget {
    Q_OBJECT
public:
    PaymentUnpaidView(PaymentSession &session, PaymentFlows &flows, PaymentHolders holders,
                      QWidget *parent = nullptr);

    void showSale(const MemberSale &sale);
    // The texts of the current language on the parts there are.
    void retranslate();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The column follows its scroll area's width (a scroll bar coming or going).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildModes();
    void showTableTile();
    void showEbarimtTile();
    void showModes();
    void placeColumn();

    PaymentSession &m_session;
    PaymentFlows &m_flows;
    PaymentHolders m_holders;
    MemberSale m_sale;
    QVBoxLayout *m_column = nullptr;
    QVBoxLayout *m_bottom = nullptr;
    DefaultTile *m_tableTile = nullptr;
    MyText *m_tableNo = nullptr;
    DefaultTile *m_ebarimtTile = nullptr;
    MyText *m_ebarimtKind = nullptr;
    PaymentTotals *m_totals = nullptr;
    QWidget *m_modes = nullptr;
    QList<Button *> m_modeButtons;
    PaymentMethodsGrid *m_methods = nullptr;
    Button *m_check = nullptr;
};
