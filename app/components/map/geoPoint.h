#pragma once
// A place on the map: latitude and longitude in decimal degrees.

struct GeoPoint {
    double latitude = 0;
    double longitude = 0;

    bool operator==(const GeoPoint &) const = default;
};
