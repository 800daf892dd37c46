#pragma once
// A QPay invoice for a sale: the payment screen shows its QR code.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroTask>

// One bank-app link of a QPay invoice.
struct QpayUrl {
    QString id;
    QString name;

    static Parsed<QpayUrl> fromJson(const QJsonObject &json);
};

struct Qpay {
    QString id;
    QString qrText;  // the QR code's data

    static Parsed<Qpay> fromJson(const QJsonObject &json);

    static QCoro::Task<MyResult> requestCreate(const QString &saleId, double amount);
};

// No data gives an invoice with empty texts.
Parsed<Qpay> dataToQpay(const MyResult &result);
