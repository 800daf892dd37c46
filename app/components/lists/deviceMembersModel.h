#pragma once
// The device's roles as a keyed list, for the role chooser: a role the back office changes is
// redrawn in its row, a new language re-labels the rows, and the same roles again change nothing.

#include "components/lists/keyedListModel.h"
#include "models/branchMember.h"

// A role as the chooser shows it, read when the row is fed: its name in the language of that
// moment and whether the app ran as it then. Rows fed again after a language or mode change
// differ only where the view must change.
struct DeviceMemberRow {
    BranchMember member;
    QString name;
    bool active = false;
};

QList<DeviceMemberRow> deviceMemberRows(const QList<BranchMember> &members);

class DeviceMembersModel : public KeyedListModel<DeviceMemberRow> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the role's translated name.
    enum Role {
        IconRole = Qt::UserRole + 1,  // the shipped icon's name
        ActiveRole,                   // the app runs as this role
    };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const DeviceMemberRow &row) const override { return row.member.id; }
    QVariant value(const DeviceMemberRow &row, int role) const override;
};
