#pragma once
// Contrast between colours as WCAG 2.2 defines it: the relative luminance of sRGB colours and
// their ratio, from 1:1 (the same) to 21:1 (black on white). Text needs 4.5:1 (3:1 when large),
// a control's edge or a meaningful graphic 3:1.

#include <QColor>

double relativeLuminance(const QColor &color);
double contrastRatio(const QColor &a, const QColor &b);

// `preferred` when it stands out from `background` by `minimum`, else `fallback`: a colour
// from a business's settings that would vanish on its surface gives way to the theme's.
QColor readableOn(const QColor &background, const QColor &preferred, const QColor &fallback,
                  double minimum = 4.5);
