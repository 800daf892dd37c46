#pragma once
// A menu's groups and one group's categories as keyed lists, for screens that show them as
// tiles and chips: a group or category is known by its id, so a new name, icon, order or
// selection redraws its own tile, and a drag moves its row instead of making the list anew.

#include "components/lists/keyedListModel.h"
#include "models/productGroup.h"

class MenuGroupsModel : public KeyedListModel<ProductGroup> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the group's name.
    enum Role { SvgUrlRole = Qt::UserRole + 1, SvgNameRole, OrderRole, SelectedRole, HasPinRole };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const ProductGroup &group) const override { return group.id; }
    QVariant value(const ProductGroup &group, int role) const override;
};

class MenuCategoriesModel : public KeyedListModel<ProductCategory> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the category's name.
    enum Role { GroupIdRole = Qt::UserRole + 1, OrderRole, SelectedRole };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const ProductCategory &category) const override { return category.id; }
    QVariant value(const ProductCategory &category, int role) const override;
};
