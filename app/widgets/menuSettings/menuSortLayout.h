#pragma once
// The arithmetic of the menu ordering page, free of widgets so tests and the page share it:
// how big the group area, the header and the product cells are for a style and a width, which
// drops each level accepts, what a drop does to a list, and how fast a dragged product scrolls
// the page near an edge.

#include "models/menuStyles.h"
#include "models/productGroup.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <utility>

namespace menuSort {

// The rows of the header count at most this many groups.
inline constexpr int countedGroups = 8;
// Group tiles drawn (and draggable); the groups after them are only renumbered.
inline constexpr int tiledGroups = 10;
inline constexpr double categoryBarHeight = 48;
inline constexpr double productGridPadding = 16;
inline constexpr double productCellRatio = 1.3;

// The group area and header sizes for a style, a group count and the safe width.
struct GroupSizes {
    MenuStyles style;
    int groupCount = 0;
    double safeWidth = 0;

    int menuLength() const;
    int columns() const { return style.groupCrossAxisCount(safeWidth); }
    int groupMainAxisCount() const;
    double menuStaggerItemWidth() const;
    double stride() const;
    double menuStaggerItemHeight() const;
    double menuStaggerHeight() const;
    // The header's group part: by group model, 0 without groups.
    double menuHeight() const;
    // Whether the group area shows tiles (grid and gridText only).
    bool showsTiles() const;
};

// Product columns for the screen width: one per 120 px, at least 3.
int productCols(double screenWidth);
// One product cell inside the safe width.
QSizeF productCell(double safeWidth, int columns, double padding);
// Cell rectangles of `count` products, in the grid's own coordinates (its padding included),
// and the grid's height.
struct ProductPlacement {
    QList<QRectF> cells;
    double height = 0;
};
ProductPlacement placeProducts(int count, double safeWidth, double screenWidth, double padding);

// Drop rules per level.
bool acceptsGroup(const ProductGroup &dragged, const ProductGroup &target);
bool acceptsCategory(const ProductCategory &dragged, const ProductCategory &target);
bool acceptsProduct(int draggedIndex, int targetIndex);

// The dragged item takes the target's place, the ones between move towards where it was.
template <typename T>
bool moveItem(QList<T> &list, qsizetype from, qsizetype to)
{
    if (from < 0 || to < 0 || from >= list.size() || to >= list.size() || from == to) {
        return false;
    }
    T item = list.takeAt(from);
    list.insert(to, std::move(item));
    return true;
}

// The position of the record with that id; -1 when none has it.
template <typename T>
qsizetype indexOfId(const QList<T> &list, const QString &id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id) {
            return i;
        }
    }
    return -1;
}

// Puts a group's reordered categories back into the menu's list where that group's first
// category stood (at the end when it had none there).
void replaceGroupCategories(QList<ProductCategory> &all, const QString &groupId,
                            const QList<ProductCategory> &ordered);

// The groups a group drop saves, given the menu's groups in their new order and the
// catalogue's own list `stored`: first the menu's groups with the places 0..n−1, each taking its
// icon name from the catalogue where it has none (a branch menu names no icon files), then the
// groups the menu leaves out (those with no product shown), in their stored order, with the
// places after those, so that no two groups share one. A menu group the catalogue does not hold
// is left out: sent without its icon name, the update would erase its icon.
QList<ProductGroup> groupsToSave(const QList<ProductGroup> &shown, const QList<ProductGroup> &stored);

// The edge auto-scroll: the step of one tick for a pointer at `y` in a window `height` high
// (negative scrolls up); 0 in the middle band, where the scrolling stops.
inline constexpr double scrollEdge = 100;
inline constexpr double maxScrollStep = 16;
inline constexpr int scrollTickMs = 16;
bool inMiddleBand(double y, double height);
double autoScrollStep(double y, double height);

}  // namespace menuSort
