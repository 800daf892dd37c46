#pragma once
// The products of the menu's selected category as a list, for the ordering screen's grid. A new
// menu or another category replaces the rows; a take-away switch or a cart tap redraws only the
// rows whose product changed or whose ordered quantity moved.

#include "models/product.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

class DataProvider;

class MenuProductsModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Qt::DisplayRole is the product's name.
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        SubTitleRole,  // the note, else the subtitle
        PriceRole,
        DiscountedPriceRole,
        ImageUrlRole,  // empty without a picture
        OrderedQtyRole,  // whole units in the cart
        ToTakeRole,
        BestSellerRole,
        HasOptionsRole,  // a tap opens the option selector
    };

    explicit MenuProductsModel(DataProvider *provider, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The product shown at the row; the row must exist.
    const Product &product(int row) const { return m_products.at(row); }

private:
    void followMenu();
    void followCart();
    QList<int> orderedQuantities() const;

    QPointer<DataProvider> m_provider;
    QList<Product> m_products;
    QList<int> m_ordered;  // per row
};
