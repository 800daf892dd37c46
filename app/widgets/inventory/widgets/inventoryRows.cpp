/*
 * Shows keyed records as a scrolling column of expandable cards, and offers helpers for plain
 * rows. The model drives the column: followRowsInColumn() calls makeCard() to build the widget of
 * a row, and m_cards gives the widgets back by row number. Taps leave as signals that carry record
 * ids, while opening or closing a card goes through setOpen(), which writes the new state back
 * into the model. m_open remembers the open cards apart from the records.
 */
#include "widgets/inventory/widgets/inventoryRows.h"

#include "components/icons/icons.h"
#include "components/lists/followRows.h"
#include "components/tiles/defaultTileGrouped.h"
#include "core/theme.h"
#include "widgets/inventory/widgets/addAndDeleteButton.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int inventoryRowHeight = 64;

}  // namespace

InventoryCardsView::InventoryCardsView(QWidget *parent)
    : QScrollArea(parent), m_model(new InventoryCardsModel(this)), m_column(new QWidget)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    m_column->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    column->addStretch(1);
    setWidget(m_column);
    // The list returned here has to stay in step with the model's rows, since card() takes a row
    // number from the model and uses it as an index into this list.
    m_cards = lists::followRowsInColumn(m_model, column, this, [this](int row) { return makeCard(row); });
}

void InventoryCardsView::setSideMargin(int margin)
{
    // Top and bottom stay at the 8 set in the constructor.
    m_column->layout()->setContentsMargins(margin, 8, margin, 8);
}

QWidget *InventoryCardsView::makeCard(int row)
{
    const InventoryCard card = m_model->record(row);
    // The callbacks below capture the id and not the row, because a row number can come to mean
    // another record once the model changes.
    const QString id = card.id;
    QList<QWidget *> children;
    // A record without lines gets just the buttons, and lines() then finds no list and returns
    // null.
    if (!card.lines.isEmpty()) {
        auto *lines = new IconRowsView(inventoryRowHeight, true);
        lines->setObjectName(u"lines"_s);
        lines->setAccessibleName(card.title);
        lines->rowsModel()->reset(card.lines);
        // The line's id is looked up at the moment of the tap, from the row that was hit in this
        // card's own model.
        connect(lines->cards(), &CardDelegate::tapped, this, [this, id, lines](const QModelIndex &index, int part) {
            Q_EMIT lineTapped(id, lines->rowsModel()->record(index.row()).id, part);
        });
        children << lines;
    }
    children << new AddAndDeleteButton([this, id] { Q_EMIT addTapped(id); }, [this, id] { Q_EMIT deleteTapped(id); },
                                       card.addCaption);
    DefaultTileGroupedOptions options{.title = card.title,
                                      .upperCase = false,
                                      .children = children,
                                      .titleSize = 16,
                                      .titleLineHeight = 22,
                                      .onExpansionChanged = [this, id](bool expanded) { setOpen(id, expanded); },
                                      .icon = Icons::inventory,
                                      .showIcon = card.collapsed,
                                      .initiallyExpanded = !card.collapsed};
    auto *tile = new DefaultTileGrouped(options);
    tile->setObjectName(id);
    tile->setAccessibleName(card.title);
    return tile;
}

// Records the state twice: m_open at once, so isOpen() is right straight away, and the model's
// record on the next turn of the event loop. Opening a card sets its collapsed to false, so a card
// made from that record starts expanded and without the icon.
void InventoryCardsView::setOpen(const QString &id, bool open)
{
    if (open) {
        m_open.insert(id);
    } else {
        m_open.remove(id);
    }
    // The card that told us is still on the stack: its record changes (and it is made anew)
    // after the tap.
    QTimer::singleShot(0, this, [this, id, open] {
        // The record may have moved or gone before the timer fires, so its row is looked up again
        // and a missing one is ignored.
        const int row = m_model->rowOf(id);
        if (row >= 0) {
            InventoryCard card = m_model->record(row);
            card.collapsed = !open;
            m_model->update({card});
        }
    });
}

DefaultTileGrouped *InventoryCardsView::card(const QString &id) const
{
    const int row = m_model->rowOf(id);
    // A negative row means that the id is not listed.
    return row < 0 ? nullptr : qobject_cast<DefaultTileGrouped *>(m_cards->at(row));
}

IconRowsView *InventoryCardsView::lines(const QString &id) const
{
    DefaultTileGrouped *found = card(id);
    return found ? found->findChild<IconRowsView *>(u"lines"_s) : nullptr;
}

namespace inventoryRows {

IconRowsView *rowsView(const QString &name)
{
    auto *view = new IconRowsView(inventoryRowHeight, false);
    view->setAccessibleName(name);
    return view;
}

IconRow checkRow(const QString &id, const QString &title, const QString &subTitle, bool checked)
{
    // The check mark is just a leading icon picked from `checked`; to change it, the caller makes
    // the row again with the other value.
    return IconRow{.id = id,
                   .title = title,
                   .subTitle = subTitle,
                   .leading = checked ? Icons::tickSquare : Icons::emptySquare,
                   .leadingColor = kitColors::accent};
}

}  // namespace inventoryRows
