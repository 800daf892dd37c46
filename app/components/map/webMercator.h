#pragma once
// The Web-Mercator projection of the XYZ tile maps: at zoom z the world is a square of
// 256 × 2^z pixels, x growing east from longitude −180, y growing south from latitude
// ±85.0511 (where the square ends). Zoom may be fractional.

#include "components/map/geoPoint.h"

#include <QPointF>

namespace webMercator {

constexpr int tileSize = 256;
constexpr double maxLatitude = 85.0511287798066;

// The side of the world square at `zoom`, in pixels.
double worldSize(double zoom);
// The pixel of `point` in the world square at `zoom`; latitudes beyond ±maxLatitude are clamped.
QPointF toWorld(const GeoPoint &point, double zoom);
// The place at a world pixel; x wraps around the world, y is clamped to the square.
GeoPoint toGeo(const QPointF &world, double zoom);

}  // namespace webMercator
