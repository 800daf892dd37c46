#pragma once
// The rows of the manager's staff lists (employees, positions, required hours), keyed by the
// record's id and already in the words the list shows: a reload redraws only the rows whose
// texts moved, and new or removed records insert or remove their rows alone.

#include "components/lists/keyedListModel.h"

#include <QString>

struct StaffRow {
    QString id;
    QString title;
    QString subTitle;  // empty: none
    QString trailing;  // grey, at the row's end, one line per "\n"; empty: none
    QString leading;   // in the accent colour, before the title (a row number); empty: none
    QChar leadingIcon{};  // an icon in the accent colour before the title; null: none
    bool operator==(const StaffRow &) const = default;
};

class StaffRowsModel : public KeyedListModel<StaffRow> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the title.
    enum Role { SubTitleRole = Qt::UserRole + 1, TrailingRole, LeadingRole, LeadingIconRole };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const StaffRow &row) const override { return row.id; }
    QVariant value(const StaffRow &row, int role) const override;
};
