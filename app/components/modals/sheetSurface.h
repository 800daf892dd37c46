#pragma once
// The surface a bottom sheet's content stands on: the theme's background with rounded top
// corners. Sheets paint it themselves; the navigator's sheet route is only the barrier.

class QWidget;

void paintSheetSurface(QWidget *sheet);
