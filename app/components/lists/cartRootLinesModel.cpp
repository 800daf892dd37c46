/*
 * Filters the cart down to its root lines and redraws a root when something it shows from other
 * lines changes. Each source change runs in two steps: noteOwners() collects the set and product
 * ids of the touched rows, then redrawOwners() announces the roots that match and empties the
 * notes. For inserts and changes both steps run together; for a removal the first must run while
 * the rows still exist.
 */
#include "components/lists/cartRootLinesModel.h"

#include "components/lists/cartLinesModel.h"

CartRootLinesModel::CartRootLinesModel(CartLinesModel *lines, QObject *parent)
    : QSortFilterProxyModel(parent), m_lines(lines)
{
    // Must come before the connections below: slots run in the order they were connected, and
    // redrawOwners() relies on the proxy's mapping being up to date.
    setSourceModel(lines);
    // After the proxy's own handling of each change, which came first: its rows are current.
    connect(lines, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &top, const QModelIndex &bottom) {
                noteOwners(top.row(), bottom.row());
                redrawOwners(top.row(), bottom.row());
            });
    connect(lines, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                noteOwners(first, last);
                redrawOwners(first, last);
            });
    connect(lines, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { noteOwners(first, last); });
    // No source row lies between -1 and -1, so no root is skipped: the removed rows are gone and
    // every remaining owner needs the redraw.
    connect(lines, &QAbstractItemModel::rowsRemoved, this, [this] { redrawOwners(-1, -1); });
}

const MemberSaleItem &CartRootLinesModel::line(int row) const
{
    return m_lines->line(mapToSource(index(row, 0)).row());
}

bool CartRootLinesModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return !m_lines->index(sourceRow).data(CartLinesModel::IsOptionRole).toBool();
}

void CartRootLinesModel::noteOwners(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const QModelIndex line = m_lines->index(row);
        const QString set = line.data(CartLinesModel::SetIdRole).toString();
        // An empty id must stay out of the list, or every plain root, whose set id is empty too,
        // would match it.
        if (!set.isEmpty()) {
            m_sets.append(set);
        }
        // An option touches only its set's root; its product id is not noted.
        if (!line.data(CartLinesModel::IsOptionRole).toBool()) {
            m_products.append(line.data(CartLinesModel::ProductIdRole).toString());
        }
    }
}

void CartRootLinesModel::redrawOwners(int changedFirst, int changedLast)
{
    // Takes the notes and leaves both lists empty, so the next change starts afresh.
    const QStringList sets = std::exchange(m_sets, {});
    const QStringList products = std::exchange(m_products, {});
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex root = index(row, 0);
        const int sourceRow = mapToSource(root).row();
        // With a root at source row 2 and a new option at row 3, the range is 3 to 3: row 2 is not
        // skipped and is redrawn through the shared set id.
        if (sourceRow >= changedFirst && sourceRow <= changedLast) {
            continue;  // told of its own change already
        }
        const bool owned = sets.contains(root.data(CartLinesModel::SetIdRole).toString())
                           || products.contains(root.data(CartLinesModel::ProductIdRole).toString());
        if (owned) {
            Q_EMIT dataChanged(root, root);
        }
    }
}
