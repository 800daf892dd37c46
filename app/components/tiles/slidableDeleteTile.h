#pragma once
// A list row that reveals a delete action when dragged towards its start. The action takes a
// fifth of the row unless the options say otherwise; using it asks first, and only "yes"
// reaches the owner. With a mouse the drag stands in for the swipe of a touch screen. An open
// row closes when its list scrolls, and says when it opens, so a list can keep one row open.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class DefaultTile;
class QAbstractButton;

struct SlidableDeleteOptions {
    qreal actionShare = 0.2;  // of the row's width
    QString questionKey = QStringLiteral("be_sure_to_delete");  // the question's translation key
    int actionWidth = 0;  // logical pixels; 0: `actionShare` of the row
    int openPast = -1;    // a drag let go further than this stays open; -1: half the action
    qreal flingSpeed = 0;  // a drag let go faster than this (pixels a second) opens; 0: never
    bool ask = true;       // false: the action deletes without asking
};

class SlidableDeleteTile : public QWidget {
    Q_OBJECT
public:
    // Takes over `tile`.
    SlidableDeleteTile(DefaultTile *tile, std::function<void()> onDelete,
                       const SlidableDeleteOptions &options = {}, QWidget *parent = nullptr);

    DefaultTile *tile() const { return m_tile; }
    QAbstractButton *deleteAction() const { return m_action; }
    bool isOpen() const { return m_offset > 0; }
    // Slides the row open (the action shows) or closed.
    void setOpen(bool open);
    // Keeps one row of a list open: when this row opens, the other rows among `rows` (the
    // list's rows now: sliding rows, or rows holding one) close.
    void closeOthersOnOpen(std::function<QList<QWidget *>()> rows);

    QSize sizeHint() const override;

Q_SIGNALS:
    // The row slid open.
    void opened();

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
    SlidableDeleteOptions m_options;
    int m_offset = 0;  // how far the row is slid towards its start
    int m_pressX = 0;
    int m_pressOffset = 0;
    int m_lastX = 0;
    quint64 m_lastTime = 0;
    qreal m_speed = 0;  // of the last move, pixels a second towards the start
    bool m_pressed = false;
    bool m_sliding = false;
    bool m_followsList = false;
};
