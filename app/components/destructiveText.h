#pragma once
// The error red of texts and icons that warn (sign-out, unlink, deletion, an unmet rule): the
// kit's red on light surfaces, a lighter red on the dark theme's teal, where the kit's red
// would not read.

#include "core/theme.h"

#include <QColor>

inline QColor destructiveText()
{
    return Theme::colors().isDark ? QColor(0xFF, 0x8A, 0x80) : kitColors::destructive;
}
