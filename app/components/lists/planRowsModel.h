#pragma once
// The rows of a branch's sale plan for one day, keyed by plan row: a changed planned quantity
// redraws only its own row.

#include "components/lists/keyedListModel.h"
#include "models/product.h"

#include <QColor>

// What is left of a product's plan of the day: planned less sold; below zero when more sold.
qint64 planRemaining(const Product &product);
// Red while 10 or fewer are left (also none, or fewer than none), orange above; the red is
// the theme's warning red.
QColor planRemainingColor(qint64 remaining);

class PlanRowsModel : public KeyedListModel<Product> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the product's name; the texts are in the interface language.
    enum Role {
        SaleTextRole = Qt::UserRole + 1,  // "Зарах тоо: 25"
        SoldTextRole,                     // "Зарагдсан тоо: 3"
        RemainingTextRole,                // "22ш"
        RemainingColorRole,
        ImageUrlRole,                     // empty without a picture
    };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;
    // The language changed: every row's texts are read again.
    void retranslate();

protected:
    QString idOf(const Product &product) const override;
    QVariant value(const Product &product, int role) const override;
};
