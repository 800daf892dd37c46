#pragma once
// The placeholder of an empty list: a small looping animation, centred, sized from the root
// window and lightened by a white veil over its own pixels.

#include <QSizeF>
#include <QWidget>

class LottieView;

class EmptyWidget : public QWidget {
    Q_OBJECT
public:
    explicit EmptyWidget(QWidget *parent = nullptr);

    // 0.7 × the width capped at 600 when the screen is taller than that, else 0.5 × its height.
    static qreal heightFor(const QSizeF &screen);

    LottieView *animation() const { return m_animation; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateHeight();

    LottieView *m_animation = nullptr;
};
