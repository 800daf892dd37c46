#pragma once
// The surface a bottom sheet's content stands on: rounded top corners in a colour of the theme,
// its background unless told otherwise (sheets with fields take the on-background, on which a
// field's own fill shows). Sheets paint it themselves; the navigator's sheet route is only the
// barrier.

#include "core/theme.h"

class QWidget;

void paintSheetSurface(QWidget *sheet, QColor ColorScheme::*role = &ColorScheme::background);
