/*
 * Chooses between one signal per changed row and a single signal for the whole list.
 */
#include "components/lists/keyedListModel.h"

#include <QSet>

#include <algorithm>

void KeyedListModelBase::tellChanged(const QList<RowChange> &changes)
{
    if (changes.isEmpty()) {
        return;
    }
    const int rows = rowCount();
    // Of 10 rows, 5 changes are told singly and 6 together.
    if (changes.size() > rows * wholeListShare) {
        QSet<int> roles;
        for (const RowChange &change : changes) {
            roles.unite(QSet<int>(change.roles.cbegin(), change.roles.cend()));
        }
        // A QSet has no fixed order; sorting makes the role list predictable.
        QList<int> named(roles.cbegin(), roles.cend());
        std::sort(named.begin(), named.end());
        Q_EMIT dataChanged(index(0), index(rows - 1), named);
        return;
    }
    for (const RowChange &change : changes) {
        Q_EMIT dataChanged(index(change.row), index(change.row), change.roles);
    }
}
