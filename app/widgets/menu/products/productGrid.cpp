#include "widgets/menu/products/productGrid.h"

#include "components/widgets/decodedImageCache.h"
#include "core/hexColor.h"
#include "core/metrics.h"
#include "core/myTextFormats.h"
#include "core/utils.h"
#include "models/device.h"
#include "providers/dataProvider.h"
#include "widgets/menu/products/templateTiles.h"
#include "widgets/menu/products/tileForModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

const QColor gridDefaultBackground = QColor::fromRgba(0xFFF7F8FA);

// The leftmost start column where `span` columns have the smallest top.
std::pair<int, double> lowestStart(const QList<double> &tops, int span)
{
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

GridPlacement placeStaggered(const QList<GridSpan> &spans, double width, int columns,
                             double spacing)
{
    GridPlacement placement;
    columns = qMax(1, columns);
    const double unit = (width + spacing) / columns;
    QList<double> tops(columns, 0.0);
    for (const GridSpan &span : spans) {
        const int across = std::clamp(span.across, 1, columns);
        const int down = qMax(1, span.down);
        const auto [start, top] = lowestStart(tops, across);
        placement.rects.append(QRectF(start * unit, top, across * unit - spacing, down * unit - spacing));
        std::fill(tops.begin() + start, tops.begin() + start + across, top + down * unit);
    }
    placement.height = tops.isEmpty() ? 0 : qMax(0.0, *std::max_element(tops.cbegin(), tops.cend()) - spacing);
    return placement;
}

ProductGrid::ProductGrid(DataProvider *provider, QWidget *parent)
    : QAbstractScrollArea(parent), m_provider(provider)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(40);
    if (provider) {
        connect(provider, &DataProvider::menuChanged, this, &ProductGrid::rebuild);
        connect(provider, &DataProvider::cartChanged, this, &ProductGrid::followCart);
    }
    // A picture that became ready repaints the tiles in view; Qt merges the updates.
    connect(&DecodedImageCache::instance(), &DecodedImageCache::ready, viewport(),
            qOverload<>(&QWidget::update));
    rebuild();
}

ProductGrid::~ProductGrid() = default;

int ProductGrid::columnsFor(double screenWidth, bool portrait)
{
    if (screenWidth > 1200) {
        return portrait ? 120 : 102;
    }
    return 90;
}

int ProductGrid::sideColumnsFor(double screenWidth)
{
    return screenWidth > 1200 ? 60 : 90;
}

void ProductGrid::setSideColumn(bool side)
{
    if (m_sideColumn != side) {
        m_sideColumn = side;
        rebuild();
    }
}

TileStyle ProductGrid::tileStyle() const
{
    TileStyle style;
    style.screenWidth = utils::getScreenWidth(this);
    style.safeWidth = utils::getSafeWidth(this);
    style.fullScreen = Device::isFullScreen();
    style.largePortrait = utils::isPortrait(this) && style.screenWidth > 1200;
    if (m_provider) {
        const MenuStyles &menuStyle = m_provider->menu().style;
        style.fill = menuStyle.menuFillType == MenuFillType::fill;
        style.radius = menuStyle.productRadius;
        style.padding = menuStyle.productPadding;
        style.textColor = HexColor::fromHex(menuStyle.textColor);
    }
    return style;
}

void ProductGrid::rebuild()
{
    m_tiles.clear();
    m_spans.clear();
    if (!m_provider) {
        place();
        return;
    }
    Menu &menu = m_provider->menu();
    const QList<Product> products = menu.selectedCategoryItems();
    const bool listRows = menu.isListModel();
    const TileStyle style = tileStyle();
    const bool portrait = utils::isPortrait(this);
    const bool anySubTitle = std::any_of(products.cbegin(), products.cend(),
                                         [](const Product &p) { return !p.subTitle.isEmpty(); });
    m_columns = m_sideColumn ? sideColumnsFor(style.screenWidth)
                             : columnsFor(style.screenWidth, portrait);
    // A pickup order takes everything away.
    const bool pickup = Utils::selectedOrderType() == OrderType::pickup;
    m_tiles.reserve(products.size());
    for (Product product : products) {
        product.toTake = product.toTake || pickup;
        if (listRows) {
            TileStyle rowStyle = style;
            rowStyle.textColor.reset();
            m_tiles.push_back(std::make_unique<ProductList>(product, rowStyle, style.padding));
        } else {
            m_tiles.push_back(tileForModel(product, style));
        }
        m_spans.append({product.crossAxisCellCount(style.screenWidth, style.fullScreen),
                        product.mainAxisCellCount(style.screenWidth, style.fullScreen, portrait,
                                                  anySubTitle)});
    }
    m_units = QList<int>(products.size(), 0);
    followCart();
    place();
}

