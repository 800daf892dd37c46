/*
 * Answers role queries for a tile row, with the title doubling as its accessible text.
 */
#include "components/lists/tileRowsModel.h"

QHash<int, QByteArray> TileRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"}, {ValueRole, "value"}, {IconRole, "icon"}, {MarkedRole, "marked"}};
}

QVariant TileRowsModel::value(const TileRow &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return row.title;
    case ValueRole: return row.value;
    // A null QChar would still make a string one character long, so a row without an icon gives an
    // invalid QVariant.
    case IconRole: return row.icon.isNull() ? QVariant() : QVariant(QString(row.icon));
    case MarkedRole: return row.marked;
    default: return {};
    }
}
