/*
 * Paints the product tiles of the menu templates, one class for each tile shape. Each draw() works
 * from the tile's rectangle and places its parts by the heights and rectangles that the earlier
 * canvas calls return. The grid tiles paint the card first, then texts, prices, badges and icons,
 * and finish with the quantity layer and the minus and trash buttons, so these lie on top. Their
 * other parts keep clear of the button row at the top edge. The list row differs: it draws its own
 * background and packs its prices from the right.
 */
#include "widgets/menu/products/templateTiles.h"

#include "components/icons/icons.h"
#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "widgets/common/productTiles/tileParts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr double templateInset = 8;
const QColor templateOrange = QColor::fromRgba(0xFFF4841A);

// Empty text stays empty, so a product without a subtitle or portion does not show a bare pair of
// brackets.
QString inParentheses(const QString &text)
{
    return text.isEmpty() ? QString() : QLatin1Char('(') + text + QLatin1Char(')');
}

// The name in bold followed on its line, as far as it fits, by "(subtitle)"; returns the height.
double nameAndSubtitle(TileCanvas &canvas, const QRectF &box, const Product &product,
                       const QColor &color, double fontSize = 16)
{
    const QFont bold = appFont(fontSize, QFont::Bold);
    // The name gets its measured width plus 1 as slack, but never more than the box.
    const double nameWidth = qMin(box.width(), TileCanvas::textWidth(product.name, bold) + 1);
    const double height =
        canvas.text(QRectF(box.topLeft(), QSizeF(nameWidth, box.height())), product.name,
                    {.font = bold, .color = color});
    // In a box of 200, a name measuring 120 takes 121 and leaves 75, so the subtitle starts at
    // 125. A name measuring 180 leaves 15, which is not more than 20, and the subtitle is left
    // out.
    const double left = box.width() - nameWidth - 4;
    if (!product.subTitle.isEmpty() && left > 20) {
        canvas.text(QRectF(box.left() + nameWidth + 4, box.top(), left, box.height()),
                    inParentheses(product.subTitle), {.font = appFont(fontSize), .color = color});
    }
    // The height of the name alone; callers place the note directly below it.
    return height;
}

// The simple form's minus and trash buttons across the top of a template tile.
QRectF templateButtonRow(const QRectF &rect)
{
    // Set in by 8 from the left, top and right: on a tile 200 wide the row is 184 wide. The
    // drawing code below offsets its parts by the same inset and button size.
    return QRectF(rect.left() + templateInset, rect.top() + templateInset,
                  rect.width() - 2 * templateInset, tileParts::productButtonSize);
}

// A price with the currency sign, struck when `strike`; returns the height used.
double moneyLine(TileCanvas &canvas, const QRectF &box, double price, const QColor &color,
                 bool strike, Qt::Alignment align = Qt::AlignRight | Qt::AlignTop)
{
    return canvas.text(box, ExtendedDouble::toMoneyWithCurrency(price),
                       {.font = appFont(15, QFont::Bold), .color = color, .align = align,
                        .strike = strike});
}

// The small or large price badges at the top right: the price, struck when discounted, and
// the discounted price in red below it. Returns the lowest edge.
double priceBadges(TileCanvas &canvas, const QRectF &rect, const Product &product,
                   const QColor &color, double fontSize)
{
    // The list price is struck only if a discounted price follows it.
    const bool discounted = ProductTile::isDiscounted(product);
    const QPointF anchor(rect.right() - templateInset, rect.top() + templateInset);
    QRectF box = tileParts::priceExpanded(canvas, anchor, product.price, color, fontSize,
                                          discounted, true);
    // The second badge starts 4 below the first and its box replaces the first one, so the
    // returned edge is that of the lower badge in either case.
    if (discounted) {
        box = tileParts::priceExpanded(canvas, QPointF(anchor.x(), box.bottom() + 4),
                                       product.discountedPrice, tileParts::discountRed(),
                                       fontSize, false, true);
    }
    return box.bottom();
}

}  // namespace

