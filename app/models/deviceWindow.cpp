// Device's window preferences: full screen and the vertical menu layout of the role screens.

#include "core/metrics.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "models/device.h"

#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <cmath>

namespace {

// A window leaving full screen keeps this much of the screen's shorter side free.
constexpr double windowMargin = 56;

bool &fullScreenPreference()
{
    static bool value = false;
    return value;
}

bool &verticalPreference()
{
    static bool value = false;
    return value;
}

void enterFullScreen(QWidget &window)
{
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    // Without a window manager nobody resizes a full-screen window: cover the screen first, as
    // a later resize would take the window out of its full-screen state.
    if (const QScreen *screen = window.screen()) {
        window.setGeometry(screen->geometry());
    }
    window.showFullScreen();
}

void leaveFullScreen(QWidget &window)
{
    // Measured before leaving, while the window still covers the screen.
    const int side = static_cast<int>(std::lround(Utils::screenMinSize() - windowMargin));
    window.setWindowFlag(Qt::FramelessWindowHint, false);
    window.showNormal();
    window.resize(side, side);
    if (const QScreen *screen = window.screen()) {
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                               screen->availableGeometry()));
    }
}

}  // namespace

bool Device::isFullScreen()
{
    return fullScreenPreference();
}

bool Device::isVertical()
{
    return verticalPreference();
}

void Device::setFullScreen(bool value)
{
    if (QWidget *window = utils::rootWindow()) {
        value ? enterFullScreen(*window) : leaveFullScreen(*window);
    }
    fullScreenPreference() = value;
}

void Device::saveFullScreen(bool value)
{
    if (!Preferences::instance().setBool(preferenceKeys::isFullScreen, value)) {
        return;
    }
    if (utils::rootWindow()) {
        setFullScreen(value);
    }
}

bool Device::getFullScreen()
{
    const bool stored = Preferences::instance().getBool(preferenceKeys::isFullScreen).value_or(false);
    fullScreenPreference() = stored;
    return utils::rootWindow() != nullptr && stored;
}

void Device::applyFullScreen()
{
    const bool stored = getFullScreen();
    if (QWidget *window = utils::rootWindow(); window && window->isFullScreen() != stored) {
        setFullScreen(stored);
    }
}

void Device::saveVertical(bool value)
{
    verticalPreference() = Preferences::instance().setBool(preferenceKeys::isVertical, value) && value;
}

bool Device::getVertical()
{
    const QWidget *window = utils::rootWindow();
    verticalPreference() = Preferences::instance()
                               .getBool(preferenceKeys::isVertical)
                               .value_or(window != nullptr && utils::isPortrait(window));
    return verticalPreference();
}
