#pragma once
// The small elements that tiles place over a product picture: ingredient icons, the calories
// label, the best-seller badge, the price badge and the minus and trash buttons. Each paints at
// a point or in a box through the tile's canvas and returns the rectangle it took.

#include "models/productIngred.h"
#include "widgets/common/productTiles/productTile.h"

#include <QList>
#include <QRectF>

namespace tileParts {

// The discounted price's red: 0xD10606 at 87 %.
QColor discountRed();

// Height of an ingredient icon: 22 for "l", 18 for "m", 14 otherwise.
int ingredientIconHeight(const ProductIngred &ingred);
// "chili.svg" red, "chili1.svg"/"chili2.svg" their own colours, any other 0xFF00394D.
QColor ingredientTint(const ProductIngred &ingred);

// The icons one after the other from `origin` (a column or a row), each on a small
// translucent box. `alignRight` grows a row leftwards from origin.
QRectF ingredientIcons(TileCanvas &canvas, const QPointF &origin,
                       const QList<ProductIngred> &ingreds, Qt::Orientation direction,
                       bool alignRight = false);

// The calories label's box: light enough that its red number reads over any picture (a grey
// one left red on a red dish at 1.2:1).
QColor caloriesBackground();

// CaloriesWidget: nothing for 0 calories; otherwise the icon and the number in red bold 10 on
// a small box. `topRight` anchors its right edge.
QRectF caloriesWidget(TileCanvas &canvas, const QPointF &anchor, int calories, double margin,
                      const QColor &background, bool anchorRight);

// BestSellerBadge: the badge drawn size × size with its top-left at `origin`.
QRectF bestSellerBadge(TileCanvas &canvas, const QPointF &origin, double size);

// ProductPriceExpandedWidget: the price in thousands ("12.5к") on a white 64 % box.
QRectF priceExpanded(TileCanvas &canvas, const QPointF &anchor, double price, const QColor &color,
                     double fontSize, bool strike, bool anchorRight);

// ProductRemoveButton and ProductTrashButton of the template tiles: a white 24 icon on a
// round black 12 % box, 40 across.
inline constexpr double productButtonSize = 40;
inline constexpr double productButtonIcon = 24;
QColor productButtonBackground();

}  // namespace tileParts
