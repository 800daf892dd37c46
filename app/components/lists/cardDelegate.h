#pragma once
// A list of cards drawn by one delegate, after the QListView + delegate pattern: every card is
// the same size and painted whole with QPainter from its model row (no child widget per card),
// pictures come ready from the decoded image cache with a placeholder meanwhile, and a tap comes
// back as the card and the part of it under the finger. The view is a Qt item view, so screen
// readers (and tests) read each card as a list item named by Qt::AccessibleTextRole, else by
// Qt::DisplayRole.
//
//     class OrderCard : public CardDelegate {
//         void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;
//     };
//     auto *view = new CardListView(new OrderCard(QSize(320, 200)));
//     view->setModel(orders);
//     connect(view->cards(), &CardDelegate::tapped, this, [](const QModelIndex &card, int part) { ... });

#include <QListView>
#include <QPersistentModelIndex>
#include <QSize>
#include <QStyledItemDelegate>

class QTimer;

class CardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The whole card when a tap is not on one of its own parts.
    static constexpr int wholeCard = 0;
    static constexpr int longPressMs = 500;

    explicit CardDelegate(QSize cardSize, QObject *parent = nullptr);

    QSize cardSize() const { return m_cardSize; }
    // A new size for every card (a rotated screen); the view lays them out again.
    void setCardSize(QSize size);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

Q_SIGNALS:
    // A press and a release on the same part of the same card.
    void tapped(const QModelIndex &card, int part);
    // A card held down for `longPressMs`; the release that follows is no tap. Only lists that
    // listen to it hold a press that long: elsewhere a slow tap is still a tap.
    void longPressed(const QModelIndex &card);

protected:
    // Draws the card of `index` inside `card` (antialiased, clipped to it).
    virtual void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const = 0;
    // The part of the card under `pos` (in the coordinates of `card`): a number the subclass gives
    // its buttons, or wholeCard.
    virtual int partAt(const QPointF &pos, const QRectF &card, const QModelIndex &index) const;
    // The picture at `url` covering `box` with rounded corners; a light box until it is decoded.
    static void paintPicture(QPainter &painter, const QRectF &box, const QString &url, double radius);
    // One line of `text` in `font` and the painter's pen, placed in `box` by `align` and elided
    // at its right end to the box's width: as drawText with a rectangle, but the glyphs are laid
    // out once per text, font and width and kept, so a frame of many cards shapes no text again.
    // Returns the width drawn.
    static double paintLine(QPainter &painter, const QRectF &box, Qt::Alignment align, const QString &text,
                          const QFont &font);

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QSize m_cardSize;
    void holdPress();

    QPersistentModelIndex m_pressed;
    int m_pressedPart = wholeCard;
    QTimer *m_holding = nullptr;
};

// The view of a card list: cards flow left to right and wrap (IconMode), all one size, nothing
// selectable, scrolled by pixels; a picture that became ready repaints the cards in view.
class CardListView : public QListView {
    Q_OBJECT
public:
    // Takes the delegate; `spacing` goes between the cards and around them.
    explicit CardListView(CardDelegate *delegate, int spacing = 8, QWidget *parent = nullptr);

    CardDelegate *cards() const { return m_delegate; }

private:
    CardDelegate *m_delegate;
};
