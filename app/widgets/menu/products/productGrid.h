#pragma once
// The products of the selected category as a staggered grid of painted tiles, in a scroll area
// of its own. Tiles are placed when the menu, the category or the width changes; a cart change
// only repaints the tiles whose quantity moved. Only the tiles in view are painted, and only
// those are offered to accessibility (one child per tile: named by product and price, pressed
// to add).

#include "widgets/menu/products/productTile.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QPointer>
#include <QRectF>

#include <memory>
#include <vector>

class DataProvider;

// A tile's span in grid cells.
struct GridSpan {
    int across = 1;
    int down = 1;
};

struct GridPlacement {
    QList<QRectF> rects;
    double height = 0;
};

// Staggered placement inside `width`: a cell is u = (width + spacing) / columns; a tile is
// across × u − spacing wide and down × u − spacing high and goes to the leftmost start column
// whose top is the smallest. Spans wider than the grid are clamped to it.
GridPlacement placeStaggered(const QList<GridSpan> &spans, double width, int columns,
                             double spacing);

class ProductGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ProductGrid(DataProvider *provider, QWidget *parent = nullptr);
    ~ProductGrid() override;

    // The grid's columns on a screen this wide: 120 in portrait and 102 in landscape above
    // 1200, else 90.
    static int columnsFor(double screenWidth, bool portrait);
    // Beside the side column of groups: 60 columns above 1200, else 90.
    static int sideColumnsFor(double screenWidth);
    void setSideColumn(bool side);

    // What a tile in view shows, in viewport coordinates.
    struct ShownTile {
        int index = -1;
        QString productId;
        QString productName;
        QRectF rect;
        QStringList texts;
        QStringList struck;
        QList<TileControl> controls;
        QList<QRectF> controlBoxes;  // beside controls, in viewport coordinates
    };
    QList<ShownTile> shownTiles() const;
    int tileCount() const { return static_cast<int>(m_tiles.size()); }
    const ProductTile &tile(int index) const { return *m_tiles.at(index); }
    QRectF tileRect(int index) const { return m_rects.at(index); }  // content coordinates
    int columns() const { return m_columns; }
    // The name a screen reader hears: product and price.
    QString spokenName(int index) const;
    QList<int> indexesInView() const;
    // Acts as a tap on the control of the tile.
    void activate(int index, TileControl control);
    // Scrolls until the tile is in view.
    void showTile(int index);

Q_SIGNALS:
    // A tap on a product with options; `sourceRect` (screen coordinates) is the picture's area,
    // empty without a picture.
    void optionsRequested(const Product &product, QRectF sourceRect);
    // A tap that adds a product whose tile flies: the picture's area in screen coordinates.
    void flightRequested(const Product &product, QRectF imageRect);
    void tilesPlaced();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void rebuild();
    void place();
    void followCart();
    TileStyle tileStyle() const;
    int tileAt(const QPointF &viewportPos) const;
    QRectF inView(int index) const;
    TileState stateOf(int index) const { return {m_units.value(index)}; }

    QPointer<DataProvider> m_provider;
    std::vector<std::unique_ptr<ProductTile>> m_tiles;
    QList<QRectF> m_rects;
    QList<int> m_units;  // per tile, from one pass over the cart
    QList<GridSpan> m_spans;
    int m_columns = 90;
    bool m_sideColumn = false;
    double m_placedWidth = -1;
    bool m_placedPortrait = false;
    int m_pressed = -1;
};
