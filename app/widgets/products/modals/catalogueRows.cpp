/*
 * Names the model's roles, words the row titles and paints the cards. The painting works inwards
 * from both edges: an optional icon moves the left bound, the selection mark fixes the right one,
 * and the title gets what lies between. The row number is read from the index at paint time, so a
 * moved card shows its new number once it is painted again.
 */
#include "widgets/products/modals/catalogueRows.h"

#include "core/theme.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal cardRadius = 8;
constexpr qreal iconBox = 32;
constexpr qreal markSize = 24;
constexpr qreal sidePadding = 16;
// Cards are drawn with a gap under each, so the list reads as separate rows.
constexpr qreal cardGap = 8;

// In a 24 box the ring is 20 wide, drawn with a pen of 2, and a selected row adds a centred dot 10
// wide.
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

// Rows count from 0 and the shown numbers from 1, so row 0 named Tea reads "1. Tea".
QString catalogueRows::title(int row, const QString &name)
{
    return QString::number(row + 1) + u". "_s + name;
}

CatalogueCard::CatalogueCard(QSize size, QObject *parent) : CardDelegate(size, parent) {}

void CatalogueCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    const ColorScheme &colors = Theme::colors();
    const QRectF body = card.adjusted(0, 0, 0, -cardGap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.onBackground);
    painter.drawRoundedRect(body, cardRadius, cardRadius);

    qreal left = body.left() + sidePadding;
    const QString icon = index.data(catalogueRows::IconRole).toString();
    if (!icon.isEmpty()) {
        const QRectF box(left, body.center().y() - iconBox / 2, iconBox, iconBox);
        paintPicture(painter, box, icon, 0);
        left = box.right() + sidePadding;
    }
    const QRectF mark(body.right() - sidePadding - markSize, body.center().y() - markSize / 2,
                      markSize, markSize);
    paintMark(painter, mark, index.data(catalogueRows::SelectedRole).toBool());

    painter.setPen(colors.outline);
    // With a body from 0 to 400 the mark starts at 360: the title runs from 16 to 344 without an
    // icon, and from 64 to 344 with one.
    const QRectF text(left, body.top(), mark.left() - sidePadding - left, body.height());
    const QString title = painter.fontMetrics().elidedText(catalogueRows::title(index.row(), index.data().toString()),
                                                           Qt::ElideRight,
                                                           int(text.width()));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, title);
}
