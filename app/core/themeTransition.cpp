/*
 * Grabs the window as it looks now into a label laid over it, then fades the label out, uncovering
 * whatever the window paints underneath.
 */
#include "core/themeTransition.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QWidget>

void crossFadeTheme(QWidget *window, int milliseconds)
{
    if (!window || !window->isVisible() || milliseconds <= 0) {
        return;
    }
    auto *picture = new QLabel(window);
    picture->setPixmap(window->grab());
    picture->setGeometry(window->rect());
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *opacity = new QGraphicsOpacityEffect(picture);
    picture->setGraphicsEffect(opacity);
    picture->show();
    picture->raise();
    auto *fade = new QPropertyAnimation(opacity, "opacity", picture);
    fade->setDuration(milliseconds);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    // The label is the parent of both the effect and the animation, so deleting it at the end
    // frees the three together.
    QObject::connect(fade, &QPropertyAnimation::finished, picture, &QObject::deleteLater);
    fade->start();
}
