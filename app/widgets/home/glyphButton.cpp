/*
 * Paints one icon glyph centred in a circle, white or light grey while pressed, with a soft shadow
 * below. The size is fixed at construction from the glyph's size and its padding.
 */
#include "widgets/home/glyphButton.h"

#include "components/icons/myIconItem.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

GlyphButton::GlyphButton(char32_t glyph, qreal glyphSize, qreal padding, const QString &name,
                         QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph), m_glyphSize(glyphSize), m_padding(padding)
{
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    auto *shadow = new QGraphicsDropShadowEffect(this);  // elevation 1
    shadow->setColor(QColor(0, 0, 0, 60));
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(3);
    setGraphicsEffect(shadow);
}

QSize GlyphButton::sizeHint() const
{
    // The padding counts on both sides: a glyph of 28 with a padding of 8 gives a side of 28 + 16
    // = 44.
    const int side = qRound(m_glyphSize + 2 * m_padding);
    return {side, side};
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white));
    painter.drawEllipse(rect());
    // The circle was drawn without a pen; the text needs one, or the glyph would not show.
    painter.setPen(Qt::black);
    painter.setFont(Icons::kelmFont(m_glyphSize));
    painter.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&m_glyph, 1));
}
