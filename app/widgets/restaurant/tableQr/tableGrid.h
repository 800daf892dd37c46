#pragma once
// The tables of a range as a grid of painted cells, five to a row: a table icon over the
// table's number. A tap comes back as the cell's row in the model.

#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"

class TableNumbersModel : public KeyedListModel<int> {
    Q_OBJECT
public:
    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override { return {{Qt::DisplayRole, "number"}}; }

protected:
    QString idOf(const int &number) const override { return QString::number(number); }
    QVariant value(const int &number, int role) const override
    {
        return role == Qt::DisplayRole || role == Qt::AccessibleTextRole ? QVariant(QString::number(number))
                                                                          : QVariant();
    }
};

namespace tableQr {

inline constexpr int gridColumns = 5;

// The grid's view; it keeps its cells square and five to a row at any width, and is as high
// as its rows.
CardListView *newTableGrid();

}  // namespace tableQr
