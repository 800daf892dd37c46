/*
 * Draws the small marks that lie on a tile's picture. The functions that place a mark work out its
 * box first, paint only if the canvas has a painter, and return the same box either way, so layout
 * and recording runs agree with the screen. Texts go through the canvas outside the painter check,
 * which is how the calories and prices get recorded; icons and the badge leave no record, and no
 * mark here is a control.
 */
#include "widgets/common/productTiles/tileParts.h"

#include "components/widgets/decodedImageCache.h"
#include "components/widgets/preparedText.h"
#include "components/widgets/svgIcon.h"
#include "core/fonts.h"
#include "core/myTextFormats.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace tileParts {

namespace {

// The calories' red, deep enough for 10-pixel text on the label's light box.
const QColor caloriesRed = QColor(0xD1, 0x06, 0x06);

// A shipped SVG drawn at one size, rendered once per size.
QPixmap tileAssetPixmap(const QString &path, double size)
{
    // Kept until the process ends and never trimmed, which suits a few fixed sizes; a size that
    // changes continuously would add a pixmap for each value. Nothing locks it, so calls must stay
    // on one thread.
    static QHash<QString, QPixmap> rendered;
    const QString key = path + QLatin1Char('|') + QString::number(size);
    auto found = rendered.constFind(key);
    if (found != rendered.constEnd()) {
        return *found;
    }
    // Rounded up so that a fractional size is not cut off: 12.5 gets 13 pixels, with the drawing
    // still 12.5 wide. A new pixmap's content is undefined, so it is cleared before the SVG is
    // drawn over it.
    QPixmap pixmap(QSize(qCeil(size), qCeil(size)));
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(SvgIcon::readAsset(path));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // Painting ends before the pixmap is copied into the cache, so the copy can share the finished
    // pixels.
    painter.end();
    rendered.insert(key, pixmap);
    return pixmap;
}

}  // namespace

QColor discountRed()
{
    // The alpha comes to 222, from 221.85.
    return QColor(0xD1, 0x06, 0x06, qRound(0.87 * 255));
}

QColor productButtonBackground()
{
    return QColor(0, 0, 0, qRound(0.12 * 255));
}

int ingredientIconHeight(const ProductIngred &ingred)
{
    // A missing size falls through to the smallest height, and the comparison is case-sensitive.
    const QString size = ingred.size.value_or(QString());
    if (size == QLatin1String("l")) {
        return 22;
    }
    return size == QLatin1String("m") ? 18 : 14;
}

QColor ingredientTint(const ProductIngred &ingred)
{
    if (ingred.name == QLatin1String("chili.svg")) {
        return Qt::red;
    }
    if (ingred.name == QLatin1String("chili1.svg") || ingred.name == QLatin1String("chili2.svg")) {
        return {};
    }
    return tileInk;
}

// With `alignRight` the origin is the first box's top-right corner. For origin x 200 and an icon
// 22 high, the side is 28 and the box covers 172 to 200; the next one ends at 170, after the gap
// of 2. In a column the boxes then share that right edge.
QRectF ingredientIcons(TileCanvas &canvas, const QPointF &origin,
                       const QList<ProductIngred> &ingreds, Qt::Orientation direction,
                       bool alignRight)
{
    constexpr double pad = 3;
    constexpr double gap = 2;
    // An empty list returns this zero-sized rectangle at the origin. Otherwise the first union
    // replaces it, because QRectF ignores a null operand.
    QRectF taken(origin, QSizeF(0, 0));
    QPointF at = origin;
    for (const ProductIngred &ingred : ingreds) {
        const int height = ingredientIconHeight(ingred);
        const double side = height + 2 * pad;
        const QRectF box(alignRight ? QPointF(at.x() - side, at.y()) : at, QSizeF(side, side));
        if (QPainter *painter = canvas.painter()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(255, 255, 255, 150));
            painter->drawRoundedRect(box, 4, 4);
            const QPixmap icon = DecodedImageCache::instance().pixmap(
                QUrl(ingred.url), QSize(height, height),
                {.fit = DecodedImageCache::Fit::contain, .tint = ingredientTint(ingred)});
            // An icon that is not there yet leaves just its translucent box, so the places of the
            // others do not shift when it arrives.
            if (!icon.isNull()) {
                painter->drawPixmap(box.topLeft() + QPointF(pad, pad), icon);
            }
        }
        taken = taken.united(box);
        if (direction == Qt::Vertical) {
            at.ry() += side + gap;
        } else {
            at.rx() += alignRight ? -(side + gap) : side + gap;
        }
    }
    return taken;
}

QColor caloriesBackground()
{
    return QColor(255, 255, 255, 230);
}

QRectF caloriesWidget(TileCanvas &canvas, const QPointF &anchor, int calories, double margin,
                      const QColor &background, bool anchorRight)
{
    if (calories == 0) {
        return {};
    }
    const QString number = ExtendedDouble::toMoney(calories);
    const QFont font = appFont(10, QFont::Bold);
    // Icon 12, gap 3, the number, and a margin at both sides: a number 20 wide with margin 4 makes
    // 43.
    const double width = 12 + 3 + TileCanvas::textWidth(number, font) + 2 * margin;
    const double height = qMax(12.0, preparedLineHeight(font)) + 2 * margin;
    const QRectF box(anchorRight ? QPointF(anchor.x() - width, anchor.y()) : anchor,
                     QSizeF(width, height));
    if (QPainter *painter = canvas.painter()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(background);
        painter->drawRoundedRect(box, 6, 6);
        painter->drawPixmap(QPointF(box.left() + margin, box.center().y() - 6),
                            tileAssetPixmap(QStringLiteral("assets/icons/vector4.svg"), 12));
    }
    // The text box runs on to the label's right edge, so the number has the right margin as slack
    // before it would be elided. In the 43-wide example it starts at 19 and is 24 wide for a
    // number of 20.
    canvas.text(QRectF(box.left() + margin + 15, box.top(), width - 15 - margin, height), number,
                {.font = font, .color = caloriesRed, .align = Qt::AlignLeft | Qt::AlignVCenter});
    return box;
}

QRectF bestSellerBadge(TileCanvas &canvas, const QPointF &origin, double size)
{
    const QRectF box(origin, QSizeF(size, size));
    if (QPainter *painter = canvas.painter()) {
        painter->drawPixmap(origin, tileAssetPixmap(QStringLiteral("assets/icons/bestseller.svg"), size));
    }
    return box;
}

QRectF priceExpanded(TileCanvas &canvas, const QPointF &anchor, double price, const QColor &color,
                     double fontSize, bool strike, bool anchorRight)
{
    const QString text = ExtendedDouble::toExpand1K(price);
    const QFont font = appFont(fontSize, QFont::Bold);
    // Leaves 6 at each side of the centred price and, in the height, 2 above and below. A struck
    // price is also recorded among the canvas's struck texts.
    const double width = TileCanvas::textWidth(text, font) + 12;
    const double height = preparedLineHeight(font) + 4;
    const QRectF box(anchorRight ? QPointF(anchor.x() - width, anchor.y()) : anchor,
                     QSizeF(width, height));
    if (QPainter *painter = canvas.painter()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 255, qRound(0.64 * 255)));
        painter->drawRoundedRect(box, 6, 6);
    }
    canvas.text(box, text,
                {.font = font, .color = color, .align = Qt::AlignCenter, .strike = strike});
    return box;
}

}  // namespace tileParts
