#pragma once
// The payment screen's content is a centred column at most 600 wide, with 16 at each side on
// a narrower screen.

// The column's margin at each side on a screen `width` wide (none laid out yet: 600).
inline int paymentColumnMargin(int width)
{
    constexpr int columnWidth = 600;
    const int screen = width > 0 ? width : columnWidth;
    return screen > columnWidth ? (screen - columnWidth) / 2 : 16;
}
