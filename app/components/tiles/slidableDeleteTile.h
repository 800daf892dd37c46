#pragma once
// A list row that reveals a delete action when dragged towards its start. The action takes a
// fifth of the row; using it asks first, and only "yes" reaches the owner. With a mouse the
// drag stands in for the swipe of a touch screen. An open row closes when its list scrolls.

#include <QCoroTask>
#include <QWidget>

#include <functional>

class DefaultTile;
class QAbstractButton;

class SlidableDeleteTile : public QWidget {
    Q_OBJECT
public:
    // Takes over `tile`.
    SlidableDeleteTile(DefaultTile *tile, std::function<void()> onDelete, QWidget *parent = nullptr);

    DefaultTile *tile() const { return m_tile; }
    QAbstractButton *deleteAction() const { return m_action; }
    bool isOpen() const { return m_offset > 0; }
    // Slides the row open (the action shows) or closed.
    void setOpen(bool open);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int actionWidth() const;
    void slideTo(int offset);
    // An open row closes when the list it is in scrolls.
    void closeWhenListScrolls();
    QCoro::Task<void> confirmDelete();

    DefaultTile *m_tile;
    QAbstractButton *m_action;
    std::function<void()> m_onDelete;
    int m_offset = 0;  // how far the row is slid towards its start
    int m_pressX = 0;
    int m_pressOffset = 0;
    bool m_pressed = false;
    bool m_sliding = false;
    bool m_followsList = false;
};
