#pragma once
// The 200 ms change between the two themes: a picture of the window in the old theme laid over
// it and faded out while the new theme shows through.

class QWidget;

// Call just before the new palette is installed. Does nothing for a hidden window or 0 ms.
void crossFadeTheme(QWidget *window, int milliseconds = 200);
