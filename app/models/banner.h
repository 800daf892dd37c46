#pragma once
// The promotion banners of the home tab, each with the product cards it advertises.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

struct AppBannerItem {
    QString title;
    QString subTitle;
    double price = 0;
    double discountedPrice = 0;
    QString imgUrl;

    static Parsed<AppBannerItem> fromJson(const QJsonObject &json);
};

struct AppBanner {
    QString title;
    QString note;
    QString imgUrl;
    QList<AppBannerItem> items;

    static Parsed<AppBanner> fromJson(const QJsonObject &json);

    static QCoro::Task<MyResult> request();
};

// Published for everyone: banners, help topics; the member's notifications.
Parsed<QList<AppBanner>> dataToAppBanners(const MyResult &result);
