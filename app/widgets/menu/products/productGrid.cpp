/*
 * Lays out the menu's products as tiles, paints them in one viewport without a widget for each,
 * and turns taps into changes of the sale. Model and style changes lead to makeTiles, which
 * rebuilds painters and spans and calls place for the rectangles. Painters, spans and rectangles
 * are matched to the model's rows by index, so they have to be rebuilt together. Rectangles are
 * kept in content coordinates; inView shifts them by the scroll value for painting and hit
 * testing. Drawing goes through m_frame, which is told which areas are out of date.
 */
#include "widgets/menu/products/productGrid.h"

#include "components/lists/menuProductsModel.h"
#include "components/widgets/decodedImageCache.h"
#include "components/widgets/keptFrame.h"
#include "components/widgets/thinScrollBar.h"
#include "core/hexColor.h"
#include "core/metrics.h"
#include "core/utils.h"
#include "models/device.h"
#include "providers/dataProvider.h"
#include "widgets/menu/products/templateTiles.h"
#include "widgets/menu/products/tileForModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

// What a tile's repaint covers: its rectangle and the pixel its antialiased edge reaches.
QRect tileRepaint(const QRectF &tile)
{
    // Rounds outwards to whole pixels before adding the extra one: a tile from 10.4 to 20.2
    // becomes 10 to 21 and then 9 to 22.
    return tile.toAlignedRect().adjusted(-1, -1, 1, 1);
}

// Used when the menu's own background colour gives no valid colour.
const QColor gridDefaultBackground = QColor::fromRgba(0xFFF7F8FA);

// The leftmost start column where `span` columns have the smallest top.
std::pair<int, double> lowestStart(const QList<double> &tops, int span)
{
    // A tile must clear every column it covers, so the top of a start is the largest among them.
    // With tops 100, 0, 0, 50 and a span of 2 the starts give 100, 0 and 50, so start 1 wins. The
    // strict comparison keeps the leftmost of equals. The span must not exceed the number of
    // columns, or no start is tried.
    int best = 0;
    double bestTop = std::numeric_limits<double>::max();
    for (int start = 0; start + span <= tops.size(); ++start) {
        const double top = *std::max_element(tops.cbegin() + start, tops.cbegin() + start + span);
        if (top < bestTop) {
            bestTop = top;
            best = start;
        }
    }
    return {best, bestTop};
}

}  // namespace

// Spans are counted in 120ths of the row: 40 gives three tiles and 60 gives two. Zero or less
// counts as 1, and more than 120 still gives one tile, so the result can be divided by.
int tilesPerRow(int across)
{
    return qMax(1, 120 / qMax(1, across));
}

GridPlacement placeStaggered(const QList<GridSpan> &spans, double width, double spacing)
{
    // Lanes that every tile's share of the row divides.
    int lanes = 1;
    // Tiles of a third and of a half give 6 lanes, of which they take 2 and 3. The least common
    // multiple makes every tile a whole number of lanes wide.
    for (const GridSpan &span : spans) {
        lanes = std::lcm(lanes, tilesPerRow(span.across));
    }
    // Each lane includes the gap to its right, so one spacing is added for the last. A width of
    // 290 with spacing 10 and 6 lanes gives 50; a tile over 2 lanes is 90 wide, and three of them
    // with two gaps fill the 290 again.
    const double lane = (width + spacing) / lanes;
    GridPlacement placement;
    QList<double> tops(lanes, 0.0);
    for (const GridSpan &span : spans) {
        const int across = lanes / tilesPerRow(span.across);
        const auto [start, top] = lowestStart(tops, across);
        const double tileWidth = across * lane - spacing;
        // Height is counted in the same unit as width, gap included, so equal counts across and
        // down make a square: 90 wide with 40 across gives a cell of 2.5, and 40 down gives 90.
        const double cell = (tileWidth + spacing) / qMax(1, span.across);
        const double height = qMax(1, span.down) * cell - spacing;
        placement.rects.append(QRectF(start * lane, top, tileWidth, height));
        // All the covered lanes move to the same bottom, so space left above a wide tile in a
        // shorter lane is not filled later.
        std::fill(tops.begin() + start, tops.begin() + start + across, top + height + spacing);
    }
    // The tops include the gap after the last tile, which is taken off again here.
    placement.height = spans.isEmpty() ? 0 : qMax(0.0, *std::max_element(tops.cbegin(), tops.cend()) - spacing);
    return placement;
}

