/*
 * Paints a switch whose value changes at once while its thumb catches up over 200 ms. m_value is
 * the truth; m_thumb runs a position between 0 (off) and 1 (on), and paintEvent uses it only while
 * it is running. Taps and the space key go through flip, which calls setValue and then tells the
 * signal and the callback. Calling setValue directly animates and reports the change to
 * accessibility, but tells neither of those.
 */
#include "components/widgets/mySwitch.h"

#include "components/accessibility/kitAccessible.h"
#include "core/theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The iOS switch's proportions, scaled by 0.85.
constexpr qreal scale = 0.85;
// The scaled track is 43.35 by 26.35, and the thumb's inset is 1.7.
constexpr qreal trackWidth = 51 * scale;
constexpr qreal trackHeight = 31 * scale;
constexpr qreal thumbInset = 2 * scale;
constexpr int flipMs = 200;
// The tap area around the drawn switch: a finger's width on a kiosk.
constexpr int tapHeight = 44;

// The edges on white: a darker accent (4.6:1), the kit's teal at 64 % (4.2:1).
const QColor onEdge(0xB8, 0x5C, 0x0A);
const QColor offEdge(0x5C, 0x80, 0x8D);
constexpr qreal edgeWidth = 1.5;

QRectF trackArea(int height)
{
    // Centres the track in the taller tap area: at a height of 44 it starts 8.825 from the top.
    return QRectF(0, (height - trackHeight) / 2, trackWidth, trackHeight);
}

// Linear blend: t = 0 gives a, t = 1 gives b. Alpha is not carried over, so the result is opaque.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

}  // namespace

MySwitch::MySwitch(bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent), m_value(value), m_onChanged(std::move(onChanged))
{
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the switch, but a tap does not take the focus from where it is.
    setFocusPolicy(Qt::TabFocus);
    m_thumb.setDuration(flipMs);
    // This curve does not overshoot, so the position stays within 0 to 1, as the colour blend
    // needs.
    m_thumb.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_thumb, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void MySwitch::setValue(bool value)
{
    if (value == m_value) {
        return;
    }
    m_value = value;
    animateTo(value);
    QAccessible::State changed;
    // Names which flag changed, not its new value, so it is true for switching off as well.
    changed.checked = true;
    kitAccessible::stateChanged(this, changed);
}

QColor MySwitch::trackColor() const
{
    // The resting colour for the value; the blend shown during a flip is worked out in paintEvent.
    return m_value ? Theme::colors().secondary : kitColors::paleGrey;
}

QColor MySwitch::edgeColor() const
{
    if (Theme::colors().isDark) {
        return Qt::transparent;  // both tracks stand out from the dark rows
    }
    return m_value ? onEdge : offEdge;
}

QRect MySwitch::trackRect() const
{
    return trackArea(height()).toAlignedRect();
}

QSize MySwitch::sizeHint() const
{
    return {qCeil(trackWidth), tapHeight};
}

void MySwitch::animateTo(bool value)
{
    // From wherever the thumb is now, so a quick second tap turns it back smoothly.
    const qreal from = m_thumb.state() == QAbstractAnimation::Running
                           ? m_thumb.currentValue().toReal()
                           : (value ? 0.0 : 1.0);
    // Stopped only after `from` is read, since the state test above would otherwise pick a resting
    // end. A thumb caught at 0.4 and sent to off runs from 0.4 to 0, still in the full 200 ms.
    m_thumb.stop();
    m_thumb.setStartValue(from);
    m_thumb.setEndValue(value ? 1.0 : 0.0);
    m_thumb.start();
}

void MySwitch::flip()
{
    // The value is set first, so listeners already see the new one.
    setValue(!m_value);
    Q_EMIT toggled(m_value);
    if (m_onChanged) {
        m_onChanged(m_value);
    }
}

void MySwitch::paintEvent(QPaintEvent *)
{
    // At rest the position comes from m_value, so a switch built as on shows its thumb at the
    // right before any animation has run.
    const qreal t = m_thumb.state() == QAbstractAnimation::Running
                        ? m_thumb.currentValue().toReal()
                        : (m_value ? 1.0 : 0.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A switch that cannot be turned says so by fading.
    if (!isEnabled()) {
        // Holds for everything drawn below, the thumb and the focus ring included.
        painter.setOpacity(0.45);
    }
    const QRectF track = trackArea(height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(mix(kitColors::paleGrey, Theme::colors().secondary, t));
    painter.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
    if (!Theme::colors().isDark) {
        // A pen is centred on its path, so moving in by half its width keeps the edge inside the
        // track.
        const QRectF ring = track.adjusted(edgeWidth / 2, edgeWidth / 2, -edgeWidth / 2, -edgeWidth / 2);
        painter.setPen(QPen(mix(offEdge, onEdge, t), edgeWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
        painter.setPen(Qt::NoPen);
    }

    const qreal diameter = trackHeight - 2 * thumbInset;
    // The diameter is 22.95, which leaves a travel of 17: x goes from 1.7 when off to 18.7 when
    // on.
    const qreal x = thumbInset + t * (trackWidth - diameter - 2 * thumbInset);
    const QRectF thumb(x, track.top() + thumbInset, diameter, diameter);
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawEllipse(thumb.translated(0, 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(thumb);
    if (hasFocus()) {
        painter.setPen(QPen(Theme::colors().outline, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(0.75, 0.75, -0.75, -0.75), trackHeight / 2,
                                trackHeight / 2);
    }
}

void MySwitch::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the widget cancels the tap; the whole tap area counts, not just the track.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        flip();
    }
}

void MySwitch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        flip();
        return;
    }
    // Other keys go to the base class, which ignores them so that the parent can have them.
    QWidget::keyPressEvent(event);
}
