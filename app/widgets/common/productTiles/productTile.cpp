/*
 * Paints a product tile and answers questions about it through one drawing routine. paint(),
 * hitTest() and describe() give a fresh TileCanvas to the subclass's draw(): with a painter the
 * canvas draws as well as records, without one it only records. The recorded controls and texts
 * are then the answer, so whatever draw() places has to depend on the rect and the state, not on
 * whether a painter is there. The layer helpers are for draw() to call, with card() first, since
 * its white fill and picture would cover what was painted before.
 */
#include "widgets/common/productTiles/productTile.h"

#include "components/icons/icons.h"
#include "components/painting/roundedFill.h"
#include "components/widgets/decodedImageCache.h"
#include "components/widgets/preparedText.h"
#include "core/fonts.h"
#include "widgets/common/productTiles/tileParts.h"

#include <QPainter>

#include <utility>

double TileCanvas::text(const QRectF &box, const QString &text, const TextLook &look)
{
    // Such a text takes no height and leaves no record, so a caller that stacks texts by the
    // returned heights gets no gap for it.
    if (text.isEmpty() || box.width() <= 0) {
        return 0;
    }
    m_texts.append(text);
    if (look.strike) {
        m_struck.append(text);
    }
    const PreparedText laid = preparedText(text, look.font, box.width(), look.maxLines);
    const double height = laid.lines.size() * laid.lineHeight;
    double top = box.top();
    if (look.align & Qt::AlignBottom) {
        top = box.bottom() - height;
    } else if (look.align & Qt::AlignVCenter) {
        top = box.center().y() - height / 2;
    }
    const auto lineLeft = [&](int i) {
        if (look.align & Qt::AlignRight) {
            return box.right() - laid.widths.at(i);
        }
        if (look.align & Qt::AlignHCenter) {
            return box.center().x() - laid.widths.at(i) / 2;
        }
        return box.left();
    };
    QRectF drawnBox;
    for (int i = 0; i < laid.lines.size(); ++i) {
        drawnBox |= QRectF(lineLeft(i), top + i * laid.lineHeight, laid.widths.at(i), laid.lineHeight);
    }
    m_drawn.append({text, drawnBox, look.font});
    if (!m_painter) {
        return height;
    }
    m_painter->setFont(look.font);
    m_painter->setPen(look.color);
    for (int i = 0; i < laid.lines.size(); ++i) {
        const double left = lineLeft(i);
        m_painter->drawStaticText(QPointF(left, top), laid.lines.at(i));
        if (look.strike) {
            // The strike crosses the middle of its line at a tenth of the font's pixel size, but
            // at least 1 thick: 2.4 for a 24-pixel font, 1 for an 8-pixel one. Restoring the
            // painter brings back the plain pen for the next line.
            const double y = top + laid.lineHeight / 2;
            m_painter->save();
            m_painter->setPen(QPen(look.color, qMax(1.0, look.font.pixelSize() / 10.0)));
            m_painter->drawLine(QPointF(left, y), QPointF(left + laid.widths.at(i), y));
            m_painter->restore();
        }
        top += laid.lineHeight;
    }
    return height;
}

double TileCanvas::textWidth(const QString &text, const QFont &font)
{
    // Prices are measured at every paint of their tile; shaping them once is enough.
    return preparedWidth(text, font);
}

// A QRect made from two points includes both, hence the minus 1 on the right and bottom. A box
// from 10.4 to 20.6 covers pixels 10 to 20, and a neighbour starting at 20.6 begins at pixel 21.
PaintedText TileCanvas::Drawn::painted(const QPointF &origin) const
{
    const QRectF r = box.translated(origin);
    return {text, QRect(QPoint(qRound(r.left()), qRound(r.top())), QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1)),
            font};
}

// The control is recorded with its square box before the painter check, so hitTest() finds it
// without painting, and a tap in a corner outside the visible circle still counts.
void TileCanvas::roundButton(const QRectF &box, TileControl control, QChar icon, double iconSize,
                             const QColor &background)
{
    m_controls.append({control, box});
    if (m_painter) {
        fillEllipse(*m_painter, box, background);
        Icons::paint(*m_painter, box, icon, iconSize, Qt::white);
    }
}

void TileCanvas::iconControl(const QRectF &box, TileControl control, QChar icon, double iconSize,
                             const QColor &color)
{
    m_controls.append({control, box});
    if (m_painter) {
        Icons::paint(*m_painter, box, icon, iconSize, color);
    }
}

