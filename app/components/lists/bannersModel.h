#pragma once
// The home tab's banners as a keyed list, for the carousel and the banner view: a banner is known
// by its picture, so a new picture is a new row, while a new title, note or product list redraws
// the banner's row; the same banners again change nothing.

#include "components/lists/keyedListModel.h"
#include "models/banner.h"

// One banner of the list. The back office may show the same picture twice: the key counts the
// earlier banners with that picture.
struct BannerRow {
    QString key;
    AppBanner banner;
};

QList<BannerRow> bannerRows(const QList<AppBanner> &banners);

class BannersModel : public KeyedListModel<BannerRow> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the banner's title.
    enum Role {
        NoteRole = Qt::UserRole + 1,
        ImageRole,
        ItemsRole,  // the advertised products, each as a map of its fields
    };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;
    // The banner at the row, or an empty one past the end.
    AppBanner banner(int row) const;

protected:
    QString idOf(const BannerRow &row) const override { return row.key; }
    QVariant value(const BannerRow &row, int role) const override;
};
