#pragma once
// A column of painted cards the user puts in order: press and hold a card, it lifts, drag it
// and let go where it belongs; the others keep their relative order. Everything happens in the
// widget's own press, move and release (no QDrag), so tests drive it with QTest. The rows move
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
    // The row a card dropped at `pos` (viewport coordinates) goes to.
    int dropRow(QPoint pos) const;
    void drop();

    QTimer m_hold;
    int m_pressedRow = -1;
    QPoint m_pressPos;
    QPoint m_pointer;
    int m_lifted = -1;
};
