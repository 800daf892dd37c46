/*
 * Turns places into pixels of the square world map and back; both directions scale by worldSize,
 * so a pixel gives back its place only at the zoom it was made with.
 */
#include "components/map/webMercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace webMercator {

double worldSize(double zoom)
{
    return tileSize * std::exp2(zoom);
}

QPointF toWorld(const GeoPoint &point, double zoom)
{
    const double size = worldSize(zoom);
    const double latitude = std::clamp(point.latitude, -maxLatitude, maxLatitude) * std::numbers::pi / 180;
    const double x = (point.longitude + 180) / 360 * size;
    const double y = (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / std::numbers::pi) / 2 * size;
    return {x, y};
}

GeoPoint toGeo(const QPointF &world, double zoom)
{
    const double size = worldSize(zoom);
    // fmod keeps the sign of x, hence the added size and second remainder: with size 256, -10
    // becomes 246 and 266 becomes 10.
    const double x = std::fmod(std::fmod(world.x(), size) + size, size);
    const double y = std::clamp(world.y(), 0.0, size);
    const double longitude = x / size * 360 - 180;
    const double latitude = std::atan(std::sinh(std::numbers::pi * (1 - 2 * y / size))) * 180 / std::numbers::pi;
    return {latitude, longitude};
}

}  // namespace webMercator
