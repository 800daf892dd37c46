#pragma once
// A product tile is a painter, not a widget tree: the grid keeps one per row of its products
// model, chosen by the product's template, and asks it to paint a product into a rectangle, to
// say which control lies under a tap, and to describe what it shows. It keeps no product: each
// call is given the row's. One drawing routine serves all three (TileCanvas records while it
// paints, or only records), so what a test reads is what the screen shows.

#include "components/accessibility/paintedTexts.h"
#include "models/product.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

enum class TileControl {
    none,
    tile,   // the whole tile: add, or open the options
    minus,  // one unit less
    trash,  // the product leaves the cart
};

// What a tile paints: the row's product and the cart's units of it.
struct TileState {
    const Product &product;
    int qty = 0;
};

// The menu style and screen facts every tile of one grid shares.
struct TileStyle {
    bool fill = false;  // the quantity shows as a dark layer, not as buttons
    double radius = 8;
    double padding = 8;  // the product spacing
    std::optional<QColor> textColor;  // the style's text colour; none draws 0xFF00394D
    double screenWidth = 1080;
    double safeWidth = 1080;
    bool fullScreen = false;
    bool largePortrait = false;  // portrait and wider than 1200

    bool operator==(const TileStyle &) const = default;
};

// The brand text colour of tiles.
inline const QColor tileInk = QColor::fromRgba(0xFF00394D);

class TileCanvas {
public:
    // Without a painter it only records texts and controls.
    explicit TileCanvas(QPainter *painter) : m_painter(painter) {}

    QPainter *painter() const { return m_painter; }

    struct TextLook {
        QFont font;
        QColor color;
        int maxLines = 1;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
        bool strike = false;
    };
    // Draws up to maxLines lines inside `box`, the last one elided; returns the height used.
    double text(const QRectF &box, const QString &text, const TextLook &look);
    // The width a one-line text takes.
    static double textWidth(const QString &text, const QFont &font);

    // A round button with a white icon; recorded as a control.
    void roundButton(const QRectF &box, TileControl control, QChar icon, double iconSize,
                     const QColor &background);
    // A bare icon that is a control (the trash corner).
    void iconControl(const QRectF &box, TileControl control, QChar icon, double iconSize,
                     const QColor &color);
    // The product picture covering `box` with rounded corners and a dark gradient rising from
    // its bottom (or left) edge; a placeholder until it is ready.
    void image(const QRectF &box, const QString &url, double radius, bool shadeFromLeft = false);

    struct Control {
        TileControl control;
        QRectF box;
    };
    // A text as drawn: its lines' box and font.
    struct Drawn {
        QString text;
        QRectF box;
        QFont font;

        // As a text its widget paints, the box moved by `origin`: its edges rounded so that
        // texts drawn edge to edge do not share a pixel.
        PaintedText painted(const QPointF &origin) const;
    };
    const QStringList &texts() const { return m_texts; }
    const QStringList &struck() const { return m_struck; }
    const QList<Control> &controls() const { return m_controls; }
    const QList<Drawn> &drawn() const { return m_drawn; }

private:
    QPainter *m_painter;
    QStringList m_texts;
    QList<Drawn> m_drawn;
    QStringList m_struck;
    QList<Control> m_controls;
};

class ProductTile {
public:
    explicit ProductTile(const TileStyle &style);
    virtual ~ProductTile() = default;

    void paint(QPainter &painter, const QRectF &rect, const TileState &state) const;
    // The control under `pos` (tile coordinates as the rect given); buttons lie over the tile.
    TileControl hitTest(const QPointF &pos, const QRectF &rect, const TileState &state) const;
    // What the tile shows: its texts in drawing order, those struck through, its controls.
    struct Shown {
        QStringList texts;
        QStringList struck;
        QList<TileControl> controls;
        QList<QRectF> controlBoxes;  // beside controls
        QList<TileCanvas::Drawn> drawn;  // where each text is drawn, in the rect's coordinates
    };
    Shown describe(const QRectF &rect, const TileState &state) const;

    // The picture's area of `product` inside `rect`: where a flight starts and the option
    // selector opens from. Empty without a picture.
    QRectF sourceRect(const QRectF &rect, const Product &product) const;
    // Whether a tap first flies the picture to the cart.
    virtual bool flies() const { return false; }
    // A height of its own instead of the grid's span down (list rows); 0 follows the grid.
    virtual double naturalHeight() const { return 0; }

    // A product counts as discounted when its price and discounted price differ.
    static bool isDiscounted(const Product &product);
    // The price a tile shows first: the base price, struck beside the red discounted one, when
    // discounted; else the price with the default options.
    static double listedPrice(const Product &product);

protected:
    virtual void draw(TileCanvas &canvas, const QRectF &rect, const TileState &state) const = 0;
    virtual QRectF imageArea(const QRectF &rect) const { return rect; }

    const TileStyle &style() const { return m_style; }
    QColor textColor() const { return m_style.textColor.value_or(tileInk); }

    // The shared layers of the template tiles: the white card with the product's picture
    // covering `imageBox`, and the quantity in the cart as a fill layer or as the minus and
    // trash row.
    void card(TileCanvas &canvas, const QRectF &rect, const QRectF &imageBox,
              const Product &product, bool shadeFromLeft = false) const;
    void quantityLayer(TileCanvas &canvas, const QRectF &rect, const TileState &state,
                       double digitSize) const;
    void minusTrashRow(TileCanvas &canvas, const QRectF &row, const TileState &state,
                       double iconSize, const QColor &background) const;

private:
    TileStyle m_style;
};
