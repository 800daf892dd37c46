#pragma once
// The products of the menu's selected category as a keyed list, for the ordering screen's grid,
// each with the whole units of it in the cart. Another category (or another menu with other
// products) replaces the rows; a take-away switch or a cart tap redraws only the rows whose
// product changed or whose ordered quantity moved.

#include "components/lists/keyedListModel.h"
#include "models/product.h"

#include <QPointer>

class DataProvider;

// A row: the product and its whole units in the cart.
struct MenuProductRow {
    Product product;
    int orderedQty = 0;
};

class MenuProductsModel : public KeyedListModel<MenuProductRow> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the product's name; Qt::AccessibleTextRole what a screen reader says
    // (the name and the price).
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
        TemplateRole,  // the tile's MenuModel, as a number
    };

    explicit MenuProductsModel(DataProvider &provider, QObject *parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

    // The product shown at the row; the row must exist.
    const Product &product(int row) const { return record(row).product; }
    int orderedQty(int row) const { return record(row).orderedQty; }

protected:
    QString idOf(const MenuProductRow &row) const override { return row.product.id; }
    QVariant value(const MenuProductRow &row, int role) const override;

private:
    QList<MenuProductRow> shownRows() const;
    void followMenu();
    void followCart();

    QPointer<DataProvider> m_provider;
};
