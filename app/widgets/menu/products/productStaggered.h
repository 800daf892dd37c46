#pragma once
// The tile every kiosk and staff device shows: picture on the upper two thirds, name, subtitle
// and price row below, ingredient icons, best-seller badge and calories over the picture.
// Everything is scaled by the width the grid gives the tile (`size`).

#include "widgets/common/productTiles/productTile.h"

class ProductStaggered : public ProductTile {
public:
    using ProductTile::ProductTile;

    bool flies() const override { return true; }

    // A design size x scaled: x × k × W / 210 for a tile W wide, k = 1.2 on a large portrait
    // screen.
    static double designSize(double x, double width, bool largePortrait);

protected:
    void draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const override;
    QRectF imageArea(const QRectF &rect) const override;

private:
    struct PriceText {
        QString text;
        QColor color;
        double fontSize = 24;
        bool strike = false;
        double gapBefore = 0;  // design size
    };
    // The scale of one tile: the width it is drawn at.
    struct Scale {
        double width;
        bool largePortrait;
        double operator()(double x) const { return designSize(x, width, largePortrait); }
    };
    // getPriceText: one text of the price row, scaled once; returns its width.
    static double priceText(TileCanvas &canvas, const QPointF &at, const PriceText &price,
                            const Scale &size);
    static QFont priceFont(const PriceText &price, const Scale &size);
    // The price row's texts in order: the price, the discounted one, the count ordered.
    QList<PriceText> priceTexts(const TileState &state) const;
    // How many lines (up to 2, at least `least`) of `font` fit in `height`.
    static int linesThatFit(double height, const QFont &font, int least);
    static double priceRowHeight(const Scale &size);
    void priceRow(TileCanvas &canvas, const QRectF &box, const TileState &state,
                  const Scale &size) const;
};
