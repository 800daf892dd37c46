/*
 * Paints one line of a sale as a rounded tile, reading all it shows from the model's roles. The
 * layers go from back to front: picture or plain ground, dark veils, the add sign or quantity with
 * texts, price badge, status strip and the selection mark. A placeholder tile has only a dashed
 * frame and the body. The order matters, since each layer covers what lies beneath it.
 */
#include "widgets/manager/sales/memberSaleDetailItem.h"

#include "components/icons/icons.h"
#include "components/lists/saleLinesModel.h"
#include "core/fonts.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal lineTileRadius = 8;
constexpr qreal lineStripHeight = 34;

QColor lineWithAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QColor lineStripColor(int status)
{
    const ColorScheme &colors = Theme::colors();
    // A number that is no known status is treated as `none` and so gets the primary colour, like
    // the statuses not listed.
    switch (enumFromIndex<OrderStatus>(status).value_or(OrderStatus::none)) {
    case OrderStatus::pending: return lineWithAlpha(colors.primary, 0.64);
    case OrderStatus::under_payment: return kitColors::destructive;
    case OrderStatus::ready: return kitColors::accent;
    default: return colors.primary;
    }
}

// The text in `box`, wrapped to at most `lines` lines, the last one elided.
void drawLineTexts(QPainter &painter, const QRectF &box, const QString &text, int lines)
{
    const QFontMetricsF metrics(painter.font());
    // As many whole lines as the height holds, but at least one: a box 40 high with a spacing of
    // 12 holds 3, even if 5 were asked for.
    const int fit = std::max(1, std::min(lines, int(box.height() / metrics.lineSpacing())));
    QStringList shown;
    QString rest = text;
    for (int i = 0; i < fit && !rest.isEmpty(); ++i) {
        if (i == fit - 1) {
            shown.append(metrics.elidedText(rest, Qt::ElideRight, box.width()));
            break;
        }
        int cut = int(rest.size());
        // Shortens the line from its end, word by word, until it fits: "Grilled chicken wings" is
        // tried at 21 characters, then 15, then 7. With no space left to break at, it drops one
        // character at a time.
        while (cut > 0 && metrics.horizontalAdvance(rest.left(cut)) > box.width()) {
            const int space = int(rest.lastIndexOf(u' ', cut - 1));
            cut = space > 0 ? space : cut - 1;
        }
        // In a box narrower than one character the cut would reach 0 and give an empty line, so
        // one character is taken regardless.
        cut = std::max(cut, 1);
        shown.append(rest.left(cut).trimmed());
        rest = rest.mid(cut).trimmed();
    }
    // No word wrap is asked for here, so the lines stay exactly as cut above.
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, shown.join(u'\n'));
}

}  // namespace

MemberSaleDetailItem::MemberSaleDetailItem(QObject *parent) : CardDelegate(QSize(140, 196), parent)
{
}

