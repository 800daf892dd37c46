#pragma once
// The thin indeterminate progress bar: a segment that runs across a pale track while shown.

#include "components/widgets/indeterminateProgress.h"

#include <QColor>

class LinearProgress : public IndeterminateProgress {
    Q_OBJECT
public:
    // The track is `color` at 25 % opacity.
    LinearProgress(qreal width, qreal height, const QColor &color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