void ProductGrid::place()
{
    const double spacing = m_provider ? m_provider->menu().style.productPadding : 8;
    const double width = viewport()->width() - 2 * spacing;
    m_placedWidth = viewport()->width();
    m_placedPortrait = utils::isPortrait(this);
    GridPlacement placement;
    const bool rows = !m_tiles.empty() && m_tiles.front()->naturalHeight() > 0 &&
                      m_provider && m_provider->menu().isListModel();
    if (rows) {
        double top = 0;
        for (const auto &tile : m_tiles) {
            placement.rects.append(QRectF(0, top, width, tile->naturalHeight()));
            top += tile->naturalHeight();
        }
        placement.height = top;
    } else {
        placement = placeStaggered(m_spans, width, m_columns, spacing);
    }
    m_rects.clear();
    m_rects.reserve(placement.rects.size());
    for (const QRectF &rect : std::as_const(placement.rects)) {
        m_rects.append(rect.translated(spacing, spacing));
    }
    const int content = qCeil(placement.height + 2 * spacing);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, content - viewport()->height()));
    viewport()->update();
    Q_EMIT tilesPlaced();
}

void ProductGrid::followCart()
{
    if (!m_provider) {
        return;
    }
    const QHash<QString, int> units = unitsByProduct(m_provider->saleItems());
    const QRectF view = viewport()->rect();
    for (int i = 0; i < m_units.size(); ++i) {
        const int qty = units.value(m_tiles.at(i)->product().id);
        if (qty == m_units.at(i)) {
            continue;
        }
        m_units[i] = qty;
        if (i < m_rects.size() && inView(i).intersects(view)) {
            viewport()->update(inView(i).toAlignedRect().adjusted(-1, -1, 1, 1));
        }
    }
}

QRectF ProductGrid::inView(int index) const
{
    return m_rects.at(index).translated(0, -verticalScrollBar()->value());
}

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
        const ProductTile &tile = *m_tiles.at(i);
        const ProductTile::Shown what = tile.describe(inView(i), stateOf(i));
        shown.append({i, tile.product().id, tile.product().name, inView(i), what.texts,
                      what.struck, what.controls, what.controlBoxes});
    }
    return shown;
}

QString ProductGrid::spokenName(int index) const
{
    const Product &product = m_tiles.at(index)->product();
    return product.name + QStringLiteral(", ") +
           ExtendedDouble::toMoneyWithCurrency(product.discountedPrice);
}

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
    if (!m_provider || index < 0 || index >= tileCount()) {
        return;
    }
    const ProductTile &tile = *m_tiles.at(index);
    if (control != TileControl::tile &&
        !tile.describe(m_rects.at(index), stateOf(index)).controls.contains(control)) {
        return;
    }
    const Product product = tile.product();
    switch (control) {
    case TileControl::minus:
        m_provider->removeMemberSaleItem(product);
        return;
    case TileControl::trash:
        m_provider->removeAllMemberSaleItem(product);
        return;
    case TileControl::none:
        return;
    case TileControl::tile:
        break;
    }
    QRectF source = tile.sourceRect(inView(index));
    if (!source.isEmpty()) {
        source.moveTopLeft(viewport()->mapToGlobal(source.topLeft()));
    }
    if (product.hasSubProducts) {
        Q_EMIT optionsRequested(product, source);
        return;
    }
    if (tile.flies() && !source.isEmpty()) {
        Q_EMIT flightRequested(product, source);
    }
    m_provider->addMemberSaleItem(product);
}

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
    QPainter painter(viewport());
    QColor background = gridDefaultBackground;
    if (m_provider) {
        background = HexColor::fromHex(m_provider->menu().style.backgroundColor).value_or(background);
    }
    painter.fillRect(event->rect(), background);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF dirty = event->rect();
    for (const int i : indexesInView()) {
        const QRectF rect = inView(i);
        if (rect.intersects(dirty)) {
            m_tiles.at(i)->paint(painter, rect, stateOf(i));
        }
    }
}

void ProductGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The column count follows the screen's orientation as well as its width.
    if (viewport()->width() != m_placedWidth || utils::isPortrait(this) != m_placedPortrait) {
        rebuild();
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
    const int pressed = std::exchange(m_pressed, -1);
    if (index < 0 || index != pressed) {
        return;
    }
    activate(index, m_tiles.at(index)->hitTest(event->position(), inView(index), stateOf(index)));
}

void ProductGrid::scrollContentsBy(int, int)
{
    viewport()->update();
}
