#pragma once
// Contrast measured on rendered pixels (the ratio itself is the program's, core/colorContrast):
// what a region of a picture shows, its surface (the colour most of its pixels have) and how
// far its ink (text, icon or line drawn on it) stands out.

#include "core/colorContrast.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

namespace layout {

// The colour most pixels of `region` have, within `image`; invalid when the region is empty.
QColor surfaceColor(const QImage &image, const QList<QRect> &region);

// How far what is drawn in `box` stands out from its surface: the ratio of the box's surface
// to its most contrasting ink that at least four pixels (or half a percent of the ink) reach;
// 1 when nothing stands out.
double inkContrast(const QImage &image, const QRect &box);

}  // namespace layout
