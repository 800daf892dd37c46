#pragma once
// A list model of records that have an id: the list a screen shows, changed row by row. Whoever
// feeds it says what changed (these records, this id is gone, here is the new list) and the model
// tells its views as few rows as that takes: inserts and removes of runs of rows, dataChanged of
// a row with only the roles whose value moved, and one dataChanged over the whole list when most
// rows changed at once. Only a new list with another order of ids resets it.
//
//     class OrdersModel : public KeyedListModel<Order> {
//         QString idOf(const Order &order) const override { return order.id; }
//         QVariant value(const Order &order, int role) const override { ... }
//         QHash<int, QByteArray> roleNames() const override { ... }
//     };
//     model.update(changedOrders);  // one dataChanged per changed row

#include "core/rowRuns.h"

#include <QAbstractListModel>
#include <QDebug>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>
#include <utility>

// What every keyed list shares, apart from its record type.
class KeyedListModelBase : public QAbstractListModel {
    Q_OBJECT
public:
    // Above this share of the rows changed in one call, views hear one dataChanged over the
    // whole list rather than one per row.
    static constexpr double wholeListShare = 0.5;

protected:
    using QAbstractListModel::QAbstractListModel;

    struct RowChange {
        int row = 0;
        QList<int> roles;
    };
    // Tells the views of `changes` (rows in any order): one signal per row, or one over the whole
    // list with every role named when more than `wholeListShare` of the rows changed.
    void tellChanged(const QList<RowChange> &changes);
};

template <typename Record>
class KeyedListModel : public KeyedListModelBase {
public:
    using KeyedListModelBase::KeyedListModelBase;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_records.size());
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
            return {};
        }
        return value(m_records.at(index.row()), role);
    }

    // The record at the row; the row must exist.
    const Record &record(int row) const { return m_records.at(row); }
    const QList<Record> &records() const { return m_records; }
    // The row of the record with this id; -1 when none has it.
    int rowOf(const QString &id) const { return m_rows.value(id, -1); }

    // Another list (another category, another sale): views start again. An id listed twice keeps
    // its first record, as in every change below: a row is found by its id.
    void reset(QList<Record> records)
    {
        beginResetModel();
        m_records = firstOfEachId(std::move(records), {});
        reindex(0);
        endResetModel();
    }
    // `records` inserted before `row`, as one run; an id already in the list is left out.
    void insert(int row, QList<Record> records)
    {
        insertRun(row, firstOfEachId(std::move(records), m_rows), row);
    }
    void append(QList<Record> records) { insert(rowCount(), std::move(records)); }
    // `count` rows from `row` on.
    void remove(int row, int count = 1) { removeRun(row, count, row); }
    // The record with this id; false when none has it.
    bool removeId(const QString &id)
    {
        const int row = rowOf(id);
        if (row >= 0) {
            remove(row);
        }
        return row >= 0;
    }
    // The records take the place of the rows with their ids; a record whose id is not listed is
    // ignored. Views hear of the rows that show something else, with the roles that moved.
    void update(const QList<Record> &records)
    {
        QList<RowChange> changes;
        for (const Record &record : records) {
            const int row = rowOf(idOf(record));
            if (row < 0) {
                continue;
            }
            QList<int> roles = changedRoles(m_records.at(row), record);
            m_records[row] = record;
            if (!roles.isEmpty()) {
                changes.append({row, std::move(roles)});
            }
        }
        tellChanged(changes);
    }
    // Brings the rows to `target` by id: rows whose id is gone are removed, new ids are inserted
    // where they stand, kept rows are redrawn where they changed. Kept ids in another order reset
    // the list.
    void assign(QList<Record> target)
    {
        target = firstOfEachId(std::move(target), {});
        QSet<QString> wanted;
        for (const Record &record : std::as_const(target)) {
            wanted.insert(idOf(record));
        }
        QList<int> gone;
        for (int row = 0; row < m_records.size(); ++row) {
            if (!wanted.contains(idOf(m_records.at(row)))) {
                gone.append(row);
            }
        }
        // Rows are numbered again once, with the last (first in the list) run, not after each
        // run: scattered removals from a long list cost one pass.
        const QList<std::pair<int, int>> runs = rowRunsFromTheEnd(gone);
        for (const auto &[first, last] : runs) {
            removeRun(first, last - first + 1, first == runs.last().first ? first : noRenumbering);
        }
        if (!keepsOrder(target)) {
            reset(std::move(target));
            return;
        }
        int row = 0;
        int firstInserted = -1;
        QList<Record> kept;
        for (qsizetype next = 0; next < target.size();) {
            if (row < m_records.size() && idOf(m_records.at(row)) == idOf(target.at(next))) {
                kept.append(target.at(next));
                ++row;
                ++next;
                continue;
            }
            qsizetype end = next;
            while (end < target.size() && rowOf(idOf(target.at(end))) < 0) {
                ++end;
            }
            // The new ids are not looked up until the loop ends: numbered once, below.
            insertRun(row, target.mid(next, end - next), noRenumbering);
            if (firstInserted < 0) {
                firstInserted = row;
            }
            row += static_cast<int>(end - next);
            next = end;
        }
        if (firstInserted >= 0) {
            reindex(firstInserted);
        }
        update(kept);
    }

    // Moves `count` rows from `sourceRow` to before `destinationChild` (a drag of a row in a
    // reorderable list); the other rows keep their order.
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override
    {
        const int rows = rowCount();
        if (sourceParent.isValid() || destinationParent.isValid() || count < 1 || sourceRow < 0
            || sourceRow + count > rows || destinationChild < 0 || destinationChild > rows
            || (destinationChild >= sourceRow && destinationChild <= sourceRow + count)) {
            return false;
        }
        beginMoveRows({}, sourceRow, sourceRow + count - 1, {}, destinationChild);
        const QList<Record> moved = m_records.sliced(sourceRow, count);
        m_records.remove(sourceRow, count);
        const int at = destinationChild > sourceRow ? destinationChild - count : destinationChild;
        for (int i = 0; i < count; ++i) {
            m_records.insert(at + i, moved.at(i));
        }
        reindex(0);
        endMoveRows();
        return true;
    }

