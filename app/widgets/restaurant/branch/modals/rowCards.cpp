/*
 * Paints the rows shared by several sheets from the roles their models supply, and keeps each card
 * as wide as the list. A row is laid out from both ends inwards: the picture or icon moves the
 * left edge, the mark and then the end text move the right edge, and the titles are cut to fit
 * what remains between.
 */
#include "widgets/restaurant/branch/modals/rowCards.h"

#include "components/icons/icons.h"
#include "core/fonts.h"
#include "core/theme.h"

#include <QPainter>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace rowCards {

namespace {

constexpr int sidePadding = 16;
constexpr int iconBox = 40;
constexpr int markSize = 22;
const QColor trailingGrey = QColor(0xA6, 0xA6, 0xA6);

class RowCard : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override
    {
        const ColorScheme &colors = Theme::colors();
        // The fill leaves out the bottom pixel, where the divider is drawn with 16 free at both
        // ends: 328 long on a card 360 wide.
        painter.fillRect(card.adjusted(0, 0, 0, -1), colors.onBackground);
        painter.fillRect(QRectF(card.left() + sidePadding, card.bottom() - 1, card.width() - 2 * sidePadding, 1),
                         QColor(0, 57, 77, 20));
        qreal left = card.left() + sidePadding;
        const QChar icon = index.data(IconRole).value<QChar>();
        const QVariant picture = index.data(PictureRole);
        // A picture wins over an icon. The text then starts at 68 from the card's edge, after an
        // icon at 64, and with neither at 16.
        if (picture.isValid()) {
            const QRectF box(left, card.top() + (card.height() - iconBox) / 2, iconBox, iconBox);
            paintPicture(painter, box, picture.toString(), iconBox / 2.0);
            left += iconBox + 12;
        } else if (!icon.isNull()) {
            Icons::paint(painter, QRectF(left, card.top(), iconBox, card.height()), icon, 24, kitColors::accent);
            left += iconBox + 8;
        }
        // Each step returns the right edge for the next, so the order matters. On a card 360 wide
        // the mark leaves 314; an end text 50 wide leaves 252; after an icon the titles get 252 -
        // 64 = 188.
        const qreal right = paintMark(painter, card, index);
        const qreal textRight = paintTrailing(painter, card, index, right);
        paintTitles(painter, QRectF(left, card.top(), textRight - left, card.height()), index);
    }

private:
    // The mark at the end; what is left of it.
    static qreal paintMark(QPainter &painter, const QRectF &card, const QModelIndex &index)
    {
        // A model that gives no mark yields 0, which is the chevron.
        const auto mark = static_cast<Mark>(index.data(MarkRole).toInt());
        const QRectF box(card.right() - sidePadding - markSize, card.top(), markSize, card.height());
        const QChar glyph = mark == Mark::chevron ? Icons::chevronRight
                            : mark == Mark::radioOn ? Icons::radioOn : Icons::radioOff;
        const QColor colour = mark == Mark::radioOff ? Theme::colors().outlineVariant : kitColors::accent;
        Icons::paint(painter, box, glyph, markSize, colour);
        return box.left() - 8;
    }

    static qreal paintTrailing(QPainter &painter, const QRectF &card, const QModelIndex &index, qreal right)
    {
        const QString text = index.data(TrailingRole).toString();
        if (text.isEmpty()) {
            return right;
        }
        // Set before measuring, because the width comes from the painter's current font.
        painter.setFont(appFont(16, QFont::Medium));
        const qreal width = painter.fontMetrics().horizontalAdvance(text);
        const QRectF box(right - width, card.top(), width, card.height());
        painter.setPen(trailingGrey);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
        return box.left() - 12;
    }

    static void paintTitles(QPainter &painter, const QRectF &box, const QModelIndex &index)
    {
        const QString subTitle = index.data(SubTitleRole).toString();
        painter.setPen(Theme::colors().outline);
        painter.setFont(appFont(16, QFont::Medium));
        // With a subtitle the two texts meet just below the middle. In a row 72 high the title
        // sits on the line at 38 and the subtitle hangs from it; without one the title is centred
        // in the whole row.
        const QRectF titleBox = subTitle.isEmpty() ? box : box.adjusted(0, 0, 0, -box.height() / 2 + 2);
        const Qt::Alignment titleAlign = Qt::AlignLeft | (subTitle.isEmpty() ? Qt::AlignVCenter : Qt::AlignBottom);
        painter.drawText(titleBox, titleAlign,
                         painter.fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, int(box.width())));
        if (subTitle.isEmpty()) {
            return;
        }
        painter.setPen(Theme::colors().outlineVariant);
        painter.setFont(appFont(14, QFont::Normal));
        painter.drawText(box.adjusted(0, box.height() / 2 + 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         painter.fontMetrics().elidedText(subTitle, Qt::ElideRight, int(box.width())));
    }
};

class RowList : public CardListView {
public:
    // The card width of 1 is a placeholder until the first resize.
    explicit RowList(int rowHeight) : CardListView(new RowCard(QSize(1, rowHeight)), 0), m_rowHeight(rowHeight)
    {
        setFrameShape(QFrame::NoFrame);
        viewport()->setAutoFillBackground(false);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        CardListView::resizeEvent(event);
        // The viewport's width leaves out any visible scroll bar, so cards do not run under it.
        cards()->setCardSize(QSize(viewport()->width(), m_rowHeight));
    }

private:
    int m_rowHeight;
};

}  // namespace

// The view is returned without a parent; the caller places it in a layout.
CardListView *newRowList(int rowHeight)
{
    return new RowList(rowHeight);
}

}  // namespace rowCards
