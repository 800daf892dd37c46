#include "widgets/menu/products/productStaggered.h"

#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "widgets/menu/products/tileParts.h"

#include <QFontMetricsF>

namespace {

const QColor staggeredOrange = QColor::fromRgba(0xFFF4841A);

}  // namespace

ProductStaggered::ProductStaggered(const Product &product, const TileStyle &style)
    : ProductTile(style),
      m_width(tileWidth(style.screenWidth,
                        product.crossAxisCellCount(style.screenWidth, style.fullScreen)))
{
}

double ProductStaggered::tileWidth(double screenWidth, int span)
{
    const int columns = qMax(1, 120 / qMax(1, span));
    return (screenWidth - (columns + 1) * 8.0) / columns;
}

double ProductStaggered::designSize(double x, double width, bool largePortrait)
{
    return x * (largePortrait ? 1.2 : 1.0) * width / 210.0;
}

QRectF ProductStaggered::imageArea(const QRectF &rect) const
{
    return QRectF(rect.topLeft(), QSizeF(rect.width(), rect.height() * 2 / 3));
}

void ProductStaggered::draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const
{
    const Product &item = state.product;
    const QRectF imageBox = imageArea(rect);
    card(canvas, rect, imageBox, item);

    const double inset = size(8);
    const QRectF textBox(rect.left() + inset, imageBox.bottom() + inset / 2,
                         rect.width() - 2 * inset, rect.bottom() - imageBox.bottom() - inset);
    double top = textBox.top();
    top += canvas.text(QRectF(textBox.left(), top, textBox.width(), textBox.height()), item.name,
                       {.font = appFont(size(19), QFont::Bold), .color = tileInk, .maxLines = 2});
    if (!item.subTitle.isEmpty()) {
        canvas.text(QRectF(textBox.left(), top, textBox.width(), textBox.bottom() - top),
                    item.subTitle, {.font = appFont(size(16)), .color = tileInk, .maxLines = 2});
    }
    priceRow(canvas, textBox, state);

    const QPointF corner(rect.left() + 6, rect.top() + 6);
    tileParts::ingredientIcons(canvas, corner, item.ingreds, Qt::Vertical);
    double right = rect.right() - 6;
    double column = rect.top() + 6;
    if (item.bestSeller) {
        column = tileParts::bestSellerBadge(canvas, QPointF(right - size(32), column), size(32))
                     .bottom() + 4;
    }
    tileParts::caloriesWidget(canvas, QPointF(right, column), item.calories, 4,
                              QColor(128, 128, 128, 110), true);

    quantityLayer(canvas, rect, state, 64);
    const double button = size(20) * 1.8;
    minusTrashRow(canvas,
                  QRectF(rect.left() + inset, imageBox.bottom() - button - inset,
                         rect.width() - 2 * inset, button),
                  state, size(20), QColor(0, 0, 0, 90));
}

double ProductStaggered::priceText(TileCanvas &canvas, const QPointF &at, const PriceText &price) const
{
    QFont font = appFont(size(price.fontSize), QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.25);
    const double width = TileCanvas::textWidth(price.text, font);
    const double height = QFontMetricsF(font).height();
    canvas.text(QRectF(at, QSizeF(width + 1, height)), price.text,
                {.font = font, .color = price.color, .strike = price.strike});
    return width;
}

void ProductStaggered::priceRow(TileCanvas &canvas, const QRectF &box, const TileState &state) const
{
    const Product &item = state.product;
    const bool discounted = isDiscounted(item);
    const double rowHeight = QFontMetricsF(appFont(size(25), QFont::Bold)).height();
    QPointF at(box.left(), box.bottom() - rowHeight);
    at.rx() += priceText(canvas, at, {ExtendedDouble::toMoney(listedPrice(item)),
                                      staggeredOrange, 25, discounted});
    at.rx() += priceText(canvas, at, {QStringLiteral("₮"), staggeredOrange, 16});
    if (discounted) {
        at.rx() += size(6);
        at.rx() += priceText(canvas, at, {ExtendedDouble::toMoney(item.discountedPrice),
                                          tileParts::discountRed(), 18});
        at.rx() += priceText(canvas, at, {QStringLiteral("₮"), tileParts::discountRed(), 12});
    }
    if (!style().fill && state.qty >= 1) {
        at.rx() += size(6);
        priceText(canvas, at, {QStringLiteral("×") + ExtendedDouble::toMoney(state.qty), tileInk, 24});
    }
}
