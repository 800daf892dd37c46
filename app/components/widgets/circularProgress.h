#pragma once
// The indeterminate circular progress indicator: an arc that runs round while it is shown.
// The animation only runs while the indicator is visible.

#include "components/widgets/indeterminateProgress.h"

#include <QColor>

#include <optional>

class CircularProgress : public IndeterminateProgress {
    Q_OBJECT
public:
    // `size` is the side of the square it draws in; none for `color` is the theme's outline.
    explicit CircularProgress(qreal size = 36, qreal strokeWidth = 4,
                              std::optional<QColor> color = std::nullopt,
                              QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_size;
    qreal m_strokeWidth;
    std::optional<QColor> m_color;
};
