#pragma once
// A row of chips named by their keys (the chosen categories of a filter): the key is the row's
// id and its text. A new choice changes only the chips that came or went.

#include "components/lists/keyedListModel.h"

class ChipKeysModel : public KeyedListModel<QString> {
    Q_OBJECT
public:
    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override { return {{Qt::DisplayRole, "key"}}; }

protected:
    QString idOf(const QString &key) const override { return key; }
    QVariant value(const QString &key, int role) const override;
};
