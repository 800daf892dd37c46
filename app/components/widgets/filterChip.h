#pragma once
// A chip of a filter sheet: its label, with a check mark while it is chosen. It is checkable:
// a tap flips the mark.

#include <QAbstractButton>

class FilterChip : public QAbstractButton {
    Q_OBJECT
public:
    FilterChip(const QString &text, bool marked, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
