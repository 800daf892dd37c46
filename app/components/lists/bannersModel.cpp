/*
 * Turns banners into keyed rows and answers a row's roles from the stored banner. bannerRows()
 * makes the keys that idOf() hands back, so two banners with one picture stay two rows; products
 * become maps only when ItemsRole is asked for.
 */
#include "components/lists/bannersModel.h"

#include <QHash>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {

QVariantList itemValues(const QList<AppBannerItem> &items)
{
    QVariantList values;
    for (const AppBannerItem &item : items) {
        values.append(QVariantMap{{u"title"_s, item.title},
                                  {u"subTitle"_s, item.subTitle},
                                  {u"price"_s, item.price},
                                  {u"discountedPrice"_s, item.discountedPrice},
                                  {u"imgUrl"_s, item.imgUrl}});
    }
    return values;
}

}  // namespace

QList<BannerRow> bannerRows(const QList<AppBanner> &banners)
{
    // Counts the banners met so far per picture; a picture not met yet starts at 0. Pictures a, b,
    // a give the keys a#0, b#0, a#1, so the keys depend on the order of equal pictures.
    QHash<QString, int> seen;
    QList<BannerRow> rows;
    for (const AppBanner &banner : banners) {
        const int earlier = seen[banner.imgUrl]++;
        rows.append({banner.imgUrl + u'#' + QString::number(earlier), banner});
    }
    return rows;
}

QHash<int, QByteArray> BannersModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"}, {NoteRole, "note"}, {ImageRole, "imgUrl"}, {ItemsRole, "items"}};
}

AppBanner BannersModel::banner(int row) const
{
    return row >= 0 && row < rowCount() ? record(row).banner : AppBanner{};
}

QVariant BannersModel::value(const BannerRow &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return row.banner.title;
    case NoteRole: return row.banner.note;
    case ImageRole: return row.banner.imgUrl;
    case ItemsRole: return itemValues(row.banner.items);
    default: return {};
    }
}
