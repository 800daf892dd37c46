#pragma once
// A round floating button near the parent's bottom-right corner that opens upwards into a
// column of labelled entries over a veil; a tap on the veil or the button closes it. The
// owner makes the entries and decides what choosing one does.

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QPainter;

class SpeedDial : public QWidget {
    Q_OBJECT
public:
    explicit SpeedDial(QWidget *parent);

    // The closed button's icon and what it means to a screen reader.
    void setIcon(QChar icon, const QString &name);
    void setColor(const QColor &color);
    QChar icon() const { return m_icon; }
    QColor color() const { return m_color; }
    // Keeps the button `margin` off the right edge and `bottom` off the bottom of the parent.
    void place(int margin, int bottom);
    // How far up from the parent's bottom the closed button reaches.
    int coveredHeight() const;
    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    QAbstractButton *button() const { return m_button; }

protected:
    // Takes the entries, nearest the button first, in place of the ones before (deleted).
    void setEntries(const QList<QAbstractButton *> &entries);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // Again after the entries' labels change.
    void layOut();

private:
    QAbstractButton *m_button;
    QChar m_icon;
    QColor m_color;
    QList<QAbstractButton *> m_entries;
    bool m_open = false;
    int m_margin = 24;
    int m_bottom = 24;
};

// The look of an entry: its label on a pale pill beside a dark round that holds its icon.
QSize speedDialEntrySize(const QString &label);
// Paints the pill and the round over `rect`; returns the round, for the icon.
QRectF paintSpeedDialEntry(QPainter &painter, const QRect &rect, const QString &label);
