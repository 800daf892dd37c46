#pragma once
// The size of the catalogue list sheets (groups, categories, adding types): as tall as their
// rows, header, footer and a 16 margin need, between 0.3 and 0.95 of the window's height.

#include "core/navigator.h"

// One row's height in the catalogue list sheets.
inline constexpr qreal catalogueRowHeight = 64;
// The largest share of the window a catalogue list sheet takes.
inline constexpr qreal catalogueLargestShare = 0.95;

// `rows` rows (an empty list is sized as one row) under a header and above a footer in a window
// `height` high: opens at the share s and can be dragged down to 0.66 × s above 0.4, else to
// 0.3. A window without height gives 0.5.
SheetSize modalSize(int rows, qreal header, qreal footer, qreal height);
