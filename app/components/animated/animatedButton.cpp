/*
 * Draws a pill-shaped button that swings about its centre while it is shown and calls a function
 * when tapped. A looping animation supplies the angle and asks for a repaint at each step. Showing
 * the widget starts it and hiding stops it. pillSize() feeds both the size hint and the painting,
 * so the two stay in step.
 */
#include "components/animated/animatedButton.h"

#include "core/fonts.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal maxAngle = 0.08;  // radians
constexpr int swingMs = 1500;     // each way
constexpr qreal logoSize = 28;
constexpr qreal gap = 8;
const QColor buttonOrange(0xF4, 0x84, 0x1A);

QString label()
{
    return u"Хялбар бүртгэл"_s;
}

QFont labelFont()
{
    return appFont(16, QFont::Bold);
}

}  // namespace

AnimatedButton::AnimatedButton(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent),
      m_onTap(std::move(onTap)),
      m_logo(u":/assets/images/ebarimt.png"_s),
      m_rocking(new QVariantAnimation(this))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The kit's accessible interface for this class has no name reader, so the name set here is
    // what gets read out.
    setAccessibleName(label());
    m_rocking->setDuration(2 * swingMs);
    m_rocking->setKeyValueAt(0, 0.0);
    // One loop lasts 3000 ms: 0 at the start, 0.04 at 750 ms, 0.08 at 1500 ms, then back. Equal
    // first and last values let the endless loop repeat without a jump.
    m_rocking->setKeyValueAt(0.5, maxAngle);
    m_rocking->setKeyValueAt(1, 0.0);
    m_rocking->setLoopCount(-1);
    connect(m_rocking, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

qreal AnimatedButton::angle() const
{
    // A stopped animation keeps its last value, so the state is checked to draw the pill level.
    return isRocking() ? m_rocking->currentValue().toReal() : 0;
}

bool AnimatedButton::isRocking() const
{
    return m_rocking->state() == QAbstractAnimation::Running;
}

QSizeF AnimatedButton::pillSize() const
{
    const qreal text = QFontMetricsF(labelFont()).horizontalAdvance(label());
    const qreal logo = m_logo.isNull() ? 0 : logoSize + gap;
    return QSizeF(logo + text + 2 * 20, 48);
}

QSize AnimatedButton::sizeHint() const
{
    // Room for the pill at its widest swing.
    const QSizeF pill = pillSize();
    // The box around a rectangle turned by maxAngle. A pill of 206 by 48 needs 209.2 by 64.3,
    // rounded up to 210 by 65 so its ends are not cut off.
    const qreal width = pill.width() * std::cos(maxAngle) + pill.height() * std::sin(maxAngle);
    const qreal height = pill.width() * std::sin(maxAngle) + pill.height() * std::cos(maxAngle);
    return QSize(qCeil(width), qCeil(height));
}

void AnimatedButton::paintEvent(QPaintEvent *)
{
    const QSizeF pill = pillSize();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // With the origin moved to the centre first, the rotation turns the pill about its own middle.
    // QRectF keeps the half pixel that QRect::center() would drop.
    painter.translate(QRectF(rect()).center());
    painter.rotate(qRadiansToDegrees(angle()));
    const QRectF area(-pill.width() / 2, -pill.height() / 2, pill.width(), pill.height());
    QPainterPath shape;
    shape.addRoundedRect(area, pill.height() / 2, pill.height() / 2);
    painter.fillPath(shape, buttonOrange);

    // The padding of 20 and the logo step must match pillSize(), or the label's box no longer fits
    // its text.
    qreal x = area.left() + 20;
    if (!m_logo.isNull()) {
        painter.drawPixmap(QRectF(x, -logoSize / 2, logoSize, logoSize), m_logo, m_logo.rect());
        x += logoSize + gap;
    }
    painter.setFont(labelFont());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(x, area.top(), area.right() - 20 - x, area.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, label());
}

void AnimatedButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();  // the release comes here
}

void AnimatedButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Sliding off before letting go cancels the tap.
    if (rect().contains(event->position().toPoint())) {
        tap();
    }
}

void AnimatedButton::tap()
{
    if (m_onTap) {
        m_onTap();
    }
}

void AnimatedButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_rocking->start();
}

void AnimatedButton::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_rocking->stop();
}
