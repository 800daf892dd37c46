#include "components/widgets/circularProgress.h"

#include "components/widgets/myTextSpan.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// One cycle: the head turns twice while the arc grows and shrinks once.
constexpr int cycleMs = 2666;

}  // namespace

CircularProgress::CircularProgress(qreal size, qreal strokeWidth, std::optional<QColor> color,
                                   QWidget *parent)
    : IndeterminateProgress(cycleMs, parent),
      m_size(size),
      m_strokeWidth(strokeWidth),
      m_color(color)
{
    setFixedSize(sizeHint());
}

QSize CircularProgress::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return QSize(side, side);
}

void CircularProgress::setProgress(std::optional<qreal> progress)
{
    if (progress) {
        progress = std::clamp(*progress, 0.0, 1.0);
    }
    if (progress != m_progress) {
        m_progress = progress;
        update();
    }
}

void CircularProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color.value_or(defaultTextColor()), m_strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const qreal inset = m_strokeWidth / 2;
    const QRectF area = QRectF(0, 0, m_size, m_size).adjusted(inset, inset, -inset, -inset);
    if (m_progress) {
        // From twelve o'clock clockwise, up to three quarters of the circle when complete.
        painter.drawArc(area, 90 * 16, int(-(10 + 260 * *m_progress) * 16));
        return;
    }
    const qreal t = phase();
    // The arc breathes between 30° and 270° while its head turns, starting half grown so the
    // first frame already reads as a spinner; whole turns per cycle keep the loop seamless.
    const qreal span = 30 + 240 * (0.5 + 0.5 * std::sin(2 * M_PI * t));
    const qreal head = 720 * t;
    // Angles in 1/16 degree, counter-clockwise from three o'clock; the arc turns clockwise.
    painter.drawArc(area, int(-head * 16), int(span * 16));
}
