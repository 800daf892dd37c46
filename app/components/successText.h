#pragma once
// The green of texts and icons that say something went in or succeeded (money in, a met rule):
// a dark green on light surfaces, a lighter one on the dark theme's teal, where the dark green
// would not read.

#include "core/theme.h"

#include <QColor>

inline QColor successText()
{
    return Theme::colors().isDark ? QColor(0x81, 0xC7, 0x84) : QColor(0x2E, 0x7D, 0x32);
}
