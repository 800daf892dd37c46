#include "components/widgets/linearProgress.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

LinearProgress::LinearProgress(qreal width, qreal height, const QColor &color, QWidget *parent)
    : IndeterminateProgress(1800, parent), m_color(color)
{
    setFixedSize(int(std::ceil(width)), int(std::ceil(height)));
}

void LinearProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor track = m_color;
    track.setAlphaF(0.25);
    painter.fillRect(rect(), track);
    // A segment a third of the width enters on the left and leaves on the right.
    const qreal segment = width() / 3.0;
    const qreal left = -segment + phase() * (width() + segment);
    const qreal from = std::max<qreal>(0, left);
    const qreal to = std::min<qreal>(width(), left + segment);
    if (to > from) {
        painter.fillRect(QRectF(from, 0, to - from, height()), m_color);
    }
}
