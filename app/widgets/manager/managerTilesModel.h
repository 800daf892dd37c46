#pragma once
// The rows of the manager's home, keyed by tile id: a new language, a switch or a group opened
// changes the rows that show it, and the same rows again change nothing.

#include "components/lists/keyedListModel.h"
#include "widgets/manager/managerTiles.h"

class ManagerTilesModel : public KeyedListModel<ManagerTileRow> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the tile's title.
    enum Role {
        RowRole = Qt::UserRole + 1,  // the whole row: a group's tiles and state with it
    };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const ManagerTileRow &row) const override { return row.tile.id; }
    QVariant value(const ManagerTileRow &row, int role) const override;
};
