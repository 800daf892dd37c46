/*
 * Draws tiles and answers questions about them through one and the same draw call. TileCanvas
 * carries out the drawing when it has a painter, and with or without one it records the texts and
 * controls it is given. paint passes a real painter; hitTest and describe run draw with none and
 * read the records, so taps and descriptions follow the layout that is painted. A draw override
 * must therefore register its controls and texts whether or not there is a painter.
 */
#include "widgets/menu/products/productTile.h"

#include "components/icons/icons.h"
#include "components/widgets/decodedImageCache.h"
#include "core/fonts.h"
#include "widgets/menu/products/tileParts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <utility>

// Returns the height of the lines laid out, not of the box, so a caller can stack the next text
// below. The result is the same without a painter, which keeps the measuring runs in step with the
// painted one.
double TileCanvas::text(const QRectF &box, const QString &text, const TextLook &look)
{
    if (text.isEmpty() || box.width() <= 0) {
        return 0;
    }
    // The full text is recorded, even when the lines below end in an ellipsis.
    m_texts.append(text);
    if (look.strike) {
        m_struck.append(text);
    }
    const QFontMetricsF metrics(look.font);
    QStringList lines;
    if (look.maxLines <= 1) {
        lines.append(metrics.elidedText(text, Qt::ElideRight, box.width()));
    } else {
        QTextLayout layout(text, look.font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            // The last line allowed takes the whole rest of the text and elides it. With a maximum
            // of 2, the first line is wrapped and the second gets everything after it.
            if (lines.size() == look.maxLines - 1) {
                lines.append(metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight,
                                                box.width()));
                break;
            }
            // The space a line was broken at would otherwise shift centred and right-aligned
            // lines.
            lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    const double height = lines.size() * metrics.height();
    if (m_painter) {
        QFont font = look.font;
        font.setStrikeOut(look.strike);
        m_painter->setFont(font);
        m_painter->setPen(look.color);
        double top = box.top();
        // Bottom wins over centre, and neither means the top. Lines taller than the box in total
        // run past its edge: bottom-aligned ones upwards, centred ones both ways.
        if (look.align & Qt::AlignBottom) {
            top = box.bottom() - height;
        } else if (look.align & Qt::AlignVCenter) {
            top = box.center().y() - height / 2;
        }
        const Qt::Alignment horizontal = look.align & Qt::AlignHorizontal_Mask;
        for (const QString &line : std::as_const(lines)) {
            m_painter->drawText(QRectF(box.left(), top, box.width(), metrics.height()),
                                int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), line);
            top += metrics.height();
        }
    }
    return height;
}

