#pragma once
// The company register lookup: whether a register number belongs to a known company, and
// whether that company pays VAT and city tax.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroTask>

struct EbarimtRegiserCheck {
    bool found = false;
    bool vatpayer = false;
    bool citypayer = false;
    QString name;  // the company's name; present (possibly empty) also when nothing was found

    static Parsed<EbarimtRegiserCheck> fromJson(const QJsonObject &json);

    static QCoro::Task<MyResult> request(const QString &registerNo);
};

// No data gives a company not found, with an empty name.
Parsed<EbarimtRegiserCheck> dataToMerchantInfo(const MyResult &result);
