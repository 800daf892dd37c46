/*
 * Lays out table numbers as square painted cells in a view that never scrolls itself but grows to
 * its full height. A resize derives the cell side from the width, and fitRows then derives the
 * height from the row count; changes in the model run fitRows alone. The delegate paints each cell
 * from the index's display text.
 */
#include "widgets/restaurant/tableQr/tableGrid.h"

#include "components/icons/icons.h"
#include "core/fonts.h"
#include "core/theme.h"

#include <QPainter>
#include <QResizeEvent>

namespace tableQr {

namespace {

// The gap is taken off every side of a card, so neighbouring cells stand 8 apart.
constexpr int cellSpacing = 4;

class TableCell : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override
    {
        const QRectF cell = card.adjusted(cellSpacing, cellSpacing, -cellSpacing, -cellSpacing);
        painter.setPen(QPen(Theme::colors().outlineVariant, 1));
        painter.setBrush(Theme::colors().onBackground);
        // The half-unit inset puts the 1-wide outline's centre inside the cell, so that its outer
        // edge ends on the cell's edge.
        painter.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        // Icon and number positions are shares of half the cell, so they scale with it. A 64 card
        // leaves a 56 cell and a half of 28: the icon is min(28, 19.6) = 19.6 and the number's box
        // starts at 28.
        const qreal half = cell.height() / 2;
        Icons::paint(painter, QRectF(cell.left(), cell.top() + half * 0.2, cell.width(), half * 0.9),
                     Icons::table, qMin<qreal>(28, half * 0.7), kitColors::accent);
        painter.setPen(Theme::colors().outline);
        painter.setFont(appFont(14, QFont::DemiBold));
        painter.drawText(QRectF(cell.left(), cell.top() + half, cell.width(), half * 0.8), Qt::AlignCenter,
                         index.data().toString());
    }
};

class TableGrid : public CardListView {
public:
    // The 64 × 64 size holds only until the first resize computes the real side.
    TableGrid() : CardListView(new TableCell(QSize(64, 64)), 0)
    {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
    }

    void setModel(QAbstractItemModel *model) override
    {
        CardListView::setModel(model);
        // A fixed height does not follow the content by itself, so each change in the number of
        // rows has to refit it.
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { fitRows(); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { fitRows(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { fitRows(); });
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        CardListView::resizeEvent(event);
        // Rounding down keeps five cells within the width: 327 / 5 gives 65, with 2 left over. The
        // minimum of 1 avoids an empty card size in a very narrow view.
        const int side = qMax(1, event->size().width() / gridColumns);
        cards()->setCardSize(QSize(side, side));
        // Changing the height here can cause another resize, but with the same width it yields the
        // same side and height, so it settles.
        fitRows();
    }

private:
    void fitRows()
    {
        const int count = model() ? model()->rowCount() : 0;
        // Rounds up to whole rows: 5 tables give (5 + 4) / 5 = 1 row, 6 give 2, and none give 0
        // and a height of 0.
        const int rows = (count + gridColumns - 1) / gridColumns;
        setFixedHeight(rows * cards()->cardSize().height());
    }
};

}  // namespace

CardListView *newTableGrid()
{
    return new TableGrid;
}

}  // namespace tableQr
