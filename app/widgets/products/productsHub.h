#pragma once
// The entry of a business's catalogue when it sells options: the product list, the option
// links and the adding types' choice limits, one row each.

#include "widgets/products/productsOpeners.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

class DefaultTile;

class ProductsHub : public QWidget {
    Q_OBJECT
public:
    // The branch id is kept for the callers' sake; the product row always opens the whole
    // catalogue.
    ProductsHub(QString masterId, QString branchId, QWidget *parent = nullptr);

    DefaultTile *productsTile() const { return m_products; }
    DefaultTile *subProductsTile() const { return m_subProducts; }
    DefaultTile *limitsTile() const { return m_limits; }

private:
    QString m_masterId;
    QString m_branchId;
    DefaultTile *m_products = nullptr;
    DefaultTile *m_subProducts = nullptr;
    DefaultTile *m_limits = nullptr;
};
