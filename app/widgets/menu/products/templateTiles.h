#pragma once
// The tiles of the templates a business chooses for the user and business modes. They share
// the card, the discount test, the tap and the quantity controls of ProductTile and differ in
// where the picture, texts, prices and badges go.

#include "widgets/common/productTiles/productTile.h"

// r1W1H1, simple, dynamic: a full-width square.
class Product4x4 : public ProductTile {
public:
    using ProductTile::ProductTile;

protected:
    void draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const override;
};

// r1W2H1, r1W7H2: picture on the left, texts in the right half.
class Product4x2 : public ProductTile {
public:
    Product4x2(const TileStyle &style, int noteLines);

    bool flies() const override { return true; }
    int noteLines() const { return m_noteLines; }
    // The width kept on the right for the texts: half the safe width less the padding.
    double rightWidth(const QRectF &rect) const;

protected:
    void draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const override;
    QRectF imageArea(const QRectF &rect) const override;

private:
    int m_noteLines;
};

// r1W3H1: a full-width strip.
class Product4x3x1 : public ProductTile {
public:
    using ProductTile::ProductTile;

protected:
    void draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const override;
};

// r2W1H1, r2W2H3f: two per row, square or tall.
class Product2xn : public ProductTile {
public:
    using ProductTile::ProductTile;

protected:
    void draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const override;
};

// r2W2H3h: two per row, picture on top and texts below.
class Product2x3b : public ProductTile {
public:
    using ProductTile::ProductTile;

protected:
    void draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const override;
    QRectF imageArea(const QRectF &rect) const override;
};

// r3W1H1, r3W2H3: three per row.
class Product3xn : public ProductTile {
public:
    using ProductTile::ProductTile;

protected:
    void draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const override;
};

// r4W1H1: four per row.
class Product1x1 : public ProductTile {
public:
    using ProductTile::ProductTile;

protected:
    void draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const override;
};

// list: one row per product, no picture.
class ProductList : public ProductTile {
public:
    ProductList(const TileStyle &style, double bottomMargin);

    double naturalHeight() const override { return 64 + m_bottomMargin; }

protected:
    void draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const override;
    QRectF imageArea(const QRectF &) const override { return {}; }

private:
    double m_bottomMargin;
};
