/*
 * Paints one row of the catalogue's sheets from the roles of its model index, and supplies the
 * role names and the numbered title. paintCard works inwards from both edges: the picture on the
 * left and the mark on the right are placed first, and the name is cut to what remains between
 * them. The mark painters leave their own pen and brush set, so each later step sets what it
 * needs.
 */
#include "widgets/common/catalogue/catalogueRows.h"

#include "core/theme.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal cardRadius = 8;
constexpr qreal markSize = 24;
constexpr qreal sidePadding = 16;
// Cards are drawn with a gap under each, so the list reads as separate rows.
constexpr qreal cardGap = 8;

// In a box of 24 the ring's path is 20 across and the dot 10, both centred.
void paintMark(QPainter &painter, const QRectF &box, bool selected)
{
    const ColorScheme &colors = Theme::colors();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(selected ? colors.secondary : colors.outline, 2));
    painter.drawEllipse(box.adjusted(2, 2, -2, -2));
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.secondary);
        painter.drawEllipse(box.adjusted(7, 7, -7, -7));
    }
}

}  // namespace

QHash<int, QByteArray> catalogueRows::roleNames()
{
    return {{Qt::DisplayRole, "title"},
            {NameRole, "name"},
            {IconRole, "icon"},
            {SelectedRole, "selected"}};
}

// A box of 24 gives a square of 18. The tick's points are shares of that side, so it scales with
// the box: its lowest point is at 0.42 * 18 = 7.56 across and 0.72 * 18 = 12.96 down.
void catalogueRows::paintCheckBox(QPainter &painter, const QRectF &box, bool checked)
{
    const ColorScheme &colors = Theme::colors();
    const QRectF square = box.adjusted(3, 3, -3, -3);
    if (!checked) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colors.outline, 2));
        painter.drawRoundedRect(square, 2, 2);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.secondary);
    painter.drawRoundedRect(square, 2, 2);
    QPen tick(colors.onSecondary, 2);
    tick.setCapStyle(Qt::RoundCap);
    tick.setJoinStyle(Qt::RoundJoin);
    painter.setPen(tick);
    const QPointF origin = square.topLeft();
    const qreal side = square.width();
    const QPointF points[] = {origin + QPointF(side * 0.22, side * 0.52), origin + QPointF(side * 0.42, side * 0.72),
                              origin + QPointF(side * 0.8, side * 0.3)};
    painter.drawPolyline(points, 3);
}

QString catalogueRows::title(int row, const QString &name)
{
    // Rows count from 0 and titles from 1: row 0 reads "1. name".
    return QString::number(row + 1) + u". "_s + name;
}

CatalogueCard::CatalogueCard(QSize size, CatalogueCardLook look, QObject *parent)
    : CardDelegate(size, parent), m_look(look)
{
}

void CatalogueCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    const ColorScheme &colors = Theme::colors();
    // The gap is taken from the card's own height: a card 64 high shows a body of 56.
    const QRectF body = card.adjusted(0, 0, 0, -cardGap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.onBackground);
    painter.drawRoundedRect(body, cardRadius, cardRadius);

    qreal left = body.left() + sidePadding;
    const QString icon = index.data(catalogueRows::IconRole).toString();
    // With `pictureBox` set, a row without a picture still gives up the room, so that the names of
    // all rows start at the same place. Otherwise its name moves left.
    if (!icon.isEmpty() || m_look.pictureBox) {
        const QRectF box(left, body.center().y() - m_look.picture / 2, m_look.picture, m_look.picture);
        paintPicture(painter, box, icon, 0);
        left = box.right() + sidePadding;
    }
    const QRectF mark(body.right() - sidePadding - markSize, body.center().y() - markSize / 2,
                      markSize, markSize);
    const bool selected = index.data(catalogueRows::SelectedRole).toBool();
    m_look.checkBox ? catalogueRows::paintCheckBox(painter, mark, selected) : paintMark(painter, mark, selected);

    // Must follow the mark: a selected radio mark leaves no pen, and the text would not be drawn.
    painter.setPen(colors.outline);
    // In a card 300 wide with a 32 picture the name starts at 64, the mark at 260, and the text
    // gets 260 - 16 - 64 = 180.
    const QRectF text(left, body.top(), mark.left() - sidePadding - left, body.height());
    const QString name = index.data(catalogueRows::NameRole).toString();
    const QString title = painter.fontMetrics().elidedText(m_look.numbered ? catalogueRows::title(index.row(), name) : name,
                                                           Qt::ElideRight, int(text.width()));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, title);
}
