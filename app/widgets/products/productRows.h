#pragma once
// The owner's product list: the loaded catalogue as keyed rows (an edited product redraws its
// own row), a filter and sort over them that never asks the server, and the card each row is
// painted as (picture, name, group | category, price in thousands).

#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"
#include "models/product.h"

#include <QSortFilterProxyModel>

#include <optional>

class ProductRowsModel : public KeyedListModel<Product> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the product's name.
    enum Role {
        SubTitleRole = Qt::UserRole + 1,  // "group | category"
        PriceRole,                        // "1.5к"
        ImageUrlRole,                     // empty without a picture
        GroupRole,
        CategoryRole,
        ModifiedRole,  // invalid QDateTime when the product has none
    };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const Product &product) const override { return product.id; }
    QVariant value(const Product &product, int role) const override;
};

// Which rows show and in what order. Sort 0 is newest modified first (none last), 1 the name
// by character codes, anything else the loaded order.
class ProductRowsFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Sort { byModified = 0, byName = 1 };

    explicit ProductRowsFilter(QObject *parent = nullptr);

    void setSearch(const QString &text);
    void setGroupCategory(std::optional<QString> group, std::optional<QString> category);
    void setSortMode(int mode);

    const QString &search() const { return m_search; }
    const std::optional<QString> &group() const { return m_group; }
    const std::optional<QString> &category() const { return m_category; }
    int sortMode() const { return m_sort; }
    // How many of the group and category filters are set (the filter button's badge).
    int activeFilters() const { return int(m_group.has_value()) + int(m_category.has_value()); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QString m_search;  // lower-cased
    std::optional<QString> m_group;
    std::optional<QString> m_category;
    int m_sort = byModified;
};

class ProductCard : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int cardHeight = 80;

    explicit ProductCard(QObject *parent = nullptr);

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;
};
