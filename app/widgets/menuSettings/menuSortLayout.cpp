/*
 * Holds the arithmetic and the rules of the ordering page, apart from any widget. GroupSizes
 * derives the header's measures from style, group count and safe width, each building on the one
 * before, and the free functions place products, judge drops, merge orders and set the scroll
 * speed. Apart from replaceGroupCategories(), which edits the list it is given, they only return
 * values.
 */
#include "widgets/menuSettings/menuSortLayout.h"

#include "widgets/common/groups/groupArea.h"

#include <QHash>
#include <QSet>
#include <QtGlobal>

#include <algorithm>

namespace menuSort {

int GroupSizes::menuLength() const
{
    return std::min(groupCount, countedGroups);
}

// Rounds up, so a partly filled row counts: 5 groups in 2 columns give (5 + 1) / 2 = 3. At least
// one column is assumed, which avoids a division by zero.
int GroupSizes::groupMainAxisCount() const
{
    const int c = std::max(columns(), 1);
    return (menuLength() + c - 1) / c;
}

double GroupSizes::menuStaggerItemWidth() const
{
    // A gap goes on both outer sides and between columns: width 400, gap 10 and 3 columns give
    // (400 - 20 - 20) / 3 = 120.
    const double g = style.groupPadding;
    const int c = std::max(columns(), 1);
    return (safeWidth - 2 * g - (c - 1) * g) / c;
}

double GroupSizes::stride() const
{
    return menuStaggerItemWidth() + style.groupPadding;
}

double GroupSizes::menuStaggerItemHeight() const
{
    // The factor applies to item plus gap. With item 120 and gap 10, gridText gives 130 * 0.3 - 10
    // = 29, and other models a square of 120.
    const double f = style.groupModel == MenuGroupModel::gridText ? 0.3 : 1.0;
    return stride() * f - style.groupPadding;
}

double GroupSizes::menuStaggerHeight() const
{
    const int rows = groupMainAxisCount();
    const double g = style.groupPadding;
    return menuStaggerItemHeight() * rows + g * (rows - 1) + 2 * g;
}

// The leading :: reaches the global function; without it the member of the same name would hide
// it.
double GroupSizes::menuHeight() const
{
    // The ordering screen's own header, counted for the rows of at most 8 groups.
    return ::menuHeight(style, menuLength(), safeWidth);
}

bool GroupSizes::showsTiles() const
{
    return style.groupModel == MenuGroupModel::grid || style.groupModel == MenuGroupModel::gridText;
}

// Cuts off the fraction but keeps three columns: 800 gives 6, while 300 would give 2 and becomes
// 3.
int productCols(double screenWidth)
{
    return std::max(static_cast<int>(screenWidth / 120), 3);
}

QSizeF productCell(double safeWidth, int columns, double padding)
{
    // The floor of 1 keeps the cell's width positive on a very narrow page.
    const double width = std::max((safeWidth - 2 * productGridPadding - (columns - 1) * padding) / columns, 1.0);
    return {width, width * productCellRatio};
}

ProductPlacement placeProducts(int count, double safeWidth, double screenWidth, double padding)
{
    const int columns = productCols(screenWidth);
    const QSizeF cell = productCell(safeWidth, columns, padding);
    ProductPlacement placement;
    placement.cells.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        placement.cells.append(QRectF(productGridPadding + column * (cell.width() + padding),
                                      productGridPadding + row * (cell.height() + padding), cell.width(),
                                      cell.height()));
    }
    const int rows = (count + columns - 1) / columns;
    // Gaps lie only between rows: 7 products in 3 columns make 3 rows and 2 gaps. Without products
    // just the outer padding remains.
    placement.height = 2 * productGridPadding + rows * cell.height() + std::max(rows - 1, 0) * padding;
    return placement;
}

bool acceptsGroup(const ProductGroup &dragged, const ProductGroup &target)
{
    return dragged.id != target.id;
}

// A category can change places only within its own group.
bool acceptsCategory(const ProductCategory &dragged, const ProductCategory &target)
{
    return dragged.id != target.id && dragged.groupId == target.groupId;
}

bool acceptsProduct(int draggedIndex, int targetIndex)
{
    return draggedIndex >= 0 && draggedIndex != targetIndex;
}

void replaceGroupCategories(QList<ProductCategory> &all, const QString &groupId,
                            const QList<ProductCategory> &ordered)
{
    // Everything before the group's first entry belongs to other groups, so this index still holds
    // after the removal. With x1 g1 x2 g2 and the order g2 g1, it is 1 and the result x1 g2 g1 x2.
    // A group without entries is appended at the end.
    qsizetype at = -1;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i).groupId == groupId) {
            at = i;
            break;
        }
    }
    all.removeIf([&](const ProductCategory &category) { return category.groupId == groupId; });
    if (at < 0 || at > all.size()) {
        at = all.size();
    }
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        all.insert(at + i, ordered.at(i));
    }
}

QList<ProductGroup> groupsToSave(const QList<ProductGroup> &shown, const QList<ProductGroup> &stored)
{
    QHash<QString, const ProductGroup *> byId;
    // The map points into `stored`, which must stay unchanged while it is used.
    for (const ProductGroup &group : stored) {
        byId.insert(group.id, &group);
    }
    QList<ProductGroup> sent;
    QSet<QString> inMenu;
    for (qsizetype place = 0; place < shown.size(); ++place) {
        ProductGroup group = shown.at(place);
        inMenu.insert(group.id);
        const ProductGroup *own = byId.value(group.id);
        // A shown group that isn't stored is not sent, yet it uses up its place: with A, X, B
        // shown and X not stored, A gets 0 and B gets 2.
        if (!own) {
            continue;
        }
        group.order = int(place);
        if (!group.svgName || group.svgName->isEmpty()) {
            group.svgName = own->svgName;
        }
        sent << group;
    }
    QList<ProductGroup> hidden;
    for (const ProductGroup &group : stored) {
        if (!inMenu.contains(group.id)) {
            hidden << group;
        }
    }
    // Hidden groups keep their stored order, also among equal numbers, and are numbered on from
    // the count of shown ones: after three shown, the first gets 3.
    std::stable_sort(hidden.begin(), hidden.end(),
                     [](const ProductGroup &a, const ProductGroup &b) { return a.order < b.order; });
    int next = int(shown.size());
    for (ProductGroup &group : hidden) {
        group.order = next++;
        sent << group;
    }
    return sent;
}

bool inMiddleBand(double y, double height)
{
    return y >= scrollEdge && y <= height - scrollEdge;
}

// Negative steps scroll up, positive ones down. The speed grows evenly towards the border, so half
// of scrollEdge from the top gives half of maxScrollStep, and a pointer beyond the border gets the
// full step. Where inMiddleBand() holds, the step is 0.
double autoScrollStep(double y, double height)
{
    if (y < scrollEdge) {
        return -maxScrollStep * std::clamp((scrollEdge - y) / scrollEdge, 0.0, 1.0);
    }
    if (y > height - scrollEdge) {
        return maxScrollStep * std::clamp((y - (height - scrollEdge)) / scrollEdge, 0.0, 1.0);
    }
    return 0;
}

}  // namespace menuSort
