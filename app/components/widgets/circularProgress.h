#pragma once
// The indeterminate circular progress indicator: an arc that runs round while it is shown.
// The animation only runs while the indicator is visible.

#include <QColor>
#include <QWidget>

#include <optional>

class QVariantAnimation;

class CircularProgress : public QWidget {
    Q_OBJECT
public:
    // `size` is the side of the square it draws in; none for `color` is the theme's outline.
    explicit CircularProgress(qreal size = 36, qreal strokeWidth = 4,
                              std::optional<QColor> color = std::nullopt,
                              QWidget *parent = nullptr);

    bool isRunning() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    qreal m_size;
    qreal m_strokeWidth;
    std::optional<QColor> m_color;
    QVariantAnimation *m_animation;
};
