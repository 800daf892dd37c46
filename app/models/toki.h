#pragma once
// A Toki invoice for a sale: the payment screen shows its QR code.

#include "core/parsed.h"
#include "models/myResult.h"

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
