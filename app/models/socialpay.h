#pragma once
// A SocialPay invoice for a sale: shown as a QR code, or opened as a link in the customer app.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

struct SocialPay {
    QString id;
    std::optional<int> type = 0;
    QString socialDeeplink;  // opens the SocialPay app on the invoice
    std::optional<QString> qrLink;  // the QR code's data

    static Parsed<SocialPay> fromJson(const QJsonObject &json);

    static QCoro::Task<MyResult> requestCreate(const QString &saleId, double amount);
};

Parsed<SocialPay> dataToSocialPay(const MyResult &result);
