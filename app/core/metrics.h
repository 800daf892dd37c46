#pragma once
// Screen metrics in logical pixels. A view's "screen" is its top-level window; the variants
// without a view read the root window, which the entry point registers. Desktop windows have
// no system bars over them, so every safe-area inset is 0.

class QWidget;

namespace utils {

// The program's top-level window; until one is registered the primary screen stands in.
void setRootWindow(QWidget *window);
QWidget *rootWindow();

// For the window of `context` (the root window when it is null).
double getScreenWidth(const QWidget *context);
double getScreenHeight(const QWidget *context);
double getScreenMaxWidth(const QWidget *context);  // the width, at most 600
double getSafeWidth(const QWidget *context);
double getSafeHeight(const QWidget *context);
double getSafeTopHeight(const QWidget *context);
double getSafeBottomHeight(const QWidget *context);
bool isPortrait(const QWidget *context);

// For the root window.
double screenWidth();
double screenHeight();
double screenMaxWidth();
double safeAreaWidth();
double safeAreaHeight();

struct CornerRadii {
    double topLeft = 0;
    double topRight = 0;
    double bottomLeft = 0;
    double bottomRight = 0;
    bool operator==(const CornerRadii &) const = default;
};

// Rows of one card: the card's outer corners are rounded, the inner ones square.
CornerRadii listBorderRadius(int count, int index);

}  // namespace utils
