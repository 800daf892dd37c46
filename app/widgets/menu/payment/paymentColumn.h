#pragma once
// The payment screen's content is a centred column at most 600 wide, with 16 at each side on
// a narrower screen.

#include <QMargins>

#include <algorithm>

// The column's margin at each side on a screen `width` wide (none laid out yet: 600).
inline int paymentColumnMargin(int width)
{
    constexpr int columnWidth = 600;
    const int screen = width > 0 ? width : columnWidth;
    return screen > columnWidth ? (screen - columnWidth) / 2 : 16;
}

// The left and right margins of the scrolled column in a view `viewWidth` wide whose scroll bar
// leaves the column `columnWidth`: centred on the view, as the fixed button under it.
inline QMargins paymentScrolledColumnMargins(int viewWidth, int columnWidth)
{
    const int margin = paymentColumnMargin(viewWidth);
    const int bar = std::clamp(viewWidth - columnWidth, 0, margin);
    return {margin, 0, margin - bar, 0};
}
