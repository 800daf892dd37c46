// The window's size where a screen needs room: the device-pairing screen grows a small window.

#include "core/oncePromise.h"
#include "core/utils.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

namespace {

constexpr int minSide = 700;

std::chrono::milliseconds &windowSizeAnimation()
{
    static std::chrono::milliseconds duration{250};
    return duration;
}

}  // namespace

std::chrono::milliseconds Utils::windowSizeDuration()
{
    return windowSizeAnimation();
}

void Utils::setWindowSizeDuration(std::chrono::milliseconds duration)
{
    windowSizeAnimation() = duration;
}

QCoro::Task<void> Utils::setWindowSize()
{
    const QPointer<QWidget> window = utils::rootWindow();
    if (!window) {
        qWarning("setWindowSize: there is no window yet");
        co_return;
    }
    const QSize size = window->size();
    const QSize wanted = size.expandedTo(QSize(minSide, minSide));
    if (wanted == size) {
        co_return;
    }
    // Owned here, not by the window, so that it outlives a window closed meanwhile: it then
    // stops and this completes.
    QPropertyAnimation animation(window.data(), QByteArrayLiteral("size"));
    animation.setDuration(int(windowSizeDuration().count()));
    animation.setStartValue(size);
    animation.setEndValue(wanted);
    animation.setEasingCurve(QEasingCurve::OutCubic);
    animation.start();
    while (animation.state() != QAbstractAnimation::Stopped) {
        const OncePromise<bool> changed = firstEmission(&animation, &QAbstractAnimation::stateChanged);
        co_await changed;
    }
}
