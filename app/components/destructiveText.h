#pragma once
// The error red of texts and icons that warn (sign-out, unlink, deletion, an unmet rule): the
// kit's red on light surfaces, a lighter red on the dark theme's teal, where the kit's red
// would not read.

#include "core/theme.h"

#include <QColor>
#include <QWidget>

inline QColor destructiveText()
{
    return Theme::colors().isDark ? QColor(0xFF, 0x8A, 0x80) : kitColors::destructive;
}

// A red that warns: the kit's, the delete rows' at 87 % and the dark theme's lighter one.
inline bool isWarningRed(const QColor &color)
{
    const int hue = color.hsvHue();
    return color.hsvSaturation() > 100 && color.value() > 120 && (hue <= 12 || hue >= 348);
}

// A control whose title warns (a "yes" that deletes or signs out) says so, so that the layout
// check holds its title to a red, whatever the theme makes of the caller's colour.
inline constexpr char warnsProperty[] = "kelmWarns";

inline void markWarning(QWidget *control)
{
    control->setProperty(warnsProperty, true);
}
