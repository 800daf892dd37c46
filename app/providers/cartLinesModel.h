#pragma once
// The cart lines of the sale in progress as a list, one row per line, for the cart sheet and the
// payment summary. It follows DataProvider row by row: a quantity change redraws one row, an
// added line inserts one, a removed set removes its rows; nothing resets the whole list.

#include "models/memberSale.h"

#include <QAbstractListModel>
#include <QList>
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

    explicit CartLinesModel(DataProvider *provider, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The line shown at the row; the row must exist.
    const MemberSaleItem &line(int row) const { return m_lines.at(row); }

private:
    // Brings the rows to the provider's lines in as few row changes as it takes.
    void follow();
    void dropRows(int first, int last);

    QPointer<DataProvider> m_provider;
    QList<MemberSaleItem> m_lines;
};