ProductGrid::ProductGrid(DataProvider &provider, QWidget *parent)
    : QAbstractScrollArea(parent),
      m_provider(provider),
      m_model(new MenuProductsModel(provider, this)),
      m_frame(new KeptFrame(viewport()))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ThinScrollBar(Qt::Vertical));
    // Promises Qt that paintEvent covers every pixel, which it keeps by filling each dirty
    // rectangle before drawing tiles.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Tiles hang from the top: a view made shorter (the cart footer coming in) keeps what it
    // shows and repaints only what a taller one uncovers.
    setAttribute(Qt::WA_StaticContents);
    viewport()->setAttribute(Qt::WA_StaticContents);
    verticalScrollBar()->setSingleStep(40);
    connect(m_model, &QAbstractItemModel::modelReset, this, &ProductGrid::makeTiles);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &ProductGrid::makeTiles);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ProductGrid::makeTiles);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &ProductGrid::followRows);
    connect(&provider, &DataProvider::menuChanged, this, &ProductGrid::followStyle);
    // A picture that became ready repaints the tiles in view; Qt merges the updates.
    connect(&DecodedImageCache::instance(), &DecodedImageCache::ready, m_frame, &KeptFrame::invalidateAll);
    // The model may hold rows already, for which no signal will come.
    makeTiles();
}

ProductGrid::~ProductGrid() = default;

// Gathers everything the painters take from the screen and the menu into one value, so followStyle
// can compare it with the last one to tell whether the tiles must be made anew.
TileStyle ProductGrid::tileStyle() const
{
    TileStyle style;
    style.screenWidth = utils::getScreenWidth(this);
    style.safeWidth = utils::getSafeWidth(this);
    style.fullScreen = Device::isFullScreen();
    style.largePortrait = utils::isPortrait(this) && style.screenWidth > 1200;
    const MenuStyles &menuStyle = std::as_const(m_provider).menu().style;
    style.fill = menuStyle.menuFillType == MenuFillType::fill;
    style.radius = menuStyle.productRadius;
    style.padding = menuStyle.productPadding;
    style.textColor = HexColor::fromHex(menuStyle.textColor);
    return style;
}

bool ProductGrid::isListForm() const
{
    return m_provider.menu().isListModel();
}

// In list form every product gets the same kind of row; otherwise the product's template picks the
// painter.
std::unique_ptr<ProductTile> ProductGrid::makeTile(const Product &product) const
{
    if (!m_listForm) {
        return tileForModel(product, m_style);
    }
    TileStyle rowStyle = m_style;
    // Rows do not take the menu's text colour, only the grid tiles do.
    rowStyle.textColor.reset();
    return std::make_unique<ProductList>(rowStyle, m_style.padding);
}

// Relies on m_style and m_anySubTitle, so makeTiles has to set both before asking for any span.
GridSpan ProductGrid::spanOf(const Product &product) const
{
    return {product.crossAxisCellCount(m_style.screenWidth, m_style.fullScreen),
            product.mainAxisCellCount(m_style.screenWidth, m_style.fullScreen,
                                      utils::isPortrait(this), m_anySubTitle)};
}

void ProductGrid::makeTiles()
{
    m_tiles.clear();
    m_spans.clear();
    m_style = tileStyle();
    m_listForm = isListForm();
    const int rows = m_model->rowCount();
    m_anySubTitle = false;
    // A separate pass over all rows, because a subtitle on one product counts in the span of every
    // tile, including those before it.
    for (int row = 0; row < rows; ++row) {
        m_anySubTitle = m_anySubTitle || !m_model->product(row).subTitle.isEmpty();
    }
    m_tiles.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const Product &product = m_model->product(row);
        m_tiles.push_back(makeTile(product));
        m_spans.append(spanOf(product));
    }
    place();
    m_frame->invalidateAll();  // new tiles, maybe in the same places
}

// An empty role list means, by Qt's convention, that anything may have changed, so it rebuilds as
// well.
void ProductGrid::followRows(const QModelIndex &top, const QModelIndex &bottom,
                             const QList<int> &roles)
{
    // The template picks the painter and the subtitles the spans; the rest is read at paint.
    const bool reshaped = roles.isEmpty() || roles.contains(MenuProductsModel::TemplateRole)
                          || roles.contains(MenuProductsModel::SubTitleRole);
    if (reshaped) {
        makeTiles();
        return;
    }
    for (int row = top.row(); row <= bottom.row(); ++row) {
        repaintTile(row);
    }
}

void ProductGrid::followStyle()
{
    // A change that affects neither style nor form keeps the tiles and their places.
    if (tileStyle() != m_style || isListForm() != m_listForm) {
        makeTiles();
    } else {
        m_frame->invalidateAll();  // the background is the menu's
    }
}

