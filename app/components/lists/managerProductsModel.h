#pragma once
// A branch's products as the manager's product list shows them, keyed by id: a switch, a saved
// price or another category redraws only the rows whose product changed.

#include "components/lists/keyedListModel.h"
#include "models/product.h"

class ManagerProductsModel : public KeyedListModel<Product> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the product's name.
    enum Role {
        PriceRole = Qt::UserRole + 1,  // "1'234'567.5₮"
        ActiveRole,                    // shown in the branch
        ImageUrlRole,                  // empty without a picture
    };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const Product &product) const override { return product.id; }
    QVariant value(const Product &product, int role) const override;
};
