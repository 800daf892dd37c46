#pragma once
// A chip of a filter sheet: its label, with a check mark while it is chosen. It is checkable:
// a tap flips the mark.

#include <QAbstractButton>
#include <QColor>

class FilterChip : public QAbstractButton {
    Q_OBJECT
public:
    FilterChip(const QString &text, bool marked, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // Frames the chip and writes its label in `accent` (a kind's own colour), or in the theme's
    // colours when it is invalid. A label colour too faint to read gives way to the theme's text.
    void setAccent(const QColor &accent);
    QColor accent() const { return m_accent; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_accent;
};