// The picture covers the whole tile and the texts lie over its lowest part. Name and note take the
// left two thirds of that band, portion and prices the right third.
void Product4x4::draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const
{
    const Product &item = state.product;
    card(canvas, rect, rect, item);
    // The band starts 90 above the tile's bottom and ends 8 above it, so it is 82 high. On a tile
    // 300 wide it is 284 wide, about 189 of it for the left column.
    const QRectF bottom(rect.left() + templateInset, rect.bottom() - 90,
                        rect.width() - 2 * templateInset, 90 - templateInset);
    const double leftWidth = bottom.width() * 2 / 3;
    const double nameHeight = nameAndSubtitle(
        canvas, QRectF(bottom.topLeft(), QSizeF(leftWidth, bottom.height())), item, textColor());
    canvas.text(QRectF(bottom.left(), bottom.top() + nameHeight, leftWidth,
                       bottom.height() - nameHeight),
                item.note, {.font = appFont(13), .color = textColor(), .maxLines = 2});
    QRectF right(bottom.left() + leftWidth, bottom.top(), bottom.width() - leftWidth, bottom.height());
    // Moving the top down by the height just drawn stacks the column: the price follows the
    // portion, and a discounted price follows the struck one. The bottom edge stays where it is.
    right.setTop(right.top() + canvas.text(right, inParentheses(item.portion),
                                           {.font = appFont(13), .color = textColor(),
                                            .align = Qt::AlignRight | Qt::AlignTop}));
    const bool discounted = isDiscounted(item);
    right.setTop(right.top() + moneyLine(canvas, right, item.price, textColor(), discounted));
    if (discounted) {
        moneyLine(canvas, right, item.discountedPrice, tileParts::discountRed(), false);
    }
    // The first free height under the button row; the badges start here so that the buttons do not
    // cover them.
    const double belowButtons = rect.top() + templateInset + tileParts::productButtonSize + 4;
    if (item.bestSeller) {
        tileParts::bestSellerBadge(canvas, QPointF(rect.left() + templateInset, belowButtons), 16);
    }
    const QRectF calories = tileParts::caloriesWidget(
        canvas, QPointF(rect.right() - templateInset, belowButtons), item.calories, 4,
        tileParts::caloriesBackground(), true);
    // A null rectangle means that no calories were drawn, and the icons then move up into their
    // place.
    const double iconsTop = calories.isNull() ? belowButtons : calories.bottom() + 4;
    tileParts::ingredientIcons(canvas, QPointF(rect.right() - templateInset - 28, iconsTop),
                               item.ingreds, Qt::Vertical);
    quantityLayer(canvas, rect, state, 64);
    minusTrashRow(canvas, templateButtonRow(rect), state, tileParts::productButtonIcon,
                  tileParts::productButtonBackground());
}

// The note's line limit is a parameter, so one class can serve tiles of different heights.
Product4x2::Product4x2(const TileStyle &style, int noteLines)
    : ProductTile(style), m_noteLines(noteLines)
{
}

double Product4x2::rightWidth(const QRectF &rect) const
{
    // Half of a tile that spans the row.
    return rect.width() / 2;
}

// What rightWidth() leaves over, at full height. The picture and the texts both derive from that
// one width, so they cannot overlap.
QRectF Product4x2::imageArea(const QRectF &rect) const
{
    return QRectF(rect.topLeft(), QSizeF(rect.width() - rightWidth(rect), rect.height()));
}

// Picture on the left, texts on the right. The texts stand beside the picture, not on it, and so
// use the fixed ink colour instead of textColor(). On a tile 400 wide the text starts at 208 and
// is 184 wide.
void Product4x2::draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const
{
    const Product &item = state.product;
    const QRectF imageBox = imageArea(rect);
    card(canvas, rect, imageBox, item);
    const QRectF text(imageBox.right() + templateInset, rect.top() + templateInset,
                      rightWidth(rect) - 2 * templateInset, rect.height() - 2 * templateInset);
    const double nameHeight = nameAndSubtitle(canvas, text, item, tileInk);
    // The note uses the same ink at 64 % opacity, which sets it back from the name.
    QColor noteColor = tileInk;
    noteColor.setAlphaF(0.64f);
    // The 24 taken off keeps the note out of the bottom row, which is 22 high, with a gap of 2.
    canvas.text(QRectF(text.left(), text.top() + nameHeight, text.width(), text.height() - nameHeight - 24),
                item.note, {.font = appFont(13), .color = noteColor, .maxLines = m_noteLines});
    const QRectF bottomRow(text.left(), text.bottom() - 22, text.width(), 22);
    canvas.text(bottomRow, item.portion,
                {.font = appFont(13), .color = tileInk, .align = Qt::AlignLeft | Qt::AlignVCenter});
    const bool discounted = isDiscounted(item);
    // The discounted price goes to the far right and the list price to its left. If the red text
    // measures 50, the right edge moves in by 52 + 6 = 58 before the list price is drawn.
    QRectF prices = bottomRow;
    if (discounted) {
        const QString red = ExtendedDouble::toMoneyWithCurrency(item.discountedPrice);
        const double redWidth = TileCanvas::textWidth(red, appFont(15, QFont::Bold)) + 2;
        moneyLine(canvas, prices, item.discountedPrice, tileParts::discountRed(), false,
                  Qt::AlignRight | Qt::AlignVCenter);
        prices.setRight(prices.right() - redWidth - 6);
    }
    moneyLine(canvas, prices, listedPrice(item), tileInk, discounted,
              Qt::AlignRight | Qt::AlignVCenter);

    tileParts::ingredientIcons(canvas, QPointF(imageBox.right() - templateInset, imageBox.bottom() - 36),
                               item.ingreds, Qt::Horizontal, true);
    // Starts below the button row. A best seller badge pushes the corner down to 4 below itself,
    // so the calories never land on it.
    QPointF corner = imageBox.topLeft() + QPointF(templateInset, templateInset + tileParts::productButtonSize + 4);
    if (item.bestSeller) {
        corner.ry() = tileParts::bestSellerBadge(canvas, corner, 12).bottom() + 4;
    }
    tileParts::caloriesWidget(canvas, corner, item.calories, 4, tileParts::caloriesBackground(), false);
    quantityLayer(canvas, rect, state, 64);
    // The buttons span the picture half only, while the quantity layer above covers the whole
    // tile.
    minusTrashRow(canvas, templateButtonRow(imageBox), state, tileParts::productButtonIcon,
                  tileParts::productButtonBackground());
}

