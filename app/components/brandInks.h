#pragma once
// The inks of a bar filled with the business's brand colour (the cart's pay bars, the option
// selector's footer) and of the white button it carries: white on the bar and the brand colour
// on the button, unless the brand colour is too light for that (the demo's orange): then the
// kit's teal.

#include <QColor>

struct BrandInks {
    QColor onBar;     // texts and icons on the bar
    QColor onButton;  // the white button's title and icon
};

BrandInks brandInks(const QColor &brand);
