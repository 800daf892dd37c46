#pragma once
// Product photos for the demo menu, drawn when asked: a coloured tile with a simple food-like
// shape and the product's name. Group icons are small SVG pictures of the same shapes.

#include <QByteArray>
#include <QColor>
#include <QString>

namespace sandbox {

struct FoodPicture {
    QString name;
    QColor color;
    // "dumpling", "bowl", "plate", "burger", "sandwich", "pizza", "glass", "cup" or "cake";
    // anything else draws a plate.
    QString shape;
};

// A 480 × 360 PNG.
QByteArray drawFoodPicture(const FoodPicture &picture);
// A 48 × 48 SVG in the picture's colour.
QByteArray drawGroupIcon(const FoodPicture &picture);

}  // namespace sandbox