// A wide tile with its texts over the picture. The name begins beside the minus button, in the
// same row, rather than beneath it.
void Product4x3x1::draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const
{
    const Product &item = state.product;
    card(canvas, rect, rect, item, true);
    // The minus and trash buttons take the ends of the top row.
    const double slot = tileParts::productButtonSize + 8;
    // The left edge skips one button slot, and 120 at the right stays free for badges, calories
    // and portion.
    const QRectF text(rect.left() + templateInset + slot, rect.top() + templateInset,
                      rect.width() - 120 - templateInset - slot, rect.height() - 2 * templateInset);
    const double nameHeight = nameAndSubtitle(canvas, text, item, textColor());
    // Taking off 22 ends the note 30 above the tile's bottom, and the price line starts 28 above
    // it.
    canvas.text(QRectF(text.left(), text.top() + nameHeight, text.width(), text.height() - nameHeight - 22),
                item.note, {.font = appFont(13), .color = textColor(), .maxLines = 2});
    // The right-hand parts end before the trash button's slot and are laid out from there towards
    // the left.
    double right = rect.right() - templateInset - slot;
    double top = rect.top() + templateInset;
    if (item.bestSeller) {
        top = tileParts::bestSellerBadge(canvas, QPointF(right - 12, top), 12).bottom() + 4;
    }
    const QRectF calories = tileParts::caloriesWidget(canvas, QPointF(right, top), item.calories, 3,
                                                      tileParts::caloriesBackground(), true);
    // With calories drawn, the portion ends 4 to the left of them; without, it takes the right
    // edge itself.
    if (!calories.isNull()) {
        right = calories.left() - 4;
    }
    canvas.text(QRectF(right - 100, top, 100, 20), item.portion,
                {.font = appFont(12), .color = textColor(), .align = Qt::AlignRight | Qt::AlignTop});
    // This template always shows the price to pay, never a struck one.
    moneyLine(canvas, QRectF(rect.left() + templateInset, rect.bottom() - 28, text.width(), 22), item.discountedPrice,
              textColor(), false, Qt::AlignLeft | Qt::AlignVCenter);
    tileParts::ingredientIcons(canvas, QPointF(rect.right() - templateInset, rect.bottom() - 34),
                               item.ingreds, Qt::Horizontal, true);
    quantityLayer(canvas, rect, state, 64);
    minusTrashRow(canvas, templateButtonRow(rect), state, tileParts::productButtonIcon,
                  tileParts::productButtonBackground());
}