protected:
    virtual QString idOf(const Record &record) const = 0;
    virtual QVariant value(const Record &record, int role) const = 0;

    // The roles of roleNames() in which `a` and `b` show differently.
    QList<int> changedRoles(const Record &a, const Record &b) const
    {
        QList<int> roles;
        const QList<int> named = roleNames().keys();
        for (const int role : named) {
            if (value(a, role) != value(b, role)) {
                roles.append(role);
            }
        }
        std::sort(roles.begin(), roles.end());
        return roles;
    }

private:
    static constexpr int noRenumbering = -1;

    // `records` without an id in `present` and without the second and later records of an id
    // (an answer that repeats one): each id has one row.
    QList<Record> firstOfEachId(QList<Record> records, const QHash<QString, int> &present) const
    {
        QSet<QString> seen;
        QList<Record> unique;
        unique.reserve(records.size());
        for (Record &record : records) {
            QString id = idOf(record);
            if (present.contains(id) || seen.contains(id)) {
                qDebug().noquote() << "keyed list: id" << id << "listed again, the first row kept";
                continue;
            }
            seen.insert(std::move(id));
            unique.append(std::move(record));
        }
        return unique;
    }

    // The ids keep their rows from `renumberFrom` on (before the views hear of the change), or
    // stay as they were with noRenumbering, for a caller that numbers them once afterwards.
    void insertRun(int row, QList<Record> records, int renumberFrom)
    {
        if (records.isEmpty()) {
            return;
        }
        const int count = static_cast<int>(records.size());
        beginInsertRows({}, row, row + count - 1);
        if (row == m_records.size()) {
            m_records.append(std::move(records));
        } else {
            QList<Record> joined = m_records.first(row);
            joined.append(std::move(records));
            joined.append(m_records.sliced(row));
            m_records = std::move(joined);
        }
        if (renumberFrom != noRenumbering) {
            reindex(renumberFrom);
        }
        endInsertRows();
    }
    void removeRun(int row, int count, int renumberFrom)
    {
        if (count < 1) {
            return;
        }
        beginRemoveRows({}, row, row + count - 1);
        for (int i = row; i < row + count; ++i) {
            m_rows.remove(idOf(m_records.at(i)));
        }
        m_records.remove(row, count);
        if (renumberFrom != noRenumbering) {
            reindex(renumberFrom);
        }
        endRemoveRows();
    }
    void reindex(int from)
    {
        if (from == 0) {
            m_rows.clear();
        }
        for (int row = from; row < m_records.size(); ++row) {
            m_rows.insert(idOf(m_records.at(row)), row);
        }
    }
    // The kept ids (all in the list now) come in the list's order.
    bool keepsOrder(const QList<Record> &target) const
    {
        int last = -1;
        for (const Record &record : target) {
            const int row = rowOf(idOf(record));
            if (row >= 0) {
                if (row < last) {
                    return false;
                }
                last = row;
            }
        }
        return true;
    }

    QList<Record> m_records;
    QHash<QString, int> m_rows;
};
