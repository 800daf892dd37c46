#pragma once
// A small keyed list for the list tests: records "id:qty" shown by name (the id in capitals)
// and quantity.

#include "components/lists/keyedListModel.h"

#include <QStringList>

namespace listTest {

struct Item {
    QString id;
    int qty = 0;
    QString spoken;  // the accessible text, when it differs from the name
};

// "a:2" → {a, 2}; "a:2:Two A" adds the spoken text.
Item item(const QString &spec);
QList<Item> items(const QStringList &specs);

class ItemsModel : public KeyedListModel<Item> {
public:
    enum Role { QtyRole = Qt::UserRole + 1 };

    QHash<int, QByteArray> roleNames() const override;
    // "A 2" per row.
    QStringList shown() const;

protected:
    QString idOf(const Item &record) const override { return record.id; }
    QVariant value(const Item &record, int role) const override;
};

}  // namespace listTest
