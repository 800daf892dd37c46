#pragma once
// The products of the selected category as a staggered grid of painted tiles, in a scroll area
// of its own. It reads the category's products model (MenuProductsModel) and keeps no product
// of its own: a tile painter per row, placed when the rows, the menu's style or the width
// change; a row the model redraws (a cart tap moved its quantity) only repaints its tile. Only
// the tiles in view are painted, and only those are offered to accessibility (one child per
// tile: named by the model's spoken text, product and price, pressed to add).

#include "widgets/common/productTiles/productTile.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QRectF>

#include <memory>
#include <vector>

class DataProvider;
class KeptFrame;
class MenuProductsModel;

// A tile's span in grid cells.
struct GridSpan {
    int across = 1;
    int down = 1;
};

struct GridPlacement {
    QList<QRectF> rects;
    double height = 0;
};

// Tiles of a span across in one row: the span is a share of a 120-wide row, rounded so that
// the row fills (a span of 13 puts 9 in a row); at least one.
int tilesPerRow(int across);

// Staggered placement inside `width`: a tile takes 1 / tilesPerRow of the row, less the
// spacing, and keeps the proportion of its spans (down × (width + spacing) / across −
// spacing high). It goes to the leftmost place whose top is the smallest.
GridPlacement placeStaggered(const QList<GridSpan> &spans, double width, double spacing);

class ProductGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ProductGrid(DataProvider &provider, QWidget *parent = nullptr);
    ~ProductGrid() override;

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
    // The texts of the tiles in view as drawn, in the grid's coordinates.
    QList<PaintedText> paintedTexts() const;
    // Room kept above the tiles, under a header that floats over the grid.
    void setTopInset(int inset);
    int tileCount() const { return static_cast<int>(m_tiles.size()); }
    // The painter of the tile; it lasts while its row does.
    const ProductTile &tile(int index) const { return *m_tiles.at(index); }
    // The product a tap on the tile adds: the row's, taken away on a pickup order.
    Product product(int index) const;
    // What the tile paints: the row's product and its units in the cart.
    TileState stateOf(int index) const;
    QRectF tileRect(int index) const { return m_rects.at(index); }  // content coordinates
    // The name a screen reader hears: product and price.
    QString spokenName(int index) const;
    // The rows shown.
    MenuProductsModel *model() const { return m_model; }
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
    // A painter and a span for every row, then their places.
    void makeTiles();
    std::unique_ptr<ProductTile> makeTile(const Product &product) const;
    GridSpan spanOf(const Product &product) const;
    void place();
    // The model redrew rows: a quantity repaints them, anything else also makes their painters.
    void followRows(const QModelIndex &top, const QModelIndex &bottom, const QList<int> &roles);
    // A new menu style or list form makes every painter anew.
    void followStyle();
    void repaintTile(int index);
    TileStyle tileStyle() const;
    bool isListForm() const;
    int tileAt(const QPointF &viewportPos) const;
    QRectF inView(int index) const;

    DataProvider &m_provider;
    MenuProductsModel *m_model;
    KeptFrame *m_frame;  // the tiles as drawn: a sheet closing over them uncovers a copy
    std::vector<std::unique_ptr<ProductTile>> m_tiles;
    QList<QRectF> m_rects;
    QList<GridSpan> m_spans;
    TileStyle m_style;  // the painters were made for it
    bool m_listForm = false;
    bool m_anySubTitle = false;
    int m_topInset = 0;
    double m_placedWidth = -1;
    bool m_placedPortrait = false;
    int m_pressed = -1;
};
