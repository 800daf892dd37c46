/*
 * Answers role queries from the fields of a single row, and marks the two ends of a card. The
 * marking is static and works on a plain list, so it needs no model.
 */
#include "components/lists/saleDetailRowsModel.h"

QHash<int, QByteArray> SaleDetailRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"},       {IdRole, "id"},
            {SubTitleRole, "subTitle"},       {ValueRole, "value"},
            {IconRole, "icon"},               {ValueLinesRole, "valueLines"},
            {TappableRole, "tappable"},       {PressableRole, "pressable"},
            {TakeAgainRole, "takeAgain"},     {FirstRole, "first"},
            {LastRole, "last"}};
}

QList<SaleDetailRow> SaleDetailRowsModel::placed(QList<SaleDetailRow> rows)
{
    // Both marks are overwritten on each row, so a list that has grown keeps no stale mark. With
    // three rows, row 0 becomes first and row 2 last; a lone row becomes both, and an empty list
    // comes back empty.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].first = i == 0;
        rows[i].last = i == rows.size() - 1;
    }
    return rows;
}

QVariant SaleDetailRowsModel::value(const SaleDetailRow &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.title;
    case IdRole:
        return row.id;
    case SubTitleRole:
        return row.subTitle;
    case ValueRole:
        return row.value;
    case IconRole:
        return row.icon;
    case ValueLinesRole:
        return row.valueLines;
    case TappableRole:
        return row.tappable;
    case PressableRole:
        return row.pressable;
    case TakeAgainRole:
        return row.takeAgain;
    case FirstRole:
        return row.first;
    case LastRole:
        return row.last;
    default:
        return {};
    }
}
