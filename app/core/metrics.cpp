/*
 * Measures the window that screens are laid out in and derives sizes from it. Each measure takes
 * the window of the given widget, else the registered root window, else the primary screen's
 * available area, and is worked out anew at each call, so it follows a resize. The scaling helpers
 * at the end work on the root window.
 */
#include "core/metrics.h"

#include "core/utils.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QPointer<QWidget> &root()
{
    // A QPointer turns null when the window is destroyed, and measuring then falls back to the
    // screen.
    static QPointer<QWidget> window;
    return window;
}

QSizeF screenSize(const QWidget *context)
{
    const QWidget *view = context ? context->window() : root().data();
    if (view) {
        return view->size();
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen the size is QSizeF's default, -1 by -1, rather than zero.
    return screen ? QSizeF(screen->availableSize()) : QSizeF();
}

// Parts of the window covered by system bars: none on the desktop.
QMarginsF safeInsets(const QWidget *)
{
    return {};
}

constexpr double radius = 8;

}  // namespace

namespace utils {

void setRootWindow(QWidget *window)
{
    root() = window;
}

QWidget *rootWindow()
{
    return root();
}

double getScreenWidth(const QWidget *context)
{
    return screenSize(context).width();
}

double getScreenHeight(const QWidget *context)
{
    return screenSize(context).height();
}

double getScreenMaxWidth(const QWidget *context)
{
    return std::min(getScreenWidth(context), 600.0);
}

double getSafeWidth(const QWidget *context)
{
    const QMarginsF insets = safeInsets(context);
    return getScreenWidth(context) - insets.left() - insets.right();
}

double getSafeHeight(const QWidget *context)
{
    const QMarginsF insets = safeInsets(context);
    return getScreenHeight(context) - insets.top() - insets.bottom();
}

double getSafeTopHeight(const QWidget *context)
{
    return safeInsets(context).top();
}

double getSafeBottomHeight(const QWidget *context)
{
    return safeInsets(context).bottom();
}

bool isPortrait(const QWidget *context)
{
    const QSizeF size = screenSize(context);
    // A square window counts as portrait.
    return size.width() <= size.height();
}

double screenWidth()
{
    return getScreenWidth(nullptr);
}

double screenHeight()
{
    return getScreenHeight(nullptr);
}

double screenMaxWidth()
{
    return getScreenMaxWidth(nullptr);
}

double safeAreaWidth()
{
    return getSafeWidth(nullptr);
}

double safeAreaHeight()
{
    return getSafeHeight(nullptr);
}

CornerRadii listBorderRadius(int count, int index)
{
    // A lone row is both first and last, so it is rounded all round. With three rows, index 0
    // rounds the first pair of corners, 1 none and 2 the last pair.
    if (count <= 1) {
        return {radius, radius, radius, radius};
    }
    if (index == 0) {
        return {radius, radius, 0, 0};
    }
    if (index == count - 1) {
        return {0, 0, radius, radius};
    }
    return {};
}

}  // namespace utils

double Utils::screenMinSize()
{
    return std::min(utils::safeAreaHeight(), utils::safeAreaWidth());
}

double Utils::dynamicSize(double x)
{
    // Scales from a 390-wide layout, with the width capped at 600: 13 stays 13 at 390 and becomes
    // 20 from 600 upwards.
    return utils::screenMaxWidth() * x / 390;
}

double Utils::dynamicSize1(double x)
{
    const double width = utils::screenWidth();
    const double height = utils::screenHeight();
    // Grows with the window's area: for x = 10, 1000 by 800 gives 6, raised to 9 as the shorter
    // side is not above 1000, while 1920 by 1200 gives 17.28 unchanged.
    const double size = width * height / 1'000'000 * 0.75 * x;
    const double shorterSide = width > height ? height : width;
    return shorterSide > 1000 ? size : size * 1.5;
}
