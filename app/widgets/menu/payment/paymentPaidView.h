#pragma once
// The payment screen once the sale is paid: the customer's order number over a faint logo, the
// e-receipt (a citizen's QR code with its lottery number and the account attach, a company's
// registration sentence, or thanks when there is none), and the new-order button. It follows
// the sale in place.

#include "models/memberSale.h"

#include <QWidget>

class AnimatedButton;
class Button;
class MyText;
class PaymentSession;
class QrCodeView;
class QVBoxLayout;

class PaymentPaidView : public QWidget {
    Q_OBJECT
public:
    explicit PaymentPaidView(PaymentSession &session, QWidget *parent = nullptr);

    void showSale(const MemberSale &sale);
    void retranslate();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The column follows its scroll area's width (a scroll bar coming or going).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showNumber();
    void showReceipt();
    void placeColumn();

    PaymentSession &m_session;
    MemberSale m_sale;
    QVBoxLayout *m_column = nullptr;
    QVBoxLayout *m_bottom = nullptr;
    MyText *m_title = nullptr;
    MyText *m_number = nullptr;
    MyText *m_thanks = nullptr;
    MyText *m_companyReceipt = nullptr;
    QWidget *m_citizenReceipt = nullptr;
    MyText *m_receiptTitle = nullptr;
    QrCodeView *m_receiptQr = nullptr;
    AnimatedButton *m_attach = nullptr;
    MyText *m_lottery = nullptr;
    Button *m_newOrder = nullptr;
    bool m_portrait = true;
};
