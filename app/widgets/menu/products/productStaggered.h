#pragma once
// The tile every kiosk and staff device shows: picture on the upper two thirds, name, subtitle
// and price row below, ingredient icons, best-seller badge and calories over the picture.
// Everything is scaled by the width the tile assumes for itself (`size`).

#include "widgets/menu/products/productTile.h"

class ProductStaggered : public ProductTile {
public:
    // The tile's width follows the product's span.
    ProductStaggered(const Product &product, const TileStyle &style);

    bool flies() const override { return true; }

    // The width W a tile of `span` cells across assumes on a screen this wide: n = 120 / span
    // columns with 8 between them and at both edges.
    static double tileWidth(double screenWidth, int span);
    // A design size x scaled: x × k × W / 210, k = 1.2 on a large portrait screen.
    static double designSize(double x, double width, bool largePortrait);
    double size(double x) const { return designSize(x, m_width, style().largePortrait); }

protected:
    void draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const override;
    QRectF imageArea(const QRectF &rect) const override;

private:
    struct PriceText {
        QString text;
        QColor color;
        double fontSize = 24;
        bool strike = false;
    };
    // getPriceText: one text of the price row, scaled once; returns its width.
    double priceText(TileCanvas &canvas, const QPointF &at, const PriceText &price) const;
    void priceRow(TileCanvas &canvas, const QRectF &box, const TileState &state) const;

    double m_width;
};
