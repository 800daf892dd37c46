/*
 * Fetches the promotion banners and reads them with their product cards, failing on a missing
 * title, price or banner picture but filling in other absent texts.
 */
#include "models/banner.h"

#include "core/json.h"
#include "core/utils.h"

using namespace Qt::StringLiterals;

Parsed<AppBannerItem> AppBannerItem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    AppBannerItem item;
    item.title = r.required<QString>("title");
    item.subTitle = r.defaulted<QString>("subTitle", QString());
    // Both prices are required, so a card without a discount must still send `discountedPrice`.
    item.price = r.required<double>("price");
    item.discountedPrice = r.required<double>("discountedPrice");
    item.imgUrl = r.defaulted<QString>("imgUrl", QString());
    return r.finish(std::move(item));
}

Parsed<AppBanner> AppBanner::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    AppBanner banner;
    banner.title = r.required<QString>("title");
    banner.note = r.defaulted<QString>("note", QString());
    banner.imgUrl = r.required<QString>("imgUrl");
    // A banner that advertises no products is valid and gets an empty list.
    banner.items = r.defaulted<QList<AppBannerItem>>("items", {});
    return r.finish(std::move(banner));
}

QCoro::Task<MyResult> AppBanner::request()
{
    return Utils::request(utils::myUrl(u"banners"_s));
}

Parsed<QList<AppBanner>> dataToAppBanners(const MyResult &result)
{
    return result.dataToList<AppBanner>();
}