// The texts are built upwards from the bottom edge: the name first, then the subtitle on top of
// it. Calories and icons run down the left side, prices and the best seller badge down the right.
void Product2xn::draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const
{
    const Product &item = state.product;
    card(canvas, rect, rect, item);
    const QRectF bottom(rect.left() + templateInset, rect.top(), rect.width() - 2 * templateInset,
                        rect.height() - templateInset);
    const QFont nameFont = appFont(15, QFont::Bold);
    const double nameHeight = canvas.text(bottom, item.name,
                                          {.font = nameFont, .color = textColor(), .maxLines = 2,
                                           .align = Qt::AlignLeft | Qt::AlignBottom});
    // Both texts are bottom-aligned, so shortening the box by the name's height sets the subtitle
    // right above the name. With a box of 192 and a name of 40, the subtitle's box ends at 152.
    canvas.text(QRectF(bottom.left(), bottom.top(), bottom.width(), bottom.height() - nameHeight),
                item.subTitle, {.font = appFont(13), .color = textColor(), .maxLines = 2,
                                .align = Qt::AlignLeft | Qt::AlignBottom});
    const QPointF corner(rect.left() + templateInset, rect.top() + templateInset + tileParts::productButtonSize + 4);
    const QRectF calories = tileParts::caloriesWidget(canvas, corner, item.calories, 4,
                                                      tileParts::caloriesBackground(), false);
    tileParts::ingredientIcons(canvas, calories.isNull() ? corner : QPointF(corner.x(), calories.bottom() + 4),
                               item.ingreds, Qt::Vertical);
    // The rectangle's top is moved down by the button row, because priceBadges() measures from the
    // top of what it is given.
    const double below = priceBadges(canvas, rect.adjusted(0, tileParts::productButtonSize + 4, 0, 0),
                                     item, textColor(), 16);
    // Hung below the lowest price badge, so it moves down when a discounted price is shown.
    if (item.bestSeller) {
        tileParts::bestSellerBadge(canvas, QPointF(rect.right() - templateInset - 14, below + 4), 14);
    }
    quantityLayer(canvas, rect, state, 64);
    minusTrashRow(canvas, templateButtonRow(rect), state, tileParts::productButtonIcon,
                  tileParts::productButtonBackground());
}

// The picture takes the full width and leaves a strip for the texts at the bottom.
QRectF Product2x3b::imageArea(const QRectF &rect) const
{
    // A quarter of the row, for a tile that takes half of it.
    const double q = (rect.width() - style().padding) / 2;
    // A tile 210 wide with a padding of 10 leaves a strip of (210 - 10) / 2 = 100. On a tile lower
    // than that, the picture's height stops at 0 instead of turning negative.
    return QRectF(rect.topLeft(), QSizeF(rect.width(), qMax(0.0, rect.height() - q)));
}

void Product2x3b::draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const
{
    const Product &item = state.product;
    const QRectF imageBox = imageArea(rect);
    card(canvas, rect, imageBox, item);
    // The strip below the picture, starting 4 under it and ending 8 above the tile's bottom. Name
    // and note fill it from the top; price and portion share its last line, one at each end.
    const QRectF text(rect.left() + templateInset, imageBox.bottom() + 4,
                      rect.width() - 2 * templateInset, rect.bottom() - imageBox.bottom() - 4 - templateInset);
    const double nameHeight =
        canvas.text(text, item.name, {.font = appFont(15, QFont::Bold), .color = tileInk});
    canvas.text(QRectF(text.left(), text.top() + nameHeight, text.width(), 20), item.getNoteOrSubtitle(),
                {.font = appFont(13), .color = tileInk});
    // This template always shows the price to pay, never a struck one.
    moneyLine(canvas, text, item.discountedPrice, tileInk, false, Qt::AlignLeft | Qt::AlignBottom);
    canvas.text(text, item.portion,
                {.font = appFont(13), .color = tileInk, .align = Qt::AlignRight | Qt::AlignBottom});
    tileParts::ingredientIcons(canvas, rect.topLeft() + QPointF(templateInset, templateInset + tileParts::productButtonSize + 4),
                               item.ingreds, Qt::Vertical);
    tileParts::caloriesWidget(canvas, QPointF(rect.right() - templateInset, rect.top() + templateInset + tileParts::productButtonSize + 4),
                              item.calories, 4, tileParts::caloriesBackground(), true);
    if (item.bestSeller) {
        tileParts::bestSellerBadge(canvas, QPointF(rect.right() - templateInset - 12, imageBox.bottom() - 16), 12);
    }
    quantityLayer(canvas, rect, state, 64);
    minusTrashRow(canvas, templateButtonRow(rect), state, tileParts::productButtonIcon,
                  tileParts::productButtonBackground());
}

// A smaller tile: the name at the bottom, prices at the right under the button row, badge and
// calories at the left. It shows neither subtitle nor ingredient icons.
void Product3xn::draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const
{
    const Product &item = state.product;
    card(canvas, rect, rect, item);
    canvas.text(rect.adjusted(templateInset, 0, -templateInset, -templateInset), item.name,
                {.font = appFont(14, QFont::Bold), .color = textColor(), .maxLines = 2,
                 .align = Qt::AlignLeft | Qt::AlignBottom});
    priceBadges(canvas, rect.adjusted(0, tileParts::productButtonSize + 4, 0, 0), item, textColor(), 12);
    QPointF corner = rect.topLeft() + QPointF(templateInset, templateInset + tileParts::productButtonSize + 4);
    if (item.bestSeller) {
        // The badge's lower edge becomes the new start for the calories; without a badge they
        // begin right under the buttons.
        corner.ry() = tileParts::bestSellerBadge(canvas, corner, 12).bottom() + 4;
    }
    tileParts::caloriesWidget(canvas, corner, item.calories, 3, tileParts::caloriesBackground(), false);
    quantityLayer(canvas, rect, state, 48);
    minusTrashRow(canvas, templateButtonRow(rect), state, tileParts::productButtonIcon,
                  tileParts::productButtonBackground());
}

