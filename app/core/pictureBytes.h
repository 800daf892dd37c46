#pragma once
// Downloaded picture bytes checked before they become a product's picture: a raster picture
// must decode, and an SVG is drawn into a PNG. Safe to run on any thread.

#include <QByteArray>

#include <optional>

// The bytes themselves when they decode as a picture, the PNG of an SVG (`svg`) that renders;
// none for anything else.
std::optional<QByteArray> checkedPictureBytes(const QByteArray &bytes, bool svg);
