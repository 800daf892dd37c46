#pragma once
// The red of the branch screens' delete buttons and questions: RGB 209, 6, 6 at 87 %; on the
// dark theme a light red, as that dark red cannot be read on the dark sheets (1.8:1).

#include "core/theme.h"

#include <QColor>

namespace branchColours {
inline QColor deleteRed()
{
    return Theme::instance().isDark() ? QColor(0xFF, 0x8A, 0x80) : QColor(209, 6, 6, 222);
}
}  // namespace branchColours
