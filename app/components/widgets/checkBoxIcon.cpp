#include "components/widgets/checkBoxIcon.h"

#include "components/icons/icons.h"
#include "core/theme.h"

#include <QPainter>

CheckBoxIcon::CheckBoxIcon(bool ticked, QWidget *parent) : QWidget(parent), ticked_(ticked)
{
    setFixedSize(sizeHint());
}

void CheckBoxIcon::setTicked(bool ticked)
{
    ticked_ = ticked;
    update();
}

QColor CheckBoxIcon::iconColor() const
{
    QColor color = kitColors::accent;
    if (!ticked_) {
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
    Icons::paint(painter, rect(), ticked_ ? Icons::tickSquare : Icons::emptySquare, iconSize,
                 iconColor());
}