// Reduced to name, prices and best seller badge; calories, note and icons are not drawn. The name
// uses a narrower inset of 6, which gives its two lines more room.
void Product1x1::draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const
{
    const Product &item = state.product;
    card(canvas, rect, rect, item);
    canvas.text(rect.adjusted(6, 0, -6, -6), item.name,
                {.font = appFont(12), .color = textColor(), .maxLines = 2,
                 .align = Qt::AlignLeft | Qt::AlignBottom});
    priceBadges(canvas, rect.adjusted(0, tileParts::productButtonSize + 4, 0, 0), item, textColor(), 12);
    if (item.bestSeller) {
        tileParts::bestSellerBadge(canvas, rect.topLeft() + QPointF(templateInset, templateInset + tileParts::productButtonSize + 4), 12);
    }
    quantityLayer(canvas, rect, state, 32);
    minusTrashRow(canvas, templateButtonRow(rect), state, tileParts::productButtonIcon,
                  tileParts::productButtonBackground());
}

// The margin is part of the tile's rectangle but is not painted, which leaves a gap below the row.
ProductList::ProductList(const TileStyle &style, double bottomMargin)
    : ProductTile(style), m_bottomMargin(bottomMargin)
{
}

// Works from both ends towards the middle: the trash button and badge from the left, the prices
// from the right, and the name gets what remains.
void ProductList::draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const
{
    const Product &item = state.product;
    const QRectF row = rect.adjusted(0, 0, 0, -m_bottomMargin);
    // The background goes straight to the painter, which a canvas may not have; the remaining
    // parts go through the canvas and need no such check.
    if (QPainter *painter = canvas.painter()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawRoundedRect(row, style().radius, style().radius);
    }
    // A square of 40, centred on the row and 4 from its left edge. Its place is kept even without
    // a quantity, so the name does not shift when the first piece is added.
    const QRectF start(row.left() + 4, row.center().y() - 20, 40, 40);
    if (state.qty >= 1) {
        canvas.iconControl(start, TileControl::trash, Icons::trash, 24, tileParts::discountRed());
    }
    // The prices from the end backwards.
    const bool discounted = isDiscounted(item);
    const QFont priceFont = appFont(14, QFont::Bold);
    QRectF end = row.adjusted(0, 0, -12, 0);
    // Draws one text at the right end and moves that end inwards for the next. A text measuring 40
    // takes 42, and the end moves by 48. The calls therefore run in reverse of the reading order.
    auto priceAtEnd = [&](const QString &text, const QColor &color, bool strike) {
        const double width = TileCanvas::textWidth(text, priceFont) + 2;
        canvas.text(QRectF(end.right() - width, end.top(), width, end.height()), text,
                    {.font = priceFont, .color = color, .align = Qt::AlignRight | Qt::AlignVCenter,
                     .strike = strike});
        end.setRight(end.right() - width - 6);
    };
    // Drawn first and so furthest right. The row reads as quantity, list price, discounted price.
    if (discounted) {
        priceAtEnd(ExtendedDouble::toExpand1K(item.discountedPrice), tileParts::discountRed(), false);
    }
    priceAtEnd(ExtendedDouble::toExpand1K(item.price), textColor(), discounted);
    // The quantity appears under the same condition as the trash button, so the two come and go
    // together.
    if (state.qty >= 1) {
        priceAtEnd(ExtendedDouble::toMoney(state.qty) + QStringLiteral(" × "), templateOrange, false);
    }
    double left = start.right() + 8;
    if (item.bestSeller) {
        // The name starts 6 after the badge if there is one, otherwise 8 after the button's
        // square.
        left = tileParts::bestSellerBadge(canvas, QPointF(left, row.center().y() - 6), 12).right() + 6;
    }
    // The width is whatever lies between the left parts and the last price drawn, so a discount or
    // a quantity leaves less room for the name.
    canvas.text(QRectF(left, row.top(), end.right() - left, row.height()), item.name,
                {.font = appFont(14), .color = textColor(), .maxLines = 2,
                 .align = Qt::AlignLeft | Qt::AlignVCenter});
}
