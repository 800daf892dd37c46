/*
 * Draws the cart marker either straight into another element's painter or as a small widget of its
 * own, both through paintGroupDot.
 */
#include "widgets/common/groups/groupDot.h"

#include <QPainter>
#include <QtMath>

void paintGroupDot(QPainter &painter, QPointF topLeft, double size, const QColor &color)
{
    // Callers go on drawing with the same painter, so their pen, brush and render hints must come
    // back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(topLeft, QSizeF(size, size)), size / 4, size / 4);
    painter.restore();
}

GroupDot::GroupDot(const QColor &color, double margin, double size, QWidget *parent)
    : QWidget(parent), m_color(color), m_margin(margin), m_size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize GroupDot::sizeHint() const
{
    // Rounded up so a fractional size is not cut off: 8 with a margin of 1.25 needs 10.5 and gets
    // 11.
    const int side = qCeil(m_size + 2 * m_margin);
    return {side, side};
}

void GroupDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintGroupDot(painter, QPointF(m_margin, m_margin), m_size, m_color);
}
