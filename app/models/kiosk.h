#pragma once
// The settings of a kiosk role: its receipt printer, its card terminal and its payment methods.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "models/paymentMethod.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

struct Kiosk {
    QString id;
    QString branchId;
    QString branchMemberId;
    int floorNo = 0;
    QString terminalId;              // the card terminal that the local service drives
    std::optional<QString> devport;  // that terminal's serial port
    std::optional<QString> host;     // carried and sent back only
    std::optional<QString> port;     // carried and sent back only
    bool isPrint = false;
    bool isNoVat = false;
    bool isKass = false;  // a cashier station: the ordering screen offers VIP orders
    bool hideForeign = false;
    QString printerName;
    QList<PaymentMethod> paymentMethods;

    // "isAds" must be a flag when present, though it is not kept.
    static Parsed<Kiosk> fromJson(const QJsonObject &json);
    // None or null gives an empty list; otherwise a list of objects.
    static Parsed<QList<PaymentMethod>> paymentMethodsMapToJson(const QJsonValue &value);
    // Neither hideForeign nor the payment methods are sent.
    OrderedJson toMap() const;

    QCoro::Task<MyResult> requestUpdate(const QString &field) const;

    bool operator==(const Kiosk &) const = default;
};

Parsed<Kiosk> dataToKiosk(const MyResult &result);
