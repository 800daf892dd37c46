/*
 * Paints a rounded bar in a strip exactly as high as the bar. A given width fixes the strip's size
 * at construction; without one the strip stretches with its layout, and the screen width is only
 * its size hint.
 */
#include "components/widgets/modalHeader.h"

#include "core/metrics.h"
#include "core/theme.h"

#include <QPainter>

ModalHeader::ModalHeader(std::optional<qreal> width, QWidget *parent)
    : QWidget(parent), m_width(width)
{
    if (m_width) {
        setFixedSize(sizeHint());
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(handleHeight);
    }
}

QSize ModalHeader::sizeHint() const
{
    // value_or evaluates its argument even when a width is set, so the screen width is looked up
    // on each call.
    const qreal width = m_width.value_or(utils::getScreenWidth(this));
    return {qRound(width), handleHeight};
}

void ModalHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kitColors::lightGrey);
    QRectF handle(0, 0, handleWidth, handleHeight);
    handle.moveCenter(QRectF(rect()).center());
    painter.drawRoundedRect(handle, handleHeight / 2.0, handleHeight / 2.0);
}
