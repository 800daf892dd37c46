/*
 * Serves one report row by role: whole through RowRole, or just its title or trailing text, with
 * an invalid QVariant for roles it does not know.
 */
#include "components/lists/reportRowsModel.h"

QHash<int, QByteArray> ReportRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"}, {RowRole, "row"}, {TrailingRole, "trailing"}};
}

QVariant ReportRowsModel::value(const ReportRow &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return row.title;
    case RowRole: return QVariant::fromValue(row);
    case TrailingRole: return row.trailing;
    default: return {};
    }
}