void ProductGrid::repaintTile(int index)
{
    // Skips a row that has no rectangle yet and a tile scrolled out of view.
    if (index < m_rects.size() && inView(index).intersects(viewport()->rect())) {
        m_frame->invalidate(tileRepaint(inView(index)));
    }
}

void ProductGrid::place()
{
    // The padding is both the gap between tiles and the margin around them, hence twice off the
    // width.
    const double spacing = m_style.padding;
    const double width = viewport()->width() - 2 * spacing;
    // Remembered for resizeEvent, which compares them to choose between new tiles and a new
    // placement.
    m_placedWidth = viewport()->width();
    m_placedPortrait = utils::isPortrait(this);
    GridPlacement placement;
    // Stacks full-width rows only in list form and when the first tile names a height of its own;
    // the first speaks for all. Everything else, also an empty grid, goes through the staggered
    // placement.
    const bool rows = !m_tiles.empty() && m_tiles.front()->naturalHeight() > 0 && m_listForm;
    if (rows) {
        double top = 0;
        for (const auto &tile : m_tiles) {
            placement.rects.append(QRectF(0, top, width, tile->naturalHeight()));
            top += tile->naturalHeight();
        }
        placement.height = top;
    } else {
        placement = placeStaggered(m_spans, width, spacing);
    }
    QList<QRectF> rects;
    rects.reserve(placement.rects.size());
    for (const QRectF &rect : std::as_const(placement.rects)) {
        rects.append(rect.translated(spacing, spacing + m_topInset));
    }
    const bool moved = rects != m_rects;
    m_rects = std::move(rects);
    // An inset of 50, tiles 700 high and a spacing of 10 make 770; in a viewport of 600 the range
    // ends at 170. Content that fits gives a range of 0.
    const int content = qCeil(m_topInset + placement.height + 2 * spacing);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, content - viewport()->height()));
    // A shorter view of the same tiles (the cart footer coming in) repaints nothing: what it
    // still shows stays as drawn, and a scroll it forces repaints by itself.
    if (moved) {
        m_frame->invalidateAll();
    }
    // Sent after every placement, even when no rectangle moved, since the scroll range may have
    // changed.
    Q_EMIT tilesPlaced();
}

void ProductGrid::setTopInset(int inset)
{
    if (inset != m_topInset) {
        m_topInset = inset;
        place();
    }
}

// Returns a copy, so the pickup mark reaches the sale and the signals but not the model's own
// product.
Product ProductGrid::product(int index) const
{
    Product product = m_model->product(index);
    // A pickup order takes everything away.
    product.toTake = product.toTake || Utils::selectedOrderType() == OrderType::pickup;
    return product;
}

// The ordered quantity is read from the model on each call, so the tiles keep none that could go
// stale.
TileState ProductGrid::stateOf(int index) const
{
    return {m_model->product(index), m_model->orderedQty(index)};
}

QRectF ProductGrid::inView(int index) const
{
    return m_rects.at(index).translated(0, -verticalScrollBar()->value());
}

// Compares in content coordinates and goes through every rectangle, giving the indexes in
// ascending order. Tiles that merely touch the edge are left out.
QList<int> ProductGrid::indexesInView() const
{
    QList<int> shown;
    const QRectF view(0, verticalScrollBar()->value(), viewport()->width(), viewport()->height());
    for (int i = 0; i < m_rects.size(); ++i) {
        if (m_rects.at(i).intersects(view)) {
            shown.append(i);
        }
    }
    return shown;
}

QList<ProductGrid::ShownTile> ProductGrid::shownTiles() const
{
    QList<ShownTile> shown;
    for (const int i : indexesInView()) {
        const ProductTile::Shown what = m_tiles.at(i)->describe(inView(i), stateOf(i));
        const Product &product = m_model->product(i);
        shown.append({i, product.id, product.name, inView(i), what.texts, what.struck,
                      what.controls, what.controlBoxes});
    }
    return shown;
}

QList<PaintedText> ProductGrid::paintedTexts() const
{
    QList<PaintedText> painted;
    // Tiles are described in viewport coordinates; the viewport's position turns them into the
    // grid's.
    const QPointF origin = viewport()->pos();
    for (const int i : indexesInView()) {
        const ProductTile::Shown what = m_tiles.at(i)->describe(inView(i), stateOf(i));
        for (const TileCanvas::Drawn &drawn : what.drawn) {
            painted.append(drawn.painted(origin));
        }
    }
    return painted;
}

QString ProductGrid::spokenName(int index) const
{
    return m_model->index(index).data(Qt::AccessibleTextRole).toString();
}

