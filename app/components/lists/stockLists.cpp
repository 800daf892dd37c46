/*
 * Keeps stock cards as wide as their list and paints the balance card. StockCardList hands its
 * viewport's width to the delegate at each resize. BalancesModel supplies the name, balance and
 * picture address, which BalanceCard reads back by role as it paints, with the stockPaint helpers
 * choosing the quantity's colour and drawing the icon.
 */
#include "components/lists/stockLists.h"

#include "components/icons/icons.h"
#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "core/theme.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal balanceSide = 16;
constexpr qreal pictureSide = 44;
constexpr qreal quantityWidth = 120;

}  // namespace

StockCardList::StockCardList(CardDelegate *delegate, QWidget *parent) : CardListView(delegate, 0, parent)
{
    // With uniform sizes the view would measure one item and use that for the rest, which breaks
    // delegates whose cards differ in height.
    setUniformItemSizes(false);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

void StockCardList::resizeEvent(QResizeEvent *event)
{
    CardListView::resizeEvent(event);
    // Only the width changes; the delegate's height is kept. The viewport's width is used because
    // the list's own would include the frame and any scroll bar beside the cards.
    cards()->setCardSize(QSize(viewport()->width(), cards()->cardSize().height()));
}

QHash<int, QByteArray> BalancesModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {BalanceRole, "balance"}, {ImageRole, "imageUrl"}};
}

QVariant BalancesModel::value(const SimpleInventoryBalanceItem &item, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return item.productName;
    case Qt::AccessibleTextRole: return item.productName + u", "_s + ExtendedDouble::toMoney(item.balance);
    case BalanceRole: return item.balance;
    case ImageRole: return item.imageUrl.value_or(QString());
    default: return {};
    }
}

void BalanceCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    // The picture and the quantity are placed from the two ends and the name gets what is left. On
    // a card from 0 to 360 the picture spans 16 to 60, the quantity 224 to 344 and the name 72 to
    // 216.
    const QRectF picture(card.left() + balanceSide, card.center().y() - pictureSide / 2, pictureSide, pictureSide);
    const QString url = index.data(BalancesModel::ImageRole).toString();
    if (url.isEmpty()) {
        stockPaint::productIcon(painter, picture);
    } else {
        paintPicture(painter, picture, url, stockPaint::pictureRadius);
    }
    const double balance = index.data(BalancesModel::BalanceRole).toDouble();
    const QRectF quantity(card.right() - balanceSide - quantityWidth, card.top(), quantityWidth, card.height());
    painter.setFont(appFont(16, QFont::Bold));
    painter.setPen(stockPaint::balanceColor(balance));
    painter.drawText(quantity, Qt::AlignRight | Qt::AlignVCenter, ExtendedDouble::toMoney(balance));
    const QRectF name(picture.right() + 12, card.top(), quantity.left() - picture.right() - 20, card.height());
    // The font must be set before the text is elided, because fontMetrics() measures with the
    // painter's current font.
    painter.setFont(appFont(16, QFont::Medium));
    painter.setPen(Theme::colors().outline);
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, int(name.width())));
    // The divider starts under the name, not the picture, and runs to the card's right edge.
    painter.setPen(QPen(Theme::colors().outlineVariant, 0.5));
    painter.drawLine(QPointF(name.left(), card.bottom() - 0.5), QPointF(card.right(), card.bottom() - 0.5));
}

namespace stockPaint {

QColor balanceColor(double balance)
{
    // Zero and negative balances both count as nothing left. The alpha 0xDE is 222 of 255, the 87
    // %.
    return balance > 0 ? Theme::colors().outline : QColor(0xD1, 0x06, 0x06, 0xDE);
}

void productIcon(QPainter &painter, const QRectF &box)
{
    // The pen and brush set here stay on the painter, so a caller sets its own pen before drawing
    // text.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::colors().surfaceVariant);
    painter.drawRoundedRect(box, stockPaint::pictureRadius, stockPaint::pictureRadius);
    Icons::paint(painter, box, Icons::inventory, box.height() / 2, kitColors::accent);
}

}  // namespace stockPaint
