#pragma once
// A HiPay invoice for a sale: the payment screen shows its QR code.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

struct HipayInvoice {
    QString id;
    std::optional<QString> qrData;  // the QR code's data

    static Parsed<HipayInvoice> fromJson(const QJsonObject &json);

    static QCoro::Task<MyResult> requestCreate(const QString &saleId, double amount);
};

Parsed<HipayInvoice> dataToHipayInvoice(const MyResult &result);
