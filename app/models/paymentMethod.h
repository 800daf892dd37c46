#pragma once
// One payment method as offered on one kiosk: the owner switches it on and off there.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

struct PaymentMethod {
    QString id;
    QString kioskId;
    QString name;
    bool isMatched = false;  // enabled on this kiosk
    bool isLoading = false;  // while its add or remove request runs; never read or sent

    // "paymentType", "order", "imgUrl" and "note" must have their types, though none is kept.
    static Parsed<PaymentMethod> fromJson(const QJsonObject &json);
    OrderedJson toMap() const;

    QCoro::Task<MyResult> requestAdd() const;
    QCoro::Task<MyResult> requestRemove() const;

    bool operator==(const PaymentMethod &) const = default;
};
