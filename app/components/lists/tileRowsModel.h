#pragma once
// The rows of a short list shown as standard tiles (a sheet's branches, accounts, a record's
// fields): a title, an icon, a value at the row's end and a mark, known by a key. A list that
// changes gives its new rows to assign(), and only the rows that show something else are made
// anew (lists::followRowsInColumn).

#include "components/lists/keyedListModel.h"

#include <QChar>

struct TileRow {
    QString key{};
    QString title{};
    QString value{};
    QChar icon{};
    bool marked = false;

    bool operator==(const TileRow &) const = default;
};

class TileRowsModel : public KeyedListModel<TileRow> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the title.
    enum Role { ValueRole = Qt::UserRole + 1, IconRole, MarkedRole };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const TileRow &row) const override { return row.key; }
    QVariant value(const TileRow &row, int role) const override;
};
