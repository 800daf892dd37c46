/*
 * Turns a template kind and its metrics into plain rectangles in tile coordinates; nothing is
 * painted here. The functions in the sketch namespace derive gaps, radii and widths from the
 * metrics, and sketchBlocks uses them to place blocks inside a portrait frame. In the scrolling
 * cases Builder appends the blocks and records how far they reach along the scroll axis. Comparing
 * that extent with the frame's size tells how far a drawing can move.
 */
#include "widgets/menuSettings/sketches/sketchBlocks.h"

#include "components/icons/icons.h"

#include <algorithm>
#include <array>

namespace sketch {

double gap(SketchKind kind, const SketchMetrics &m)
{
    // A card grid with no gap at all reads as one block, so it keeps a hairline.
    if (kind == SketchKind::product && m.padding == 0)
        return 0.7;
    // A padding of 6 becomes a gap of 2 in a thumbnail and 5 in the enlarged copy.
    return m.isThumbnail ? m.padding / 3 : m.padding / 1.2;
}

double blockRadius(const SketchMetrics &m)
{
    return m.isThumbnail ? m.radius / 3 : m.radius / 1.2;
}

// Unlike blockRadius, the enlarged drawing keeps the full radius here: 12 stays 12, where a block
// gets 10.
double buttonRadius(const SketchMetrics &m)
{
    return m.isThumbnail ? m.radius / 3 : m.radius;
}

double barHeight(const SketchMetrics &m) { return m.isThumbnail ? 20 : 40; }
double iconSquare(const SketchMetrics &m) { return m.isThumbnail ? 12 : 40; }
double iconSize(const SketchMetrics &m) { return m.isThumbnail ? 6 : 16; }

double itemWidth(SketchKind kind, const SketchMetrics &m)
{
    const double g = gap(kind, m);
    // The 0.4 must match the frame's share of the tile width in sketchBlocks, or the rows no
    // longer fill the frame. At width 200 with a gap of 2 the inner width is 80: four cubes of
    // 17.5 plus five gaps, or two rectangles of 37 plus three gaps.
    const double inner = 0.4 * m.width;
    switch (kind) {
    case SketchKind::categoryCubeIcon4:
        return (inner - 5 * g) / 4;
    case SketchKind::categoryRect2:
        return (inner - 3 * g) / 2;
    case SketchKind::productDynamic:
        return inner - 2 * g;
    default:
        return 0;
    }
}

bool hasBackground(SketchKind kind)
{
    return kind == SketchKind::categoryRect2 || kind == SketchKind::product;
}

bool themedStrip(SketchKind kind)
{
    return kind == SketchKind::categoryHorizontalRect || kind == SketchKind::product;
}

SketchMetrics enlarged(const SketchMetrics &m, double screenMaxWidth)
{
    SketchMetrics big = m;
    // The layout is wider than the dialog, which paints it at about two thirds, so a bar 40 high
    // shows at about 27.
    big.width = 1.5 * screenMaxWidth;
    big.isSelected = false;
    big.isThumbnail = false;
    // The thumbnail's own background is dropped; the copy stands on the default grey.
    big.backgroundColor = tileGrey;
    return big;
}

}  // namespace sketch

namespace {

struct Builder {
    SketchLayout &out;
    double r;

    void block(double x, double y, double w, double h)
    {
        SketchBlock block;
        block.rect = QRectF(x, y, w, h);
        block.radius = r;
        out.blocks.append(block);
    }
    // Takes an absolute tile coordinate and stores the distance from the frame's start. It reads
    // out.scroll, so a horizontal case must set the direction first.
    void extendTo(double end)
    {
        const double start = out.scroll == Qt::Vertical ? out.frame.top() : out.frame.left();
        out.extent = std::max(out.extent, end - start);
    }
};

// Five food glyphs for the icon strip, then the button glyph the two button drawings share.
constexpr std::array stripIcons{Icons::restaurant, Icons::takeaway, Icons::kitchen, Icons::star,
                                Icons::category, Icons::grid};
constexpr QChar buttonIcon = Icons::grid;

}  // namespace

