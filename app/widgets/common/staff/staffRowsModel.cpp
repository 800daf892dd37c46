/*
 * Answers a view's queries for a staff row, one role per field, with the title also serving as
 * accessible text.
 */
#include "widgets/common/staff/staffRowsModel.h"

QHash<int, QByteArray> StaffRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"}, {SubTitleRole, "subTitle"}, {TrailingRole, "trailing"}, {LeadingRole, "leading"}, {LeadingIconRole, "leadingIcon"}};
}

QVariant StaffRowsModel::value(const StaffRow &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return row.title;
    case SubTitleRole: return row.subTitle;
    case TrailingRole: return row.trailing;
    case LeadingRole: return row.leading;
    // A null icon goes out as an invalid QVariant, so "none" is told by isValid().
    case LeadingIconRole: return row.leadingIcon.isNull() ? QVariant() : QVariant(row.leadingIcon);
    default: return {};
    }
}
