#pragma once
// The wallet apps' invoices (HiPay, Toki, QPay, SocialPay, DigiPay), created under the loading
// overlay and shown as a QR code for the customer to scan, and the gift card keyed in on its
// keypad. A failure is shown in the overlay; an answer whose invoice cannot be read is one.

#include "models/socialpay.h"
#include "widgets/menu/payment/paymentHolders.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// What the QR dialog shows.
struct QrContent {
    QString title;
    QString text;
};

// The invoice of a HiPay, Toki, QPay or DigiPay payment and what its dialog shows (`name`, the
// method's name, titles HiPay's); none when it was not made.
QCoro::Task<std::optional<QrContent>> createWalletInvoice(int paymentType, QString name, QString saleId,
                                                          double amount);
// SocialPay's invoice; none when it was not made.
QCoro::Task<std::optional<SocialPay>> createSocialPayInvoice(QString saleId, double amount);
// The QR dialog, which stays after the flow has ended and closes itself once the sale of
// `holders` is paid.
void openQrDialog(const PaymentHolders &holders, const QrContent &content);
// The gift card's keypad, then the card used on the sale.
QCoro::Task<void> payWithGiftCard(QString saleId);
