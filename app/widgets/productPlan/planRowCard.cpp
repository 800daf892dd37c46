/*
 * Paints one plan row as a rounded card: an optional picture on the left, the remaining amount on
 * the right, and three elided lines between them. The order matters, since the picture sets where
 * the text starts and the measured amount sets where it ends. Nothing is kept between calls; the
 * values come from the index's roles.
 */
#include "widgets/productPlan/planRowCard.h"

#include "components/lists/planRowsModel.h"
#include "core/fonts.h"
#include "core/theme.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal planCardRadius = 8;
constexpr qreal planCardPadding = 16;
constexpr qreal planPictureSide = 56;
constexpr qreal planLineHeight = 22;

// Measures with the painter's current font, so the caller sets the font first.
void drawPlanElided(QPainter &painter, const QRectF &box, const QString &text)
{
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, int(box.width())));
}

}  // namespace

PlanRowCard::PlanRowCard(QObject *parent) : CardDelegate(QSize(1, rowHeight + gap), parent)
{
}

void PlanRowCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    const ColorScheme &colors = Theme::colors();
    // The row's height includes the gap, which is cut off at the bottom to keep cards apart.
    const QRectF box = card.adjusted(0, 0, 0, -gap);
    // The fill has no outline; a pen must be set again before text is drawn.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.onBackground);
    painter.drawRoundedRect(box, planCardRadius, planCardRadius);

    // Without a picture the text starts 16 from the edge; with one it starts at 16 + 56 + 16 = 88.
    qreal left = box.left() + planCardPadding;
    const QString image = index.data(PlanRowsModel::ImageUrlRole).toString();
    if (!image.isEmpty()) {
        const QRectF picture(left, box.center().y() - planPictureSide / 2, planPictureSide, planPictureSide);
        paintPicture(painter, picture, image, planCardRadius);
        left = picture.right() + 16;
    }

    const QString remaining = index.data(PlanRowsModel::RemainingTextRole).toString();
    painter.setFont(appFont(16, QFont::DemiBold));
    // The 2 is slack over the measured width. The cap of a third, 120 on a 360-wide card, keeps
    // room for the lines.
    const qreal remainingWidth =
        std::min<qreal>(painter.fontMetrics().horizontalAdvance(remaining) + 2, box.width() / 3);
    const QRectF end(box.right() - planCardPadding - remainingWidth, box.top(), remainingWidth, box.height());
    painter.setPen(index.data(PlanRowsModel::RemainingColorRole).value<QColor>());
    painter.drawText(end, Qt::AlignRight | Qt::AlignVCenter, remaining);

    // Held at 0 or more, so a narrow card does not give a negative width.
    const qreal width = std::max<qreal>(0, end.left() - 8 - left);
    // Three lines of 22 make 66, so the first starts 33 above the middle and the block is centred.
    qreal top = box.center().y() - 3 * planLineHeight / 2;
    painter.setFont(appFont(16, QFont::Medium));
    painter.setPen(colors.outline);
    drawPlanElided(painter, QRectF(left, top, width, planLineHeight), index.data().toString());
    top += planLineHeight;
    painter.setFont(appFont(14));
    drawPlanElided(painter, QRectF(left, top, width, planLineHeight),
                   index.data(PlanRowsModel::SaleTextRole).toString());
    top += planLineHeight;
    painter.setPen(colors.outlineVariant);
    drawPlanElided(painter, QRectF(left, top, width, planLineHeight),
                   index.data(PlanRowsModel::SoldTextRole).toString());
}
