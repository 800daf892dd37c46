/*
 * Paints one dot per page, centred in whatever size the widget gets; setDots keeps the count and
 * page that sizeHint and paintEvent both work from.
 */
#include "widgets/home/pageDots.h"

#include <QPainter>

namespace {

constexpr int dotSide = 8;
constexpr int dotSideSpace = 3;
constexpr int dotVerticalSpace = 8;

}  // namespace

PageDots::PageDots(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PageDots::setDots(int count, int current)
{
    // std::clamp needs an upper bound no lower than the lower one, and a count of 0 would make it
    // -1, so that case is taken apart. setDots(3, 7) marks the last dot, index 2.
    const int clamped = count > 0 ? std::clamp(current, 0, count - 1) : 0;
    if (count == m_count && clamped == m_current) {
        return;
    }
    m_count = std::max(0, count);
    m_current = clamped;
    setAccessibleName(m_count > 0 ? QStringLiteral("%1 / %2").arg(m_current + 1).arg(m_count) : QString());
    updateGeometry();
    update();
}

QSize PageDots::sizeHint() const
{
    if (m_count == 0) {
        return {0, 0};
    }
    // A dot takes 8 + 2 × 3 = 14 across, so 5 dots ask for 70 × 24.
    return {m_count * (dotSide + 2 * dotSideSpace), dotSide + 2 * dotVerticalSpace};
}

void PageDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int left = (width() - sizeHint().width()) / 2;
    for (int i = 0; i < m_count; ++i) {
        QColor color(Qt::white);
        if (i != m_current) {
            color.setAlphaF(0.48);
        }
        painter.setBrush(color);
        painter.drawEllipse(QRect(left + i * (dotSide + 2 * dotSideSpace) + dotSideSpace,
                                  (height() - dotSide) / 2, dotSide, dotSide));
    }
}