// A picture adds nothing to the records, so a run without a painter can leave at once and asks the
// cache for no picture.
void TileCanvas::image(const QRectF &box, const QString &url, double radius, bool shadeFromLeft)
{
    if (!m_painter || box.isEmpty()) {
        return;
    }
    const QPixmap picture = DecodedImageCache::instance().pixmap(
        QUrl(url), box.size().toSize(),
        {.radius = radius, .shade = shadeFromLeft ? ImageShade::fromLeft : ImageShade::fromBottom});
    if (!picture.isNull()) {
        m_painter->drawPixmap(box.topLeft(), picture);
        return;
    }
    // Until the picture is decoded (or when it failed): a light box with an image glyph.
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(QColor(0xEE, 0xF1, 0xF4));
    m_painter->drawRoundedRect(box, radius, radius);
    // The glyph is a third of the box's height, capped at 48: 30 in a box 90 high, 48 in one 240
    // high.
    Icons::paint(*m_painter, box, Icons::image, qMin(box.height() / 3, 48.0), QColor(0xC5, 0xCC, 0xD3));
}

ProductTile::ProductTile(const TileStyle &style) : m_style(style) {}

void ProductTile::paint(QPainter &painter, const QRectF &rect, const TileState &state) const
{
    TileCanvas canvas(&painter);
    draw(canvas, rect, state);
}

// Repeats the drawing without a painter, so the rect and state must be those last painted, or the
// answer is for controls the user does not see. The part of a control that reaches outside the
// rect cannot be hit, because the rect is tested first.
TileControl ProductTile::hitTest(const QPointF &pos, const QRectF &rect, const TileState &state) const
{
    if (!rect.contains(pos)) {
        return TileControl::none;
    }
    TileCanvas canvas(nullptr);
    draw(canvas, rect, state);
    const QList<TileCanvas::Control> &controls = canvas.controls();
    // Drawn last lies on top.
    for (auto it = controls.crbegin(); it != controls.crend(); ++it) {
        if (it->box.contains(pos)) {
            return it->control;
        }
    }
    return TileControl::tile;
}

ProductTile::Shown ProductTile::describe(const QRectF &rect, const TileState &state) const
{
    TileCanvas canvas(nullptr);
    draw(canvas, rect, state);
    // The two empty lists are filled together in the loop below, so one index finds a control and
    // its box.
    Shown shown{canvas.texts(), canvas.struck(), {}, {}, canvas.drawn()};
    for (const TileCanvas::Control &control : canvas.controls()) {
        shown.controls.append(control.control);
        shown.controlBoxes.append(control.box);
    }
    return shown;
}

QRectF ProductTile::sourceRect(const QRectF &rect, const Product &product) const
{
    return product.isNoImage() ? QRectF() : imageArea(rect);
}

bool ProductTile::isDiscounted(const Product &product)
{
    return product.price != product.discountedPrice;
}

// With price 10000 and discounted price 8000 this gives 10000. With both at 10000 and a price with
// default options of 12000 it gives 12000.
double ProductTile::listedPrice(const Product &product)
{
    return isDiscounted(product) ? product.price : product.priceWithDefaults;
}

void ProductTile::card(TileCanvas &canvas, const QRectF &rect, const QRectF &imageBox,
                       const Product &product, bool shadeFromLeft) const
{
    QPainter *painter = canvas.painter();
    if (!painter) {
        return;
    }
    const bool pictured = !product.isNoImage() && !imageBox.isEmpty();
    // The picture (or its placeholder) is opaque inside its rounded box: the white card is
    // filled only where the picture does not cover it, which keeps scrolling cheap.
    QRectF white = rect;
    // In a tile 200 × 300 with radius 8 and a picture 200 × 200 on top, the white starts at 184.
    // Its own rounded top corners stay hidden behind the picture, while the picture's rounded
    // bottom corners show white behind them. A narrower or lower picture keeps the full card.
    if (pictured && imageBox.top() == rect.top() && imageBox.width() == rect.width()) {
        white.setTop(qMax(rect.top(), imageBox.bottom() - 2 * m_style.radius));
    }
    // A picture over the whole tile leaves a white strip just two radii high, all of it behind the
    // picture, so it is not painted.
    if (!pictured || white.height() > 2 * m_style.radius) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawRoundedRect(white, m_style.radius, m_style.radius);
    }
    if (pictured) {
        canvas.image(imageBox, product.imageUrl.value_or(QString()), m_style.radius, shadeFromLeft);
    }
}

// Works only in the fill style, and minusTrashRow() only in the other, so a tile may call both and
// get at most one of them.
void ProductTile::quantityLayer(TileCanvas &canvas, const QRectF &rect, const TileState &state,
                                double digitSize) const
{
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
    // The 40-wide corner box keeps 4 from the top and right edges: in a tile ending at 200 it runs
    // from 156 to 196.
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
    // With one unit only the trash is offered, so the minus button never takes the last one. In a
    // row 100 × 40 the minus covers 0 to 40 and the trash 60 to 100.
    if (state.qty >= 2) {
        canvas.roundButton(QRectF(row.left(), row.top(), side, side), TileControl::minus,
                           Icons::minus, iconSize, background);
    }
    canvas.roundButton(QRectF(row.right() - side, row.top(), side, side), TileControl::trash,
                       Icons::trash, iconSize, background);
}
