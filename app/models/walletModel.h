#pragma once
// One entry of the signed-in member's wallet history.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/parsed.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroTask>

struct WalletModel {
    QString id;
    QString masterId;
    QString masterName;
    QDateTime date;
    double amount = 0;  // without sign
    int att = 0;  // the sign: the balance grows by amount × att; 1 is money coming in
    WalletType type = WalletType::bonus;

    static Parsed<WalletModel> fromJson(const QJsonObject &json);

    static QCoro::Task<MyResult> request();
};

Parsed<QList<WalletModel>> dataToWallets(const MyResult &result);
