/*
 * Gives views each home row under two roles: its title as text, and the whole row as a variant.
 */
#include "widgets/manager/managerTilesModel.h"

QHash<int, QByteArray> ManagerTilesModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"}, {RowRole, "row"}};
}

QVariant ManagerTilesModel::value(const ManagerTileRow &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return row.tile.title;
    case RowRole: return QVariant::fromValue(row);
    default: return {};
    }
}
