/*
 * Paints a product tile from design measures multiplied by the tile's width, so one set of numbers
 * serves tiles of different widths. draw works from back to front: card and picture, name and
 * subtitle, price row, the marks over the picture, then the quantity layer and the minus and trash
 * buttons. The price row's height is set aside at the bottom first, and the name and subtitle
 * share what is left above it. priceTexts lists the row's pieces; priceRow measures them, then
 * draws them, shrunk if they are too long.
 */
#include "widgets/menu/products/productStaggered.h"

#include "components/widgets/preparedText.h"
#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "widgets/common/productTiles/tileParts.h"

#include <algorithm>

namespace {

const QColor staggeredOrange = QColor::fromRgba(0xFFF4841A);

}  // namespace

double ProductStaggered::designSize(double x, double width, bool largePortrait)
{
    // A tile 210 wide takes design sizes as they are: 8 stays 8, or 9.6 on a large portrait
    // screen. At 420 wide it becomes 16.
    return x * (largePortrait ? 1.2 : 1.0) * width / 210.0;
}

QRectF ProductStaggered::imageArea(const QRectF &rect) const
{
    // ProductTile::sourceRect answers with this area too, so a change here moves more than the
    // drawing.
    return QRectF(rect.topLeft(), QSizeF(rect.width(), rect.height() * 2 / 3));
}

void ProductStaggered::draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const
{
    // Placed in a grid not yet laid out: nothing to scale by.
    if (rect.isEmpty()) {
        return;
    }
    const Scale size{rect.width(), style().largePortrait};
    const Product &item = state.product;
    const QRectF imageBox = imageArea(rect);
    card(canvas, rect, imageBox, item);

    const double inset = size(8);
    // On a 210 by 300 tile the picture ends at 200 and the inset is 8, so the texts run from 204
    // to 296.
    const QRectF textBox(rect.left() + inset, imageBox.bottom() + inset / 2,
                         rect.width() - 2 * inset, rect.bottom() - imageBox.bottom() - inset);
    // The name and subtitle take the lines that fit above the price row, the name first.
    const double priceTop = textBox.bottom() - priceRowHeight(size);
    const QFont nameFont = appFont(size(19), QFont::Bold);
    const QFont subFont = appFont(size(16));
    double top = textBox.top();
    // The height returned places the subtitle right under the lines the name really took.
    top += canvas.text(QRectF(textBox.left(), top, textBox.width(), priceTop - top), item.name,
                       {.font = nameFont, .color = tileInk,
                        .maxLines = linesThatFit(priceTop - top, nameFont, 1)});
    // With no whole line left the subtitle is dropped, while the name keeps one line however tight
    // the tile.
    if (const int lines = linesThatFit(priceTop - top, subFont, 0); lines > 0) {
        canvas.text(QRectF(textBox.left(), top, textBox.width(), priceTop - top), item.subTitle,
                    {.font = subFont, .color = tileInk, .maxLines = lines});
    }
    priceRow(canvas, textBox, state, size);

    const QPointF corner(rect.left() + 6, rect.top() + 6);
    tileParts::ingredientIcons(canvas, corner, item.ingreds, Qt::Vertical);
    double right = rect.right() - 6;
    double column = rect.top() + 6;
    if (item.bestSeller) {
        // The calories move down to 4 pixels below the badge; without a badge they take its
        // corner.
        column = tileParts::bestSellerBadge(canvas, QPointF(right - size(32), column), size(32))
                     .bottom() + 4;
    }
    tileParts::caloriesWidget(canvas, QPointF(right, column), item.calories, 4,
                              tileParts::caloriesBackground(), true);

    quantityLayer(canvas, rect, state, 64);
    const double button = size(20) * 1.8;
    minusTrashRow(canvas,
                  QRectF(rect.left() + inset, imageBox.bottom() - button - inset,
                         rect.width() - 2 * inset, button),
                  state, size(20), QColor(0, 0, 0, 90));
}

int ProductStaggered::linesThatFit(double height, const QFont &font, int least)
{
    // A height of 50 with lines of 20 gives 2. A negative height, when the name has run into the
    // price row, ends at `least`.
    const int lines = static_cast<int>(height / preparedLineHeight(font));
    return std::clamp(lines, least, 2);
}

QFont ProductStaggered::priceFont(const PriceText &price, const Scale &size)
{
    QFont font = appFont(size(price.fontSize), QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.25);
    return font;
}

double ProductStaggered::priceText(TileCanvas &canvas, const QPointF &at, const PriceText &price,
                                   const Scale &size)
{
    const QFont font = priceFont(price, size);
    const double width = TileCanvas::textWidth(price.text, font);
    const double height = preparedLineHeight(font);
    // The spare pixel keeps rounding from eliding a text measured to fit exactly; the width
    // returned leaves it out.
    canvas.text(QRectF(at, QSizeF(width + 1, height)), price.text,
                {.font = font, .color = price.color, .strike = price.strike});
    return width;
}

double ProductStaggered::priceRowHeight(const Scale &size)
{
    return preparedLineHeight(appFont(size(25), QFont::Bold));
}

QList<ProductStaggered::PriceText> ProductStaggered::priceTexts(const TileState &state) const
{
    const Product &item = state.product;
    const bool discounted = isDiscounted(item);
    QList<PriceText> texts{{ExtendedDouble::toMoney(listedPrice(item)), staggeredOrange, 25, discounted},
                           {QStringLiteral("₮"), staggeredOrange, 16}};
    if (discounted) {
        texts.append({ExtendedDouble::toMoney(item.discountedPrice), tileParts::discountRed(), 18, false, 6});
        texts.append({QStringLiteral("₮"), tileParts::discountRed(), 12});
    }
    // In the fill style the count is shown by quantityLayer instead.
    if (!style().fill && state.qty >= 1) {
        texts.append({QStringLiteral("×") + ExtendedDouble::toMoney(state.qty), tileInk, 24, false, 6});
    }
    return texts;
}

void ProductStaggered::priceRow(TileCanvas &canvas, const QRectF &box, const TileState &state,
                                const Scale &size) const
{
    const QList<PriceText> texts = priceTexts(state);
    double width = 0;
    for (const PriceText &text : texts) {
        width += size(text.gapBefore) + TileCanvas::textWidth(text.text, priceFont(text, size));
    }
    // A row longer than the tile (a discount and a count on a narrow one) is drawn smaller.
    const Scale fitted{width > box.width() ? size.width * box.width() / width : size.width, size.largePortrait};
    // Pieces 250 wide in a box of 200 are drawn at 0.8 of their size, gaps included. The row's top
    // still comes from the full scale, matching the space draw kept free.
    QPointF at(box.left(), box.bottom() - priceRowHeight(size));
    for (const PriceText &text : texts) {
        at.rx() += fitted(text.gapBefore);
        at.rx() += priceText(canvas, at, text, fitted);
    }
}
