/*
 * Paints a check mark whose shape and colour both follow one flag; a change of the flag only
 * schedules a repaint, and the paint reads it afresh.
 */
#include "components/widgets/checkBoxIcon.h"

#include "components/icons/icons.h"
#include "core/theme.h"

#include <QPainter>

CheckBoxIcon::CheckBoxIcon(bool ticked, QWidget *parent) : QWidget(parent), m_ticked(ticked)
{
    setFixedSize(sizeHint());
}

void CheckBoxIcon::setTicked(bool ticked)
{
    m_ticked = ticked;
    update();
}

QColor CheckBoxIcon::iconColor() const
{
    QColor color = kitColors::accent;
    // Only the empty square is faded; the ticked one keeps the accent's own alpha.
    if (!m_ticked) {
        color.setAlphaF(0.64);
    }
    return color;
}

QSize CheckBoxIcon::sizeHint() const
{
    return {iconSize, iconSize};
}

void CheckBoxIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Icons::paint(painter, rect(), m_ticked ? Icons::tickSquare : Icons::emptySquare, iconSize,
                 iconColor());
}
