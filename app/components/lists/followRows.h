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
#include <QBoxLayout>
#include <QList>
#include <QObject>
#include <QWidget>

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

// The simplest such rows: each one's widget, `make(row)`, stands at its row's place in `column`
// and is made anew when its row changes; it also comes in its row's place among its parent's
// children, the order screen readers (and tests) walk them in. Answers the widgets in the
// model's order.
template <typename Make>
std::shared_ptr<const QList<QWidget *>> followRowsInColumn(QAbstractItemModel *model, QBoxLayout *column,
                                                           QObject *context, Make make)
{
    auto widgets = std::make_shared<QList<QWidget *>>();
    const auto insert = [column, widgets, make](int first, int last) {
        for (int row = first; row <= last; ++row) {
            QWidget *widget = make(row);
            column->insertWidget(row, widget);
            widgets->insert(row, widget);
            if (row + 1 < widgets->size() && widgets->at(row + 1)->parentWidget() == widget->parentWidget()) {
                widget->stackUnder(widgets->at(row + 1));
            }
        }
    };
    const auto remove = [widgets](int first, int last) {
        for (int row = last; row >= first; --row) {
            delete widgets->takeAt(row);
        }
    };
    followRows(model, context, insert, remove, [insert, remove](int first, int last) {
        remove(first, last);
        insert(first, last);
    });
    return widgets;
}

}  // namespace lists