SketchLayout sketchBlocks(SketchKind kind, const SketchMetrics &m)
{
    SketchLayout out;
    const double w = m.width;
    out.tile = QRectF(0, 0, w, w);
    // At width 200 the frame starts at (60, 20) and measures 80 by 160.
    out.frame = QRectF(0.3 * w, 0.1 * w, 0.4 * w, 0.8 * w);
    const double g = sketch::gap(kind, m);
    Builder b{out, sketch::blockRadius(m)};
    const double x0 = out.frame.left();
    const double y0 = out.frame.top();
    const double fw = out.frame.width();
    const double fh = out.frame.height();

    switch (kind) {
    case SketchKind::categoryRect2: {
        out.scrolls = true;
        const double t = sketch::itemWidth(kind, m);
        const double h = t / 3;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col)
                b.block(x0 + g + col * (t + g), y0 + g + row * (h + g), t, h);
        // Only the bottom right block, the last one appended, carries the icon.
        out.blocks.last().icon = Icons::category;
        out.blocks.last().iconSize = t / 5;
        out.blocks.last().iconColor = sketch::frameGrey;
        b.extendTo(y0 + g + 3 * h + 2 * g + g);
        break;
    }
    case SketchKind::categoryHorizontalRect: {
        out.scrolls = true;
        out.scroll = Qt::Horizontal;
        const double bar = sketch::barHeight(m);
        double x = x0 + g;
        // The fractions add up to about 1.59 frame widths, so the bars overrun the frame whatever
        // the gap and the strip can be scrolled.
        for (int divisor : {6, 3, 4, 7, 5, 2}) {
            b.block(x, y0 + g, fw / divisor, bar);
            x += fw / divisor + g;
        }
        // x already includes the gap after the last bar, which leaves a margin at the scrolled
        // end.
        b.extendTo(x);
        break;
    }
    case SketchKind::categoryCubeIcon4: {
        out.scrolls = true;
        const double s = sketch::itemWidth(kind, m);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 4; ++col)
                b.block(x0 + g + col * (s + g), y0 + g + row * (s + g), s, s);
        b.extendTo(y0 + g + 2 * s + g + g);
        break;
    }
    case SketchKind::categoryHorizontalRectIcon: {
        out.scrolls = true;
        out.scroll = Qt::Horizontal;
        const double s = sketch::iconSquare(m);
        double x = x0 + g;
        for (QChar icon : stripIcons) {
            b.block(x, y0 + g, s, s);
            out.blocks.last().icon = icon;
            out.blocks.last().iconSize = sketch::iconSize(m);
            out.blocks.last().iconColor = sketch::strip;
            x += s + g;
        }
        b.extendTo(x);
        break;
    }
    // The two buttons leave scrolls false and extent 0, so they stay put in the frame.
    case SketchKind::categoryFixedFab:
    case SketchKind::categoryFloating: {
        const double s = sketch::iconSquare(m);
        const bool fixed = kind == SketchKind::categoryFixedFab;
        // The fixed button touches the frame's left edge a sixth of the way down; the floating one
        // keeps 0.04 of the tile width from the right edge and a sixth of the frame's height from
        // the bottom.
        const QRectF box = fixed ? QRectF(x0, y0 + fh / 6, s, s)
                                 : QRectF(x0 + fw - 0.04 * w - s, y0 + fh - fh / 6 - s, s, s);
        out.blocks.append(SketchBlock{box, sketch::buttonRadius(m), !fixed, buttonIcon,
                                      sketch::iconSize(m), sketch::strip});
        break;
    }
    case SketchKind::product: {
        out.scrolls = true;
        // A column count below 1 would divide by zero here and in the index arithmetic below.
        const int across = std::max(1, m.crossAxisCount);
        const double cw = (fw - 2 * g - (across - 1) * g) / across;
        // The ratio is width over height; zero or a negative value falls back to square cards.
        const double ch = m.childAspectRatio > 0 ? cw / m.childAspectRatio : cw;
        for (int i = 0; i < m.itemCount; ++i)
            b.block(x0 + g + (i % across) * (cw + g), y0 + g + (i / across) * (ch + g), cw, ch);
        // Rounds up, so five cards two across take three rows. With no cards rows is 0, and the
        // max below keeps the gap count from going negative.
        const int rows = (m.itemCount + across - 1) / across;
        b.extendTo(y0 + g + rows * ch + std::max(0, rows - 1) * g + g);
        break;
    }
    case SketchKind::productDynamic: {
        out.scrolls = true;
        const double W = sketch::itemWidth(kind, m);
        double y = y0 + g;
        // Each call lays one row at y and moves y past it and a gap. The sides passed below are
        // chosen so that count blocks and their inner gaps fill W exactly: with W 76 and a gap of
        // 2, four squares of 17.5 and three gaps.
        auto row = [&](int count, double side, double height) {
            for (int i = 0; i < count; ++i)
                b.block(x0 + g + i * (side + g), y, side, height);
            y += height + g;
        };
        row(1, W, W);
        row(4, (W - 3 * g) / 4, (W - 3 * g) / 4);
        row(1, W, W / 2);
        row(2, (W - g) / 2, (W - g) / 2);
        row(1, W, W / 5);
        row(3, (W - 2 * g) / 3, (W - 2 * g) / 3);
        row(2, (W - g) / 2, (W - g) / 1.3);
        b.extendTo(y);
        break;
    }
    }
    return out;
}
