/*
 * Maps groups and categories to roles, one model for each. Neither sorts by the `order` field:
 * rows stand as the caller lists or moves them, and `order` is only a value that views can read.
 */
#include "components/lists/menuGroupsModel.h"

QHash<int, QByteArray> MenuGroupsModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"},  {SvgUrlRole, "svgUrl"},     {SvgNameRole, "svgName"},
            {OrderRole, "order"},       {SelectedRole, "selected"}, {HasPinRole, "hasPin"}};
}

QVariant MenuGroupsModel::value(const ProductGroup &group, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return group.name;
    case SvgUrlRole: return group.svgUrl;
    // A missing name gives an invalid QVariant, which keeps it distinct from a name that is
    // present but empty.
    case SvgNameRole: return group.svgName ? QVariant(*group.svgName) : QVariant();
    case OrderRole: return group.order;
    case SelectedRole: return group.selected;
    case HasPinRole: return group.hasPin;
    default: return {};
    }
}

QHash<int, QByteArray> MenuCategoriesModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {GroupIdRole, "groupId"}, {OrderRole, "order"}, {SelectedRole, "selected"}};
}

QVariant MenuCategoriesModel::value(const ProductCategory &category, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    // The same name serves for display and for screen readers.
    case Qt::AccessibleTextRole: return category.name;
    case GroupIdRole: return category.groupId;
    case OrderRole: return category.order;
    case SelectedRole: return category.selected;
    default: return {};
    }
}
