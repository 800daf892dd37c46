#pragma once
// The heights of the list sheets: as tall as their rows, header and a 16 margin need, as a share
// of the safe height, capped; they open at that share, grow no further and shrink to two thirds.

#include "core/navigator.h"

// h = min((rowHeight × rows + header + 16) / safeHeight, cap); initial = max = h, min = h × 2/3.
// A window without height gives the cap.
SheetSize listSheetSize(qreal rowHeight, int rows, qreal header, qreal safeHeight, qreal cap);
