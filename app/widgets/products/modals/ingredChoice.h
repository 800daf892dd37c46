#pragma once
// The rules of the ingredient icon sheets, apart from the sheets: which catalogue icons a
// product has chosen, what a tap on a size does within its group's limit, the answer's order,
// and the sheets' heights.

#include "core/navigator.h"
#include "models/productIngred.h"

#include <QList>
#include <QString>

// Every sheet's header and the rows' height.
inline constexpr qreal ingredHeaderHeight = 76;
inline constexpr qreal ingredRowHeight = 64;

// The catalogue's groups that have icons, in order, each icon with the size of the product's
// first chosen icon of its name (counted by name, not by address); icons the product has not
// chosen keep the catalogue's size.
QList<ProductIngredGroup> chosenInCatalogue(QList<ProductIngredGroup> groups, const QList<ProductIngred> &chosen);

// The chosen icons of every group, groups and icons in catalogue order.
QList<ProductIngred> chosenIcons(const QList<ProductIngredGroup> &groups);

enum class IngredTap { changed, overLimit };

// A tap on the size `letter` of the icon named `name` among `files`. A group with `selection`
// 1 is a single choice: the icon toggles and every other is cleared. Otherwise a new choice or
// a change of size is refused (overLimit, nothing changes) when `selection` other icons are
// chosen already; else the icon toggles: cleared when the letter is its size, else given it.
IngredTap itemOnTap(QList<ProductIngred> &files, const QString &name, const QString &letter, int selection);

// (64 × rows + 76 + 16) / height, capped at 0.9; the least size two thirds of it. A window
// without height gives 0.5.
SheetSize ingredModalSize(int rows, qreal height);

// The icon's side and the inner space of its disc for a size letter ("s", "m", anything else "l").
struct IngredLook {
    int icon;
    int padding;
};
IngredLook ingredLook(const QString &size);
