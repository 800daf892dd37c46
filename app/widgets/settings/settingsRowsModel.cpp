/*
 * Translates a settings row into the values a view asks for by role, and names those roles.
 */
#include "widgets/settings/settingsRowsModel.h"

QHash<int, QByteArray> SettingsRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"},
            {RowRole, "row"},
            {TrailingRole, "trailing"},
            {ImageRole, "image"},
            {SwitchRole, "switchOn"}};
}

QVariant SettingsRowsModel::value(const SettingsRowView &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return row.title;
    case RowRole: return enumIndex(row.row);
    case TrailingRole: return row.trailing;
    case ImageRole: return row.image;
    // An invalid value keeps a row without a switch apart from one that is switched off, which
    // answers false.
    case SwitchRole: return row.switchOn ? QVariant(*row.switchOn) : QVariant();
    default: return {};
    }
}
