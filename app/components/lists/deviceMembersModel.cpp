/*
 * Feeds the role chooser with rows whose name and active state are read once, in
 * deviceMemberRows(). value() answers from these stored copies, so a language or mode change shows
 * only after the rows are built and fed again.
 */
#include "components/lists/deviceMembersModel.h"

using namespace Qt::StringLiterals;

QList<DeviceMemberRow> deviceMemberRows(const QList<BranchMember> &members)
{
    QList<DeviceMemberRow> rows;
    for (const BranchMember &member : members) {
        rows.append({member, member.deviceTypeName(), member.isActive()});
    }
    return rows;
}

QHash<int, QByteArray> DeviceMembersModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {IconRole, "icon"}, {ActiveRole, "active"}};
}

QVariant DeviceMembersModel::value(const DeviceMemberRow &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return row.name;
    // Built from the member type's enum name, not the translated one, so it stays the same in
    // every language.
    case IconRole: return QVariant(u"role-"_s + enumName(row.member.memberType));
    case ActiveRole: return row.active;
    default: return {};
    }
}
