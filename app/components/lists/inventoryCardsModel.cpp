/*
 * Hands each card over whole under one role, so a change in any field, its lines included, reports
 * that role.
 */
#include "components/lists/inventoryCardsModel.h"

QHash<int, QByteArray> InventoryCardsModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"}, {CardRole, "card"}};
}

QVariant InventoryCardsModel::value(const InventoryCard &card, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return card.title;
    case CardRole: return QVariant::fromValue(card);
    default: return {};
    }
}
