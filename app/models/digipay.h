#pragma once
// A DigiPay invoice for a sale: the payment screen shows its QR code.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroTask>

struct DigipayInvoice {
    QString id;
    QString qrText;  // the QR code's data

    static Parsed<DigipayInvoice> fromJson(const QJsonObject &json);

    static QCoro::Task<MyResult> requestCreate(const QString &saleId, double amount);
};

Parsed<DigipayInvoice> dataToDigiPayInvoice(const MyResult &result);
