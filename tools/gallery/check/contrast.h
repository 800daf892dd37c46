#pragma once
// Contrast as WCAG 2.2 defines it, measured on rendered pixels: the relative luminance of sRGB
// colours and their ratio, and what a region of a picture shows: its surface (the colour most
// of its pixels have) and how far its ink (text, icon or line drawn on it) stands out.

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

namespace layout {

// 0 for black, 1 for white.
double relativeLuminance(QColor color);
// From 1:1 (the same luminance) to 21:1 (black on white), either order.
double contrastRatio(QColor a, QColor b);

// The colour most pixels of `region` have, within `image`; invalid when the region is empty.
QColor surfaceColor(const QImage &image, const QList<QRect> &region);

// How far what is drawn in `box` stands out from its surface: the ratio of the box's surface
// to its most contrasting ink that at least four pixels (or half a percent of the ink) reach;
// 1 when nothing stands out.
double inkContrast(const QImage &image, const QRect &box);

}  // namespace layout
