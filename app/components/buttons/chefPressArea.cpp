/*
 * The press starts a single-shot timer, and whichever comes first, its timeout or the release,
 * decides which callback runs. The outcome reaches the release handler through m_longPressed; a
 * release that ends no long press goes to actAtLift, then to Qt's own handling if that returns
 * false.
 */
#include "components/buttons/chefPressArea.h"

#include "components/buttons/actAtLift.h"

#include <QMouseEvent>
#include <QPainter>

ChefPressArea::ChefPressArea(std::function<void()> onTap, std::function<void()> onLongPress,
                             QWidget *parent)
    : QAbstractButton(parent), m_onLongPress(std::move(onLongPress))
{
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(longPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        m_longPressed = true;
        m_onLongPress();
    });
    connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

void ChefPressArea::paintEvent(QPaintEvent *)
{
    if (isDown()) {
        QPainter(this).fillRect(rect(), QColor(0, 0, 0, 20));
    }
}

void ChefPressArea::mousePressEvent(QMouseEvent *event)
{
    // The flag stays set after a long press, so without this reset the next tap would be
    // swallowed.
    m_longPressed = false;
    m_longPress.start();
    QAbstractButton::mousePressEvent(event);
}

void ChefPressArea::mouseReleaseEvent(QMouseEvent *event)
{
    // Stopped first, so a press released after 300 ms cannot still fire the long press at 500.
    m_longPress.stop();
    if (m_longPressed) {
        // The long press has had its action; the release is not a tap.
        setDown(false);
        event->accept();
        return;
    }
    if (!actAtLift(*this, event, hitButton(event->position().toPoint()))) {
        QAbstractButton::mouseReleaseEvent(event);
    }
}
