#pragma once
// A Toki invoice for a sale: the payment screen shows its QR code.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

struct TokiInvoice {
    QString id;
    std::optional<QString> qrText;  // the QR code's data

    static Parsed<TokiInvoice> fromJson(const QJsonObject &json);

    static QCoro::Task<MyResult> requestCreate(const QString &saleId, double amount);
};

Parsed<TokiInvoice> dataToTokiInvoice(const MyResult &result);
