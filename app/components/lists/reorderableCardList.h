#pragma once
// A column of painted cards the user puts in order: press and hold a card, it lifts, drag it
// and let go where it belongs; the others keep their relative order. Held near the top or bottom
// edge of what is shown, the card scrolls the list (or the area the list sits in) along. Everything
// happens in the widget's own press, move and release (no QDrag), so tests drive it with QTest. The rows move
// in the model (`moveRows`); `rowMoved` tells the owner, who renumbers and saves. A short press
// and release is still a tap of the card; a move before the hold is a scroll.
//
//     auto *list = new ReorderableCardList(new GroupCard(QSize(560, 64)));
//     list->setModel(groups);
//     connect(list, &ReorderableCardList::rowMoved, this, &Sheet::renumber);

#include "components/lists/cardDelegate.h"

#include <QPoint>
#include <QTimer>

class ReorderableCardList : public CardListView {
    Q_OBJECT
public:
    // How long a press is held before its card lifts, unless set otherwise.
    static constexpr int defaultHoldMs = 500;
    // A held card this close to the shown area's edge scrolls it by `scrollStep` every tick.
    static constexpr int scrollEdge = 48;
    static constexpr int scrollStep = 8;
    static constexpr int scrollTickMs = 16;

    explicit ReorderableCardList(CardDelegate *delegate, QWidget *parent = nullptr);

    void setHoldInterval(int ms) { m_hold.setInterval(ms); }
    // The row held up under the finger; -1 while none is.
    int liftedRow() const { return m_lifted; }

Q_SIGNALS:
    // The card of row `from` was dropped at row `to`: the model's rows have moved already.
    void rowMoved(int from, int to);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void lift();
    // The area that scrolls the rows: the list itself, or the scroll area it sits in.
    QAbstractScrollArea *scroller();
    // One step of scrolling while the held card is near an edge.
    void scrollTick();
    // The row a card dropped at `pos` (viewport coordinates) goes to.
    int dropRow(QPoint pos) const;
    void drop();

    QTimer m_hold;
    QTimer m_scroll;
    QPoint m_globalPointer;
    int m_pressedRow = -1;
    QPoint m_pressPos;
    QPoint m_pointer;
    int m_lifted = -1;
};
