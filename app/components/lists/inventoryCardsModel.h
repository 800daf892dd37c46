#pragma once
// Cards that open to show their lines (a branch with its employees, a product with its recipe),
// each with a pair of buttons under the lines: the inventory's registered records.

#include "components/lists/iconRowsModel.h"
#include "components/lists/keyedListModel.h"

#include <QList>
#include <QMetaType>
#include <QString>

struct InventoryCard {
    QString id;
    QString title;
    bool collapsed = true;
    QList<IconRow> lines{};
    QString addCaption{};
    bool operator==(const InventoryCard &) const = default;
};

Q_DECLARE_METATYPE(InventoryCard)

class InventoryCardsModel : public KeyedListModel<InventoryCard> {
    Q_OBJECT
public:
    enum Role { CardRole = Qt::UserRole + 1 };  // the whole card: any change makes it anew
    using KeyedListModel::KeyedListModel;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const InventoryCard &card) const override { return card.id; }
    QVariant value(const InventoryCard &card, int role) const override;
};
