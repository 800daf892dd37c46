#pragma once
// The product that stands for a branch's VIP-room fee: the cart adds it as one line of
// `productId`, priced at the branch's vipPercent of the order.

#include "core/parsed.h"

#include <QJsonObject>
#include <QString>

struct RoomCharge {
    QString oid;  // the record's id, "Oid" on the wire
    QString productId;  // empty: no fee is added
    QString name;
    QString imageUrl;
    double price = 0;

    static Parsed<RoomCharge> fromJson(const QJsonObject &json);

    bool operator==(const RoomCharge &) const = default;
};