// Scrolls no further than needed: with a view 600 high at 100, a tile ending at 750 moves it to
// 150. Rounding goes down at the top and up at the bottom, so no fraction of the tile stays
// hidden.
void ProductGrid::showTile(int index)
{
    const QRectF rect = m_rects.at(index);
    QScrollBar *bar = verticalScrollBar();
    if (rect.top() < bar->value()) {
        bar->setValue(qFloor(rect.top()));
    } else if (rect.bottom() > bar->value() + viewport()->height()) {
        bar->setValue(qCeil(rect.bottom() - viewport()->height()));
    }
}

void ProductGrid::activate(int index, TileControl control)
{
    if (index < 0 || index >= tileCount()) {
        return;
    }
    const ProductTile &tile = *m_tiles.at(index);
    // A control counts only while the tile really shows it in its present state, so a request for
    // minus on a tile without one does nothing. The tile itself needs no such test.
    if (control != TileControl::tile &&
        !tile.describe(m_rects.at(index), stateOf(index)).controls.contains(control)) {
        return;
    }
    // A copy taken before the sale is changed, so it does not depend on what the model does in
    // response.
    const Product product = this->product(index);
    switch (control) {
    case TileControl::minus:
        m_provider.removeMemberSaleItem(product);
        return;
    case TileControl::trash:
        m_provider.removeAllMemberSaleItem(product);
        return;
    case TileControl::none:
        return;
    case TileControl::tile:
        break;
    }
    QRectF source = tile.sourceRect(inView(index), product);
    if (!source.isEmpty()) {
        // Global coordinates, because the receivers of the signals may be other widgets.
        source.moveTopLeft(viewport()->mapToGlobal(source.topLeft()));
    }
    // A product with sub-products is not added here; the signal leaves that to whoever offers the
    // options.
    if (product.hasSubProducts) {
        Q_EMIT optionsRequested(product, source);
        return;
    }
    // The signal goes out before the product is added, while the tile and its place are still
    // those that were tapped. Without a flight the product is added all the same.
    if (tile.flies() && !source.isEmpty()) {
        Q_EMIT flightRequested(product, source);
    }
    m_provider.addMemberSaleItem(product);
}

// Gives -1 between tiles and outside them, which the mouse handlers and activate take as no tile.
int ProductGrid::tileAt(const QPointF &viewportPos) const
{
    for (const int i : indexesInView()) {
        if (inView(i).contains(viewportPos)) {
            return i;
        }
    }
    return -1;
}

void ProductGrid::paintEvent(QPaintEvent *event)
{
    // Found at the first rectangle drawn, for all of them: a paint that only copies needs none.
    std::optional<QList<int>> shown;
    QColor background;
    m_frame->paint(event, [this, &shown, &background](QPainter &painter, const QRect &dirty) {
        if (!shown) {
            shown = indexesInView();
            background = HexColor::fromHex(std::as_const(m_provider).menu().style.backgroundColor)
                             .value_or(gridDefaultBackground);
        }
        // The background comes first, for the whole dirty rectangle: it clears old tiles and keeps
        // the promise of an opaque paint.
        painter.fillRect(dirty, background);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const int i : std::as_const(*shown)) {
            const QRectF rect = inView(i);
            // A tile stays within what its own repaint covers: a price row longer than the tile
            // would leave its end beside it when the tile alone is drawn again.
            const QRect covered = tileRepaint(rect) & dirty;
            if (!covered.isEmpty()) {
                // Each tile replaces the clip of the one before, so the clip needs no restoring
                // inside the loop.
                painter.setClipRect(covered);
                m_tiles.at(i)->paint(painter, rect, stateOf(i));
            }
        }
    });
}

void ProductGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The column count follows the screen's orientation as well as its width.
    if (viewport()->width() != m_placedWidth || utils::isPortrait(this) != m_placedPortrait) {
        // Spans depend on the screen's width and orientation, so a new placement of the old spans
        // would not do. A change of height alone only needs the placement and scroll range.
        makeTiles();
    } else {
        place();
    }
}

void ProductGrid::mousePressEvent(QMouseEvent *event)
{
    m_pressed = tileAt(event->position());
}

void ProductGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = tileAt(event->position());
    // The press is forgotten whatever follows, so a later release cannot pair with it. A tap
    // counts only when press and release hit the same tile.
    const int pressed = std::exchange(m_pressed, -1);
    if (index < 0 || index != pressed) {
        return;
    }
    // The control is found from the release point alone; the press only has to be on the same
    // tile.
    activate(index, m_tiles.at(index)->hitTest(event->position(), inView(index), stateOf(index)));
}

// Replaces the base class's handling: the frame is told the distance and takes care of the
// viewport, and the rectangles stay unchanged because inView reads the scroll value.
void ProductGrid::scrollContentsBy(int dx, int dy)
{
    m_frame->scroll(dx, dy);
}
