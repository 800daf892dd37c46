/*
 * Supplies the list view, models and card painters for stock balances and count lines. Each model
 * turns an item into texts, numbers and flags by role, and the painters read only those roles
 * through the index. The list keeps its cards as wide as its viewport. The helpers in stockPaint
 * are shared with the document cards, so a change there shows in both places.
 */
#include "widgets/simpleInventory/stockLists.h"

#include "components/icons/icons.h"
#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "widgets/simpleInventory/stockScreens.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal balanceSide = 16;
constexpr qreal pictureSide = 44;
constexpr qreal quantityWidth = 120;
const QColor hintGrey(0xB3, 0xB3, 0xB3);
const QColor notSavedColor(0xD1, 0x06, 0x06);

// counted − system: empty when equal, "+2" above, "-2" below.
QString countDifference(const SimpleInventoryHeaderItem &line)
{
    // System 10 and counted 7 give -3.
    const double change = line.countedQty - line.systemQty;
    if (change == 0) {
        return {};
    }
    // Only the plus is added by hand, as a negative number brings its own sign.
    return (change > 0 ? u"+"_s : QString()) + ExtendedDouble::toMoney(change);
}

}  // namespace

StockCardList::StockCardList(CardDelegate *delegate, QWidget *parent) : CardListView(delegate, 0, parent)
{
    // Cards may differ in height, so the view must ask for each row's size instead of reusing the
    // first one's.
    setUniformItemSizes(false);
    // Both the viewport and the list stop filling their background, so the page shows through
    // between the cards.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

void StockCardList::resizeEvent(QResizeEvent *event)
{
    CardListView::resizeEvent(event);
    // The viewport's width leaves out a scroll bar that takes up space, so cards do not run under
    // it. The height is passed back unchanged.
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
    // A missing picture becomes an empty string, which BalanceCard takes as the sign to draw the
    // product icon.
    case ImageRole: return item.imageUrl.value_or(QString());
    default: return {};
    }
}

// Places the picture at the left and the quantity at the right, and gives the name the space
// between. On a card 400 wide the picture spans 16 to 60, the quantity 264 to 384 and the name 72
// to 256.
void BalanceCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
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
    // Set after the picture, because productIcon() changes the pen.
    painter.setPen(stockPaint::balanceColor(balance));
    painter.drawText(quantity, Qt::AlignRight | Qt::AlignVCenter, ExtendedDouble::toMoney(balance));
    const QRectF name(picture.right() + 12, card.top(), quantity.left() - picture.right() - 20, card.height());
    painter.setFont(appFont(16, QFont::Medium));
    painter.setPen(Theme::colors().outline);
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, int(name.width())));
    // The dividing line starts under the name, not the picture, and runs to the card's right edge.
    painter.setPen(QPen(Theme::colors().outlineVariant, 0.5));
    painter.drawLine(QPointF(name.left(), card.bottom() - 0.5), QPointF(card.right(), card.bottom() - 0.5));
}

QHash<int, QByteArray> CountLinesModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {BalanceRole, "balance"}, {HintRole, "hint"}, {FailedRole, "failed"},
            {CountedRole, "counted"}};
}

QVariant CountLinesModel::value(const CountLine &line, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return line.item.productName;
    case BalanceRole: return stockScreens::balanceLine(line.item.systemQty);
    // A failure takes the place of the difference, so a line shows one or the other; with neither,
    // the hint is empty and the card has two lines.
    case HintRole: return line.failure.isEmpty() ? countDifference(line.item) : line.failure;
    case FailedRole: return !line.failure.isEmpty();
    case CountedRole: return ExtendedDouble::toMoney(line.item.countedQty);
    case Qt::AccessibleTextRole: {
        QStringList said{line.item.productName, stockScreens::balanceLine(line.item.systemQty)};
        // Asks for the hint through its role, so the spoken text matches the painted one.
        const QString hint = value(line, HintRole).toString();
        if (!hint.isEmpty()) {
            said << hint;
        }
        said << ExtendedDouble::toMoney(line.item.countedQty);
        return said.join(u", "_s);
    }
    default: return {};
    }
}

// Draws the counted quantity at the right and a block of two or three text lines at the left,
// centred as a whole.
void CountLineCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    const QRectF inner = card.adjusted(8, 8, -8, -8);
    const QRectF counted(inner.right() - quantityWidth, inner.top(), quantityWidth, inner.height());
    painter.setFont(appFont(16, QFont::Bold));
    painter.setPen(Theme::colors().outline);
    painter.drawText(counted, Qt::AlignRight | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(index.data(CountLinesModel::CountedRole).toString(),
                                                      Qt::ElideRight, int(counted.width())));
    // On a card 400 wide the inside spans 8 to 392 and the quantity starts at 272, which leaves
    // 256 for the texts and a gap of 8.
    const qreal textWidth = counted.left() - inner.left() - 8;
    // Texts, fonts and colours belong together by position. The hint must stay last: when it is
    // absent, the third font and colour are simply not reached.
    QStringList lines{index.data().toString(), index.data(CountLinesModel::BalanceRole).toString()};
    const QString hint = index.data(CountLinesModel::HintRole).toString();
    const QList<QFont> fonts{appFont(16, QFont::Medium), appFont(12), appFont(14, QFont::Light)};
    const QList<QColor> colours{Theme::colors().outline, Theme::colors().outline,
                                index.data(CountLinesModel::FailedRole).toBool() ? notSavedColor : hintGrey};
    if (!hint.isEmpty()) {
        lines << hint;
    }
    // The heights are summed beforehand to find the block's top. With lines of 20, 15 and 17
    // around a centre at 40, the first starts at 40 - 26 = 14.
    qreal total = 0;
    for (int i = 0; i < lines.size(); ++i) {
        total += QFontMetricsF(fonts.at(i)).height();
    }
    qreal y = inner.center().y() - total / 2;
    for (int i = 0; i < lines.size(); ++i) {
        painter.setFont(fonts.at(i));
        painter.setPen(colours.at(i));
        const qreal lineHeight = painter.fontMetrics().height();
        painter.drawText(QRectF(inner.left(), y, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(lines.at(i), Qt::ElideRight, int(textWidth)));
        y += lineHeight;
    }
}

namespace stockPaint {

QColor balanceColor(double balance)
{
    // Zero counts as out of stock and gets the same red as a negative balance.
    return balance > 0 ? Theme::colors().outline : QColor(0xD1, 0x06, 0x06, 0xDE);
}

// Leaves its own pen and brush on the painter, so callers must set theirs again before drawing
// more.
void productIcon(QPainter &painter, const QRectF &box)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::colors().surfaceVariant);
    painter.drawRoundedRect(box, stockPaint::pictureRadius, stockPaint::pictureRadius);
    // The glyph is half the box's height: 22 in a box of 44, 14 in one of 28.
    Icons::paint(painter, box, Icons::inventory, box.height() / 2, kitColors::accent);
}

}  // namespace stockPaint
