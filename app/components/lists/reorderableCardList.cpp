/*
 * Lets a held card be carried to another row, using two timers beside the mouse events. A press
 * starts the hold timer; if it fires, lift() sets m_lifted, and from then on moves only repaint,
 * the scroll timer runs and the release goes to drop(). While m_lifted is -1 the events pass on to
 * the base list. Positions are kept both in viewport and in global coordinates, the latter for
 * scrolling an area around the list.
 */
#include "components/lists/reorderableCardList.h"

#include "components/widgets/pullToRefresh.h"
#include "core/theme.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {

constexpr int liftedRadius = 8;
constexpr int liftedShadow = 4;

}  // namespace

ReorderableCardList::ReorderableCardList(CardDelegate *delegate, QWidget *parent)
    : CardListView(delegate, 0, parent)
{
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    m_hold.setSingleShot(true);
    m_hold.setInterval(defaultHoldMs);
    connect(&m_hold, &QTimer::timeout, this, &ReorderableCardList::lift);
    m_scroll.setInterval(scrollTickMs);
    connect(&m_scroll, &QTimer::timeout, this, &ReorderableCardList::scrollTick);
}

void ReorderableCardList::mousePressEvent(QMouseEvent *event)
{
    // The row is -1 when the press misses every card, and then no hold starts.
    m_pressedRow = indexAt(event->position().toPoint()).row();
    m_pressPos = event->position().toPoint();
    // Starts equal to the press position, so a card lifted without any movement is painted exactly
    // in its place.
    m_pointer = m_pressPos;
    m_globalPointer = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton && m_pressedRow >= 0) {
        m_hold.start();
    }
    CardListView::mousePressEvent(event);
}

void ReorderableCardList::mouseMoveEvent(QMouseEvent *event)
{
    m_pointer = event->position().toPoint();
    m_globalPointer = event->globalPosition().toPoint();
    if (m_lifted >= 0) {
        viewport()->update();
        return;
    }
    // Moving too far before the hold ends gives up the lift. With a start distance of 10, a move
    // of 6 across and 5 down makes 11 and stops the timer.
    if ((m_pointer - m_pressPos).manhattanLength() > QApplication::startDragDistance()) {
        m_hold.stop();
    }
    CardListView::mouseMoveEvent(event);
}

void ReorderableCardList::mouseReleaseEvent(QMouseEvent *event)
{
    m_hold.stop();
    m_scroll.stop();
    if (m_lifted < 0) {
        CardListView::mouseReleaseEvent(event);
        return;
    }
    // A drop is not a tap: the delegate never sees this release.
    m_pointer = event->position().toPoint();
    drop();
}

void ReorderableCardList::lift()
{
    m_lifted = m_pressedRow;
    // The held card is carried, not the page pulled.
    PullToRefresh::cancelPullAround(this);
    m_scroll.start();
    viewport()->update();
}

QAbstractScrollArea *ReorderableCardList::scroller()
{
    // A list with no scroll range of its own shows all its rows, so the nearest scroll area among
    // its parents has to move instead.
    if (verticalScrollBar()->maximum() > 0) {
        return this;
    }
    for (QWidget *parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent)) {
            return area;
        }
    }
    return this;
}

void ReorderableCardList::scrollTick()
{
    if (m_lifted < 0) {
        m_scroll.stop();
        return;
    }
    QAbstractScrollArea *area = scroller();
    const int y = area->viewport()->mapFromGlobal(m_globalPointer).y();
    const int height = area->viewport()->height();
    // In an area 600 high, y 30 scrolls up by 8, y 560 scrolls down by 8, and anything from 48 to
    // 552 stands still.
    const int step = y < scrollEdge ? -scrollStep : y > height - scrollEdge ? scrollStep : 0;
    QScrollBar *bar = area->verticalScrollBar();
    const int before = bar->value();
    bar->setValue(before + step);
    // The bar limits its value to its range, so an unchanged value means either no step or an end
    // reached.
    if (bar->value() == before) {
        return;
    }
    // The rows moved under a still finger: the held card stays under it.
    m_pointer = viewport()->mapFromGlobal(m_globalPointer);
    viewport()->update();
}

int ReorderableCardList::dropRow(QPoint pos) const
{
    const int rows = model() ? model()->rowCount() : 0;
    // Looked up at the middle of the width, so a finger drifting sideways off the list still finds
    // its row.
    const QModelIndex under = indexAt(QPoint(viewport()->width() / 2, pos.y()));
    if (under.isValid()) {
        return under.row();
    }
    // Above the viewport means the first row, below the last card the last one; an empty model
    // gives -1, which drop() ignores.
    return pos.y() < 0 ? 0 : rows - 1;
}

void ReorderableCardList::drop()
{
    // Cleared before the move, so a repaint during it no longer draws a carried card.
    const int from = std::exchange(m_lifted, -1);
    const int to = dropRow(m_pointer);
    viewport()->update();
    if (to < 0 || to == from) {
        return;
    }
    // moveRows puts the rows before its destination: below a later row means one further.
    const int destination = to > from ? to + 1 : to;
    if (model()->moveRow({}, from, {}, destination)) {
        Q_EMIT rowMoved(from, to);
    }
}

void ReorderableCardList::paintEvent(QPaintEvent *event)
{
    CardListView::paintEvent(event);
    if (m_lifted < 0) {
        return;
    }
    // The held card follows the finger, raised over the others.
    const QModelIndex index = model()->index(m_lifted, 0);
    QRect card = visualRect(index);
    // Shifted by the finger's vertical travel since the press; the card never moves sideways.
    card.moveTop(card.top() + m_pointer.y() - m_pressPos.y());
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shadow;
    shadow.addRoundedRect(QRectF(card.translated(0, liftedShadow)), liftedRadius, liftedRadius);
    painter.fillPath(shadow, QColor(0, 0, 0, 60));
    QPainterPath surface;
    surface.addRoundedRect(QRectF(card), liftedRadius, liftedRadius);
    // On the surface the list stands on, whatever the theme.
    painter.fillPath(surface, Theme::colors().background);
    // Keeps what the delegate paints inside the rounded corners.
    painter.setClipPath(surface);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = card;
    itemDelegate()->paint(&painter, option, index);
}

void ReorderableCardList::resizeEvent(QResizeEvent *event)
{
    CardListView::resizeEvent(event);
    // One card per line, as wide as the list.
    cards()->setCardSize(QSize(viewport()->width(), cards()->cardSize().height()));
}
