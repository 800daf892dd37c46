#pragma once
// Rows that must stay real widgets (a line with its own buttons) follow their model the same way
// painted cards do: `insert(first, last)` makes the widgets of new rows, `remove(first, last)`
// drops those of rows gone, `redraw(first, last)` sets the new data of changed rows on the
// widgets there are, and a reset drops them all and makes them anew. The widgets of the rows
// there are now are made at once.
//
//     lists::followRows(m_roots, this, [this](int first, int last) { insertTiles(first, last); },
//                       [this](int first, int last) { removeTiles(first, last); },
//                       [this](int first, int last) { redrawTiles(first, last); });

#include <QAbstractItemModel>
#include <QObject>

#include <memory>

namespace lists {

template <typename Insert, typename Remove, typename Redraw>
void followRows(QAbstractItemModel *model, QObject *context, Insert insert, Remove remove,
                Redraw redraw)
{
    QObject::connect(model, &QAbstractItemModel::rowsInserted, context,
                     [insert](const QModelIndex &, int first, int last) { insert(first, last); });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, context,
                     [remove](const QModelIndex &, int first, int last) { remove(first, last); });
    QObject::connect(model, &QAbstractItemModel::dataChanged, context,
                     [redraw](const QModelIndex &top, const QModelIndex &bottom) {
                         redraw(top.row(), bottom.row());
                     });
    // The widgets there were before a reset: the model cannot say once it is reset.
    auto before = std::make_shared<int>(0);
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, context,
                     [model, before] { *before = model->rowCount(); });
    QObject::connect(model, &QAbstractItemModel::modelReset, context,
                     [model, before, insert, remove] {
                         remove(0, *before - 1);
                         insert(0, model->rowCount() - 1);
                     });
    insert(0, model->rowCount() - 1);
}

}  // namespace lists