double TileCanvas::textWidth(const QString &text, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

void TileCanvas::roundButton(const QRectF &box, TileControl control, QChar icon, double iconSize,
                             const QColor &background)
{
    // Recorded before the painter is looked at, since hitTest runs without one. The whole square
    // takes the tap, including the corners outside the circle.
    m_controls.append({control, box});
    if (m_painter) {
        m_painter->setPen(Qt::NoPen);
        m_painter->setBrush(background);
        m_painter->drawEllipse(box);
        Icons::paint(*m_painter, box, icon, iconSize, Qt::white);
    }
}

void TileCanvas::iconControl(const QRectF &box, TileControl control, QChar icon, double iconSize,
                             const QColor &color)
{
    // The box is the tap area and may be larger than the icon, as with the 28-pixel trash in a
    // 40-pixel box.
    m_controls.append({control, box});
    if (m_painter) {
        Icons::paint(*m_painter, box, icon, iconSize, color);
    }
}

void TileCanvas::image(const QRectF &box, const QString &url, double radius)
{
    if (!m_painter || box.isEmpty()) {
        return;
    }
    const QPixmap picture =
        DecodedImageCache::instance().pixmap(QUrl(url), box.size().toSize());
    QPainterPath clip;
    clip.addRoundedRect(box, radius, radius);
    m_painter->save();
    // Intersecting keeps a clip the caller has already set; replacing it would let the picture out
    // of that area.
    m_painter->setClipPath(clip, Qt::IntersectClip);
    if (picture.isNull()) {
        // Until the picture is decoded (or when it failed): a light box with an image glyph.
        m_painter->fillRect(box, QColor(0xEE, 0xF1, 0xF4));
        // The glyph is a third of the box's height, up to 48: a box 90 high gets 30, one 200 high
        // gets 48.
        Icons::paint(*m_painter, box, Icons::image, qMin(box.height() / 3, 48.0),
                     QColor(0xC5, 0xCC, 0xD3));
    } else {
        m_painter->drawPixmap(box.topLeft(), picture);
    }
    m_painter->restore();
}

ProductTile::ProductTile(Product product, const TileStyle &style)
    : m_product(std::move(product)), m_style(style)
{
}

void ProductTile::paint(QPainter &painter, const QRectF &rect, const TileState &state) const
{
    TileCanvas canvas(&painter);
    draw(canvas, rect, state);
}

TileControl ProductTile::hitTest(const QPointF &pos, const QRectF &rect, const TileState &state) const
{
    if (!rect.contains(pos)) {
        return TileControl::none;
    }
    // The outcome depends on `rect` and `state`, so both must be those the tile was painted with.
    TileCanvas canvas(nullptr);
    draw(canvas, rect, state);
    const QList<TileCanvas::Control> &controls = canvas.controls();
    // Drawn last lies on top.
    for (auto it = controls.crbegin(); it != controls.crend(); ++it) {
        if (it->box.contains(pos)) {
            return it->control;
        }
    }
    // Inside the tile but on none of its controls, the tap belongs to the tile itself.
    return TileControl::tile;
}

ProductTile::Shown ProductTile::describe(const QRectF &rect, const TileState &state) const
{
    TileCanvas canvas(nullptr);
    draw(canvas, rect, state);
    Shown shown{canvas.texts(), canvas.struck(), {}};
    for (const TileCanvas::Control &control : canvas.controls()) {
        shown.controls.append(control.control);
        // controls and controlBoxes are filled together: the same index in both means the same
        // control.
        shown.controlBoxes.append(control.box);
    }
    return shown;
}

QRectF ProductTile::sourceRect(const QRectF &rect) const
{
    // An empty rectangle tells the caller that there is no picture.
    return m_product.isNoImage() ? QRectF() : imageArea(rect);
}

bool ProductTile::isDiscounted(const Product &product)
{
    // A product without a discount has to carry its normal price in both fields; a zero
    // discountedPrice would count as a discount.
    return product.price != product.discountedPrice;
}

void ProductTile::card(TileCanvas &canvas, const QRectF &rect, const QRectF &imageBox) const
{
    QPainter *painter = canvas.painter();
    // The card holds neither texts nor controls, so a measuring run has nothing to record here.
    if (!painter) {
        return;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(rect, m_style.radius, m_style.radius);
    if (m_product.isNoImage() || imageBox.isEmpty()) {
        return;
    }
    canvas.image(imageBox, m_product.imageUrl.value_or(QString()), m_style.radius);
    // The dark gradient rising from the picture's bottom edge keeps white texts readable.
    QLinearGradient shade(imageBox.bottomLeft(), imageBox.center());
    shade.setColorAt(0, QColor(0, 0, 0, 110));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    // The shade is cut to the picture's own radius, or it would show as dark corners outside the
    // rounded picture.
    QPainterPath clip;
    clip.addRoundedRect(imageBox, m_style.radius, m_style.radius);
    painter->fillPath(clip, shade);
}

void ProductTile::quantityLayer(TileCanvas &canvas, const QRectF &rect, const TileState &state,
                                double digitSize) const
{
    // This and minusTrashRow test `fill` in opposite ways, so a tile may call both and at most one
    // of them draws.
    if (!m_style.fill || state.qty < 1) {
        return;
    }
    if (QPainter *painter = canvas.painter()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 0, 0, 115));
        painter->drawRoundedRect(rect, m_style.radius, m_style.radius);
    }
    canvas.text(rect, QString::number(state.qty),
                {.font = appFont(digitSize, QFont::Bold), .color = Qt::white,
                 .align = Qt::AlignCenter});
    const double corner = 40;
    canvas.iconControl(QRectF(rect.right() - corner - 4, rect.top() + 4, corner, corner),
                       TileControl::trash, Icons::trashFilled, 28, Qt::white);
}

void ProductTile::minusTrashRow(TileCanvas &canvas, const QRectF &row, const TileState &state,
                                double iconSize, const QColor &background) const
{
    if (m_style.fill || state.qty < 1) {
        return;
    }
    const double side = row.height();
    // The trash keeps the right end at any count, so it doesn't move when the minus appears at
    // two.
    if (state.qty >= 2) {
        canvas.roundButton(QRectF(row.left(), row.top(), side, side), TileControl::minus,
                           Icons::minus, iconSize, background);
    }
    canvas.roundButton(QRectF(row.right() - side, row.top(), side, side), TileControl::trash,
                       Icons::trash, iconSize, background);
}