// A line chosen for a return: veiled and framed in the accent, a check at the top right.
void MemberSaleDetailItem::paintSelectedMark(QPainter &painter, const QRectF &tile)
{
    QColor veil = kitColors::accent;
    // 77 of 255 is about 30 per cent, which leaves the tile readable under the mark.
    veil.setAlpha(77);
    painter.setPen(QPen(kitColors::accent, 2));
    painter.setBrush(veil);
    // The pen is 2 wide and centred on its path, so an inset of 1 keeps the whole frame inside the
    // tile.
    painter.drawRoundedRect(tile.adjusted(1, 1, -1, -1), 8, 8);
    // The circle ends 6 short of the right edge (30 less its 24). The inset of 3 below leaves 18,
    // the tick's own size.
    const QRectF circle(tile.right() - 30, tile.top() + 6, 24, 24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(circle);
    Icons::paint(painter, circle.adjusted(3, 3, -3, -3), Icons::tick, 18, kitColors::accent);
}

void MemberSaleDetailItem::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    // Half the gap is left on every side, so two neighbouring tiles stand one full gap apart.
    const QRectF tile = card.adjusted(gap / 2.0, gap / 2.0, -gap / 2.0, -gap / 2.0);
    const bool placeholder = index.data(SaleLinesModel::PlaceholderRole).toBool();
    QPainterPath shape;
    shape.addRoundedRect(tile, lineTileRadius, lineTileRadius);
    // The clip rounds the corners of the veils and the strip, which are filled as plain
    // rectangles. Intersecting keeps any clip the painter already had.
    painter.setClipPath(shape, Qt::IntersectClip);
    const QColor primary = Theme::colors().primary;
    if (placeholder) {
        painter.setPen(QPen(lineWithAlpha(primary, 0.4), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // The half pixel inset keeps the line, 1 wide, inside the clip; on the edge itself its
        // outer half would be cut off.
        painter.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), lineTileRadius, lineTileRadius);
    } else {
        const QString url = index.data(SaleLinesModel::ImageRole).toString();
        if (url.isEmpty()) {
            painter.fillRect(tile, Theme::colors().surfaceVariant);
        } else {
            paintPicture(painter, tile, url, lineTileRadius);
        }
        // Two veils add up so that white text stays readable on any picture: the flat one darkens
        // by about 45 per cent (115 of 255), and with the gradient the bottom edge reaches about
        // 70.
        QLinearGradient rise(tile.bottomLeft(), tile.topLeft());
        rise.setColorAt(0, QColor(0, 0, 0, 115));
        rise.setColorAt(1, Qt::transparent);
        painter.fillRect(tile, rise);
        painter.fillRect(tile, QColor(0, 0, 0, 115));
    }

    // The top inset of 28 clears the badge, which starts at 6 and is 22 high; the bottom one
    // clears the strip with 4 to spare.
    const QRectF body = tile.adjusted(8, 28, -8, -lineStripHeight - 4);
    if (index.data(SaleLinesModel::ShowsAddRole).toBool()) {
        // On the page's own ground the theme's text colour; over a line's veil white.
        const QColor mark = placeholder ? Theme::colors().outline : QColor(Qt::white);
        const QRectF sign(body.left(), body.center().y() - 30, body.width(), 32);
        Icons::paint(painter, sign, Icons::plus, 28, mark);
        painter.setFont(appFont(12, QFont::Bold));
        painter.setPen(mark);
        painter.drawText(QRectF(body.left(), sign.bottom() + 2, body.width(), 20), Qt::AlignCenter,
                         Lang::get(u"add"_s).toUpper());
    } else {
        const bool bright = index.data(SaleLinesModel::QtyBrightRole).toBool();
        painter.setFont(appFont(32, QFont::Black));
        painter.setPen(bright ? QColor(Qt::white) : QColor(255, 255, 255, 163));
        const QFontMetricsF qtyMetrics(painter.font());
        const QRectF qty(body.left(), body.top(), body.width(), qtyMetrics.height());
        painter.drawText(qty, Qt::AlignCenter, index.data(SaleLinesModel::QtyRole).toString());
        painter.setFont(appFont(9, QFont::Bold));
        painter.setPen(Qt::white);
        const qreal nameLine = QFontMetricsF(painter.font()).lineSpacing();
        // Room for two lines is kept even if the name takes one, so the summary starts at the same
        // height on each tile. The summary gets what remains of the body, which may hold fewer
        // than its five lines.
        const QRectF name(body.left(), qty.bottom(), body.width(), nameLine * 2);
        drawLineTexts(painter, name, index.data().toString(), 2);
        const QString summary = index.data(SaleLinesModel::SummaryRole).toString();
        if (!summary.isEmpty()) {
            painter.setFont(appFont(9));
            painter.setPen(QColor(255, 255, 255, 230));
            drawLineTexts(painter, QRectF(body.left(), name.bottom() + 2, body.width(), body.bottom() - name.bottom() - 2),
                      summary, 5);
        }
    }
    if (placeholder) {
        return;
    }
    // The price badge at the top left.
    painter.setFont(appFont(14, QFont::Bold));
    const QString badge = index.data(SaleLinesModel::BadgeRole).toString();
    // The width is measured with the bold font set just above, so that call must come first. The
    // extra 12 leaves 6 on each side of the price.
    const QRectF badgeBox(tile.left() + 6, tile.top() + 6, QFontMetricsF(painter.font()).horizontalAdvance(badge) + 12,
                          22);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(badgeBox, 4, 4);
    painter.setPen(primary);
    painter.drawText(badgeBox, Qt::AlignCenter, badge);
    // The status strip along the bottom.
    const QRectF strip(tile.left(), tile.bottom() - lineStripHeight, tile.width(), lineStripHeight);
    painter.fillRect(strip, lineStripColor(index.data(SaleLinesModel::StatusRole).toInt()));
    painter.setFont(appFont(12));
    painter.setPen(Qt::white);
    painter.drawText(strip.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     index.data(SaleLinesModel::StatusNameRole).toString());
    // Drawn last so that the veil covers the badge and strip too. Placeholders have returned by
    // now and are never marked.
    if (index.data(SaleLinesModel::SelectedRole).toBool()) {
        paintSelectedMark(painter, tile);
    }
}
