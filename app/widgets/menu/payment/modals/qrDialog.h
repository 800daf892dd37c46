#pragma once
// A wallet invoice's QR code for the customer to scan, under an optional title. It closes by
// itself once the current sale is paid or the payment hub finds a wallet payment recorded on
// it, or with a tap outside; closing it leaves the invoice as it is. Pushed on the root
// navigator.

#include "components/numberKeys/keypadCard.h"
#include "widgets/menu/payment/paymentHolders.h"

class QrCodeView;

class QrDialog : public KeypadCard {
    Q_OBJECT
public:
    // Follows the sale and the payment hub of `holders` (none: it closes only with a tap).
    QrDialog(const QString &title, const QString &qrText, PaymentHolders holders, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString qrText() const { return m_qrText; }
    QrCodeView *code() const { return m_code; }

private:
    void closeWhenPaid();

    const PaymentHolders m_holders;
    const QString m_title;
    const QString m_qrText;
    QrCodeView *m_code = nullptr;
};
