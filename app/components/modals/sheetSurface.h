#pragma once
// The surfaces modals stand on. A bottom sheet's: rounded top corners in a colour of the theme,
// its background unless told otherwise (sheets with fields take the on-background, on which a
// field's own fill shows). Sheets paint it themselves; the navigator's sheet route is only the
// barrier.

#include "core/theme.h"

class QWidget;

void paintSheetSurface(QWidget *sheet, QColor ColorScheme::*role = &ColorScheme::background);

// A dialog's card: every corner rounded by `radius`, in a colour of the theme.
void paintDialogSurface(QWidget *card, qreal radius, QColor ColorScheme::*role = &ColorScheme::background);
