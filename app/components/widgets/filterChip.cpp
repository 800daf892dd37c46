/*
 * Paints a checkable chip as a rounded box with a label, and with a tick before it while checked.
 * QAbstractButton holds the text and the checked state; the accent is the one field kept here.
 * sizeHint and paintEvent rest on the same figures, 12 px at each side and 22 px for the tick, so
 * they must be changed together.
 */
#include "components/widgets/filterChip.h"

#include "components/icons/icons.h"
#include "core/colorContrast.h"
#include "core/fonts.h"
#include "core/theme.h"

#include <QPainter>
#include <QPainterPath>

FilterChip::FilterChip(const QString &text, bool marked, QWidget *parent) : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setChecked(marked);
    setCursor(Qt::PointingHandCursor);
    setFont(appFont(16));
    // The tick changes sizeHint, so the layout has to ask for it again at each toggle.
    connect(this, &QAbstractButton::toggled, this, [this] { updateGeometry(); });
}

QSize FilterChip::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // A label 50 px wide asks for 74 px unchecked and 96 px checked.
    return {textWidth + 24 + (isChecked() ? 22 : 0), 32};
}

void FilterChip::setAccent(const QColor &accent)
{
    m_accent = accent;
    update();
}

void FilterChip::paintEvent(QPaintEvent *)
{
    const ColorScheme &colors = Theme::colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath chip;
    chip.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(chip, colors.onBackground);
    const QColor ink = m_accent.isValid() ? readableOn(colors.onBackground, m_accent, colors.outline) : colors.outline;
    painter.setPen(QPen(m_accent.isValid() ? m_accent : colors.outlineVariant, 1));
    painter.drawPath(chip);
    int x = 12;
    if (isChecked()) {
        const QColor mark = colors.onSurfaceVariant.isValid() ? colors.onSurfaceVariant : colors.onSurface;
        painter.setFont(Icons::font(18));
        painter.setPen(mark);
        painter.drawText(QRect(8, 0, 20, height()), Qt::AlignCenter, QString(Icons::tick));
        x += 22;
    }
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRect(x, 0, width() - x - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
