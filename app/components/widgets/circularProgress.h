#pragma once
// The indeterminate circular progress indicator: an arc that runs round while it is shown.
// The animation only runs while the indicator is visible. Given a progress, it draws that share
// of the circle instead, still.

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

    // A fixed arc for how far something has come, 0 to 1 (a pull towards a refresh); none: the
    // running spinner.
    void setProgress(std::optional<qreal> progress);
    std::optional<qreal> progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_size;
    qreal m_strokeWidth;
    std::optional<QColor> m_color;
    std::optional<qreal> m_progress;
};
