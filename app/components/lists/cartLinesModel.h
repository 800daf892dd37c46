#pragma once
// The cart lines of the sale in progress as a list, one row per line, for the cart page, the
// cart strip and the payment summary. It keeps no copy: its rows are DataProvider's lines, and
// it follows the provider's row signals, so an added line inserts one row, a removed set removes
// its rows and a quantity change redraws one row; nothing resets the list.

#include "models/memberSale.h"

#include <QAbstractListModel>
#include <QPointer>

class DataProvider;

class CartLinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Qt::DisplayRole is the line's name.
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        UnitPriceRole,  // the discounted price of one unit
        QuantityRole,
        TotalRole,  // unit price × quantity
        ImageUrlRole,  // empty without a picture
        SetIdRole,  // empty for a plain line
        IsOptionRole,  // an option of a set, shown under its root
        ToTakeRole,
    };

    explicit CartLinesModel(DataProvider &provider, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The line shown at the row; the row must exist.
    const MemberSaleItem &line(int row) const;
    // Every line, in cart order (empty once the provider is gone).
    QList<MemberSaleItem> lines() const;

private:
    QPointer<DataProvider> m_provider;
};
