#pragma once
// The template drawings of the menu look screens are laid out here, apart from painting, so a
// test reads the very rectangles the tile paints: a grey square tile, a portrait frame in its
// middle and white blocks inside it that stand for the groups or product cards of a template.

#include <QChar>
#include <QColor>
#include <QList>
#include <QRectF>

#include <optional>

enum class SketchKind {
    categoryRect2,              // gridText
    categoryHorizontalRect,     // list
    categoryCubeIcon4,          // grid
    categoryHorizontalRectIcon, // listIcon
    categoryFixedFab,           // stack
    categoryFloating,           // fab
    product,                    // every product template but dynamic
    productDynamic,
};

// The fields of one drawing, as its chooser gives them.
struct SketchMetrics {
    int index = 0;
    double width = 200;
    double radius = 0;
    double padding = 0;
    // product only
    int crossAxisCount = 2;
    double childAspectRatio = 1;
    int itemCount = 20;
    bool isSelected = false;
    bool isThumbnail = true;
    // categoryRect2 and product only; none paints 0xFFD9D9D9
    std::optional<QColor> backgroundColor;
};

struct SketchBlock {
    QRectF rect;  // in tile coordinates, before scrolling
    double radius = 0;
    bool roundLeft = true;  // the fixed button is square against the frame's left edge
    QChar icon;             // null: none
    double iconSize = 0;
    QColor iconColor;
};

struct SketchLayout {
    QRectF tile;
    QRectF frame;
    QList<SketchBlock> blocks;
    Qt::Orientation scroll = Qt::Vertical;
    bool scrolls = false;
    double extent = 0;  // how far the blocks reach along the scroll axis, from the frame's start
};

namespace sketch {

inline const QColor tileGrey = QColor::fromRgba(0xFFD9D9D9);
inline const QColor frameGrey = QColor::fromRgba(0xFFE6E6E6);
inline const QColor strip = QColor::fromRgba(0xFF00394D);

double gap(SketchKind kind, const SketchMetrics &m);
double blockRadius(const SketchMetrics &m);
double buttonRadius(const SketchMetrics &m);
double barHeight(const SketchMetrics &m);
double iconSquare(const SketchMetrics &m);
double iconSize(const SketchMetrics &m);

// CategorySketchCubeIcon4 and CategorySketchRect2 block widths; ProductSketchDynamic's W.
double itemWidth(SketchKind kind, const SketchMetrics &m);

// Whether the kind carries a background colour field.
bool hasBackground(SketchKind kind);
// The strip takes the theme's on-primary colour in these two, 0xFF00394D elsewhere.
bool themedStrip(SketchKind kind);

// The enlarged copy of a thumbnail at the given capped screen width.
SketchMetrics enlarged(const SketchMetrics &m, double screenMaxWidth);

}  // namespace sketch

SketchLayout sketchBlocks(SketchKind kind, const SketchMetrics &metrics);
