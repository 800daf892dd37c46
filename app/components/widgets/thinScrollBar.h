#pragma once
// The theme's thin scroll bar (a rounded handle, nothing else), painted by itself: the style
// sheet draws the same handle as an antialiased path, which Qt hands to its thread pool and
// waits for at every paint of a tall list. Sizes, margins and the handle's place still come from
// the style sheet.

#include <QScrollBar>

class ThinScrollBar : public QScrollBar {
public:
    explicit ThinScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
