#pragma once
// The voucher a sale may carry. The sale only checks it; of the voucher itself the program keeps
// nothing but its id.

#include "core/parsed.h"

#include <QJsonObject>
#include <QString>

struct Voucher {
    QString id;

    static Parsed<Voucher> fromJson(const QJsonObject &json);
};
