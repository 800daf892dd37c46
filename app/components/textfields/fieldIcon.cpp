/*
 * Paints a single icon in a fixed box, asking a callback for the colour at each paint.
 */
#include "components/textfields/fieldIcon.h"

#include "components/icons/icons.h"
#include "core/theme.h"

#include <QPainter>

FieldIcon::FieldIcon(QChar icon, qreal size, QSize box, std::function<QColor()> color, QWidget *parent)
    : QWidget(parent), m_icon(icon), m_size(size), m_box(box), m_color(std::move(color))
{
    setFixedSize(box);
    // Clicks on the icon fall through to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor FieldIcon::faded()
{
    QColor color = Theme::colors().outline;
    // Scales the theme's own opacity instead of replacing it: 0.5 would become 0.32.
    color.setAlphaF(color.alphaF() * 0.64);
    return color;
}

void FieldIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Icons::paint(painter, QRectF(rect()), m_icon, m_size, m_color());
}
