/*
 * Drives a repeating value through one QVariantAnimation child. showEvent starts it, hideEvent
 * stops it, and each new value schedules a repaint, in which a subclass reads phase().
 */
#include "components/widgets/indeterminateProgress.h"

#include <QVariantAnimation>

IndeterminateProgress::IndeterminateProgress(int cycleMs, QWidget *parent)
    : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(cycleMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

bool IndeterminateProgress::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

qreal IndeterminateProgress::phase() const
{
    return m_animation->currentValue().toReal();
}

void IndeterminateProgress::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Starting after a stop begins the loop again at 0; it does not resume where hideEvent left
    // it.
    m_animation->start();
}

void IndeterminateProgress::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_animation->stop();
}
