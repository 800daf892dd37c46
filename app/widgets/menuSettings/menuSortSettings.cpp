/*
 * Shows the page on which a branch menu's groups, categories and products are put in order by
 * holding and dragging, and sends each new order. build() brings the page to the provider's menu
 * after a change, a resize or a selection; groups and categories are child widgets, while products
 * are cells painted on one canvas. The event filter turns mouse events from those three areas into
 * press(), move() and release(), with lift() run by the hold timer between them. They share
 * m_drag, which refers to items by index, so a drag has to be cancelled before the items of its
 * level are replaced.
 */
#include "widgets/menuSettings/menuSortSettings.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/widgets/decodedImageCache.h"
#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "core/enums.h"
#include "core/hexColor.h"
#include "core/metrics.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "core/preferences.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/common/catalogue/orderSaver.h"
#include "widgets/common/groups/groupArea.h"
#include "widgets/common/groups/menuCategory.h"
#include "widgets/common/groups/menuGroupTiles.h"
#include "widgets/common/productTiles/productTile.h"
#include "widgets/menuSettings/menuSortTutorial.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString tutorialSeenKey = u"menuSortTutorialSeen"_s;
const QColor cellInk = QColor::fromRgba(0xFF00394D);

QFont cellFont(double size, QFont::Weight weight)
{
    QFont font;
    font.setPixelSize(qRound(size));
    font.setWeight(weight);
    return font;
}

// The rounded box is made taller by one radius and cut back to the box, so only the upper corners
// stay round. For a box 100 high and a radius of 12 the shape is 112 high, its lower curves start
// at 100, and the cut removes exactly those.
QPainterPath topRounded(const QRectF &box, double radius)
{
    QPainterPath path;
    path.addRoundedRect(box.adjusted(0, 0, 0, radius), radius, radius);
    QPainterPath cut;
    cut.addRect(box);
    return path.intersected(cut);
}

}  // namespace

// Works with or without a painter: the shapes and the picture need one, while the texts go through
// the canvas either way. A canvas built on a null painter therefore collects the same texts at the
// same places, which paintedTexts() and productCellTexts() rely on. A new text has to go through
// canvas.text() to be found there.
void ProductStaggerOrder::paint(TileCanvas &canvas, const QRectF &rect) const
{
    // The picture takes what the text band leaves of the cell; a cell lower than the band gets a
    // picture of height 0 rather than a negative one.
    const QRectF imageBox(rect.topLeft(), QSizeF(rect.width(), std::max(rect.height() - textHeight, 0.0)));
    if (QPainter *painter = canvas.painter()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        // A faint shadow, then the white card.
        painter->setBrush(QColor(0, 0, 0, 18));
        painter->drawRoundedRect(rect.translated(0, 1.5), radius, radius);
        painter->setBrush(Qt::white);
        painter->drawRoundedRect(rect, radius, radius);
        // The picture is decoded with its corners rounded and a radius taller than its box, so
        // that its lower corners fall under the text and a plain rectangle clips it: a path
        // clip per cell would make every repaint of the grid several times slower.
        const QSize decoded(qRound(imageBox.width()), qRound(imageBox.height() + radius));
        // isNoImage() is asked first because imageUrl is dereferenced in the other branch.
        const QPixmap picture = product.isNoImage() ? QPixmap()
                                                     : DecodedImageCache::instance().pixmap(
                                                           QUrl(*product.imageUrl), decoded, {.radius = radius});
        // A null picture also stands for one the cache cannot deliver yet; the placeholder is
        // drawn meanwhile, and the cache's ready signal repaints the canvas.
        if (!picture.isNull()) {
            painter->save();
            painter->setClipRect(imageBox);
            painter->drawPixmap(imageBox.topLeft(), picture);
            painter->restore();
        } else {
            painter->fillPath(topRounded(imageBox, radius), QColor(0xEE, 0xF1, 0xF4));
            Icons::paint(*painter, imageBox, Icons::image, std::min(imageBox.height() / 3, 40.0),
                         QColor(0xC5, 0xCC, 0xD3));
        }
    }
    // The position badge.
    const QString position = QString::number(number);
    const QFont badgeFont = cellFont(11, QFont::Bold);
    // The badge is at least as wide as it is high, so a short number sits in a circle: a text 6 px
    // wide gives 18 and is raised to 20, one 15 px wide gives 27.
    const double badgeWidth = std::max(20.0, TileCanvas::textWidth(position, badgeFont) + 12);
    const QRectF badge(rect.left() + 6, rect.top() + 6, badgeWidth, 20);
    if (QPainter *painter = canvas.painter()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 0, 0, 140));
        painter->drawRoundedRect(badge, 10, 10);
    }
    canvas.text(badge, position, {.font = badgeFont, .color = Qt::white, .align = Qt::AlignCenter});
    // The name starts 5 px under the picture and takes 18, and the price takes the next 16, so the
    // texts reach 39 px below the picture. Changing one of these numbers means checking textHeight
    // as well.
    const double textTop = imageBox.bottom() + 5;
    canvas.text(QRectF(rect.left() + 8, textTop, rect.width() - 16, 18), product.name,
                {.font = cellFont(13, QFont::DemiBold), .color = cellInk});
    canvas.text(QRectF(rect.left() + 8, textTop + 18, rect.width() - 16, 16), ExtendedDouble::toExpand1K(product.price),
                {.font = cellFont(12, QFont::Normal), .color = QColor(0x4F, 0x5B, 0x66),
                 .strike = ProductTile::isDiscounted(product)});
}

// The product grid: painted cells, none of them a widget. The texts of the cells in view are
// its accessible parts (a class of its own: Qt answers for a plain QWidget before the kit).
class SortProductCanvas : public QWidget, public PaintedTexts {
    Q_OBJECT
public:
    explicit SortProductCanvas(MenuSortSettings *page) : QWidget(page), m_page(page)
    {
        setObjectName(u"menuSortProducts"_s);
        setAccessibleName(u"products"_s);
        connect(&DecodedImageCache::instance(), &DecodedImageCache::ready, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        TileCanvas canvas(&painter);
        const QList<QRectF> &cells = m_page->m_placement.cells;
        const bool dragging = m_page->m_drag.lifted && m_page->m_drag.level == MenuSortSettings::Level::product;
        const QRectF shown = event->rect();
        // Rectangles and products are two lists filled in separate steps, so the index is checked
        // against both.
        for (int i = 0; i < cells.size() && i < m_page->m_products.size(); ++i) {
            // The exposed area is widened by 4 px up and down because a cell's shadow lies 1.5 px
            // below its rectangle: a repaint of just that strip must still draw the cell.
            if (!cells.at(i).intersects(shown.adjusted(0, -4, 0, 4))) {
                continue;
            }
            // The lifted product stays in its place, drawn faint, until the drop; the opacity is
            // set for each cell, so the next one is back at full strength.
            painter.setOpacity(dragging && m_page->m_drag.index == i ? 0.3 : 1.0);
            m_page->productCell(i).paint(canvas, cells.at(i));
        }
        painter.setOpacity(1);
        // Drawn after all the cells, so that no neighbouring cell or shadow covers the border.
        if (dragging && m_page->m_drag.hover >= 0 && m_page->m_drag.hover < cells.size()) {
            painter.setPen(QPen(Theme::colors().primary, 2));
            painter.setBrush(Qt::NoBrush);
            const double r = m_page->m_productRadius;
            painter.drawRoundedRect(cells.at(m_page->m_drag.hover).adjusted(1, 1, -1, -1), r, r);
        }
    }

public:
    QList<PaintedText> paintedTexts() const override
    {
        if (m_page->isTutorialShown()) {
            return {};  // under the tutorial, nothing of the grid is read
        }
        const QRectF shown = visibleRegion().boundingRect();
        const QList<QRectF> &cells = m_page->m_placement.cells;
        QList<PaintedText> painted;
        for (int i = 0; i < cells.size() && i < m_page->m_products.size(); ++i) {
            // Only cells wholly in view are reported; one cut by the edge of the scroll area is
            // left out with all its texts.
            if (!shown.contains(cells.at(i))) {
                continue;
            }
            // Without a painter, paint() draws nothing and only records the texts and their
            // rectangles.
            TileCanvas canvas(nullptr);
            m_page->productCell(i).paint(canvas, cells.at(i));
            for (const TileCanvas::Drawn &drawn : canvas.drawn()) {
                painted.append(drawn.painted({}));
            }
        }
        return painted;
    }

private:
    MenuSortSettings *m_page;
};

// Over the body: the floating copy of what is dragged and the hover border of a group tile.
class SortDragLayer : public QWidget {
public:
    explicit SortDragLayer(MenuSortSettings *page, QWidget *parent) : QWidget(parent), m_page(page)
    {
        // The layer covers the whole body, so mouse events have to pass through it to the tiles,
        // chips and cells below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const MenuSortSettings::Drag &drag = m_page->m_drag;
        if (!drag.lifted) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The border of a group is painted here because the tiles are child widgets and would
        // cover anything their parent paints. For a product the canvas paints the border itself,
        // and a category gets none.
        if (drag.level == MenuSortSettings::Level::group && drag.hover >= 0) {
            const double r = m_page->m_provider ? m_page->m_provider->menu().style.groupRadius : 0;
            painter.setPen(QPen(Theme::colors().primary, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(m_page->itemRect(drag.level, drag.hover).adjusted(1, 1, -1, -1), r, r);
        }
        painter.setOpacity(0.85);
        painter.drawPixmap(m_page->floatingTopLeft(), drag.copy);
    }

private:
    MenuSortSettings *m_page;
};

MenuSortSettings::MenuSortSettings(QString branchId, QString masterId, DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_branchId(std::move(branchId)), m_masterId(std::move(masterId)), m_provider(&provider),
      m_saver(std::make_shared<OrderSaver>()), m_requests(std::make_unique<screen::RequestSlot>(this))
{
    setObjectName(u"menuSortSettings"_s);
    setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_help = new MyIconButton({.icon = Icons::info, .onTap = [this] { openTutorial(); }});
    m_help->setObjectName(u"menuSortHelp"_s);
    auto *back = new MyBackButton([this] {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this, u"refresh"_s);
        }
    });
    back->setObjectName(u"menuSortBack"_s);
    m_bar = new PageAppBar({.title = u"Эрэмбэ"_s.toUpper(), .actions = {m_help}, .backButton = back});
    outer->addWidget(m_bar);

    m_body = new QWidget;
    m_body->setObjectName(u"menuSortBody"_s);
    // The drag layer and the tutorial are not in the body's layout; the filter gives them the
    // body's size on each resize.
    m_body->installEventFilter(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new QWidget;
    m_header->setObjectName(u"menuSortHeader"_s);
    m_header->setAutoFillBackground(true);
    auto *headerColumn = new QVBoxLayout(m_header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(0);
    m_groupArea = new QWidget;
    m_groupArea->setObjectName(u"menuSortGroups"_s);
    // The group area, the chip row and the canvas are all watched by this page, so that one set of
    // handlers follows a drag at each level.
    m_groupArea->installEventFilter(this);
    headerColumn->addWidget(m_groupArea);
    m_categoryBar = new QScrollArea;
    m_categoryBar->setObjectName(u"menuSortCategories"_s);
    m_categoryBar->setFrameShape(QFrame::NoFrame);
    m_categoryBar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_categoryBar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_categoryBar->setFixedHeight(int(menuSort::categoryBarHeight));
    m_categoryBar->setWidgetResizable(true);
    m_chipRow = new QWidget;
    m_chipRow->setAutoFillBackground(false);
    auto *chips = new QHBoxLayout(m_chipRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(0);
    // The stretch stays last and keeps the chips to the left; buildCategories() inserts each chip
    // before it.
    chips->addStretch(1);
    m_chipRow->installEventFilter(this);
    m_categoryBar->setWidget(m_chipRow);
    headerColumn->addWidget(m_categoryBar);
    column->addWidget(m_header);

    m_canvas = new SortProductCanvas(this);
    m_canvas->installEventFilter(this);
    m_scroll = new PullToRefresh([this] { return refreshData(); });
    m_scroll->setObjectName(u"menuSortScroll"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(m_canvas);
    column->addWidget(m_scroll, 1);
    outer->addWidget(m_body, 1);

    // Both overlays are children of the body, so they share the coordinates that hitAt() and
    // itemRect() work in. The tutorial is made after the drag layer and lies above it.
    m_dragLayer = new SortDragLayer(this, m_body);
    m_tutorial = new MenuSortTutorial(m_body);
    m_tutorial->hide();
    connect(m_tutorial, &MenuSortTutorial::closeRequested, this, [this] { closeTutorial(); });

    m_hold.setSingleShot(true);
    // Half a second of holding separates a drag from a tap: a release before the timeout finds
    // nothing lifted and is handled as a tap.
    m_hold.setInterval(500);
    connect(&m_hold, &QTimer::timeout, this, [this] { lift(); });
    m_autoScroll.setInterval(menuSort::scrollTickMs);
    connect(&m_autoScroll, &QTimer::timeout, this, [this] { autoScrollTick(); });

    screen::bind(this, &provider, &DataProvider::menuChanged, [this] { build(); });
    screen::translated(this, [this] { m_help->setAccessibleName(Lang::get(u"menu_sort_tutorial"_s)); });
}

MenuSortSettings::~MenuSortSettings()
{
    m_autoScroll.stop();
}

QWidget *MenuSortSettings::productGrid() const
{
    return m_canvas;
}

QRectF MenuSortSettings::productCellRect(int index) const
{
    // An index out of range gives an empty rectangle, so callers need not check it first.
    return m_placement.cells.value(index);
}

ProductStaggerOrder MenuSortSettings::productCell(int index) const
{
    // The index must be valid here, unlike in productCellRect(). The number shown counts from 1,
    // so index 0 carries the badge 1.
    return {m_products.at(index), m_productRadius, cellInk, index + 1};
}

QStringList MenuSortSettings::productCellTexts(int index) const
{
    if (index < 0 || index >= m_products.size()) {
        return {};
    }
    TileCanvas canvas(nullptr);
    productCell(index).paint(canvas, productCellRect(index));
    return canvas.texts();
}

menuSort::GroupSizes MenuSortSettings::groupSizes() const
{
    const Menu empty;
    const Menu &menu = m_provider ? m_provider->menu() : empty;
    // The style is copied into the result, so the result does not depend on the local empty menu
    // or on the provider's later changes.
    return {menu.style, int(menu.groups.size()), utils::getSafeWidth(this)};
}

double MenuSortSettings::headerHeight() const
{
    return m_header->height();
}

void MenuSortSettings::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A page can be shown again after being hidden; the flag keeps the first load and the tutorial
    // check to its first showing.
    if (!m_started) {
        m_started = true;
        // After the first frame.
        QTimer::singleShot(0, this, [this] { start(); });
    }
}

void MenuSortSettings::hideEvent(QHideEvent *event)
{
    // Leaving the page ends a drag and its scrolling.
    cancelDrag();
    // cancelDrag() stops the scrolling only when a product is being dragged, so the timer is
    // stopped here whatever the state.
    stopAutoScroll();
    QWidget::hideEvent(event);
}

void MenuSortSettings::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    build();
}

void MenuSortSettings::start()
{
    m_scroll->refresh();
    // The first-visit check runs while the menu loads.
    if (Preferences::instance().getBool(tutorialSeenKey) != true) {
        openTutorial();
    }
}

// Loads the branch menu and chooses its first group. The request slot answers with nothing when
// the page has closed or a newer load replaced this one, and then no member may be touched. A
// failed load leads to a dialog and the closing of the page.
QCoro::Task<void> MenuSortSettings::refreshData()
{
    DataProvider *provider = m_provider.data();
    if (!provider) {
        co_return;
    }
    const QString branchId = m_branchId;
    const auto request = [provider, branchId] { return provider->reqMenu(branchId); };
    const std::optional<MyResult> result = co_await m_requests->run(request);
    if (!result) {
        co_return;  // closed, or a newer load took over
    }
    if (!result->status) {
        showFailure(*result);
        co_return;
    }
    if (m_provider && !m_provider->menu().groups.isEmpty()) {
        // Copied out of the menu, because selecting a group calls the provider, which may change
        // the list this record stands in.
        const ProductGroup first = m_provider->menu().groups.first();
        co_await selectGroup(first);
        co_return;
    }
    // A menu without groups leaves nothing to select, so the old selection, key and products are
    // dropped together; build() then draws an empty page instead of the earlier list.
    m_selectedGroup.reset();
    m_listKey.reset();
    m_products.clear();
    build();
}

void MenuSortSettings::showFailure(const MyResult &result)
{
    const QPointer<MenuSortSettings> self(this);
    const QString note = result.messageWS();
    // The lambda captures nothing and takes what it needs as parameters. A coroutine keeps its
    // parameters in its own frame, while captures live in the lambda object, a temporary that is
    // gone before the dialog is answered.
    detached(
        [](QPointer<MenuSortSettings> page, QString text) -> QCoro::Task<void> {
            co_await showInfoDialog(text);
            Navigator *navigator = Navigator::root();
            // The page may have been closed while the dialog was open, hence the guarded pointer,
            // and the navigator must have something to go back to.
            if (page && navigator && navigator->canPop()) {
                navigator->close(page.data());
            }
        }(self, note),
        this);
}

void MenuSortSettings::tapGroup(const ProductGroup &group)
{
    detached(selectGroup(group), this);
}

// Takes the group by value: a tap passes on the record of a tile, and build() can delete that tile
// while this still runs. Choosing the group already chosen changes nothing, so a product order
// made on the page stays listed.
QCoro::Task<void> MenuSortSettings::selectGroup(ProductGroup group)
{
    if (m_selectedGroup && m_selectedGroup->id == group.id) {
        co_return;
    }
    m_selectedGroup = group;
    // An empty key differs from the new group's, so takeProducts() is bound to replace the list in
    // the build below.
    m_listKey.reset();
    if (m_provider) {
        m_provider->setMenuGroupItemSelected(group.id);
    }
    build();
}

void MenuSortSettings::tapCategory(const ProductCategory &category)
{
    if (!m_provider) {
        return;
    }
    // Compared before the provider is called: a menuChanged emitted during that call would run
    // build(), which may both change m_listKey and replace the chips.
    const bool wasListed = m_listKey == category.id;
    m_provider->setMenuCategoryItemSelected(category.id);
    // Either way the next build takes the category's products afresh.
    if (wasListed) {
        // If category c1 of group g1 is listed and tapped again, the key is put back to g1; a
        // build that arrives at c1 once more then sees a difference and reloads the list.
        m_listKey = m_selectedGroup ? std::optional<QString>(m_selectedGroup->id) : std::nullopt;
    } else {
        m_listKey.reset();
    }
    build();
}

// Brings the whole page to the provider's menu and can be called at any time. The radius, paddings
// and background are taken first because the steps after them use those members, and
// takeProducts() precedes layoutProducts(), which places as many cells as there are products.
void MenuSortSettings::build()
{
    if (!m_provider) {
        return;
    }
    Menu &menu = m_provider->menu();
    // The style comes with each loaded menu, so the kiosk's grid is set again in every build,
    // before the group area is measured.
    if (Utils::appMode() == AppMode::kiosk) {
        menu.style.groupModel = MenuGroupModel::grid;
    }
    m_productRadius = menu.style.productRadius;
    m_productPadding = menu.style.productPadding;
    m_groupPadding = menu.style.groupPadding;
    // A colour that cannot be read from the style falls back to the theme's background.
    m_background = HexColor::fromHex(menu.style.backgroundColor).value_or(Theme::colors().background);
    m_isFab = menu.style.groupModel == MenuGroupModel::fab;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, m_background);
    palette.setColor(QPalette::Base, m_background);  // what scroll areas fill their view with
    m_body->setPalette(palette);
    m_body->setAutoFillBackground(true);
    m_header->setPalette(palette);
    // The grid stands on the menu's background too, whatever the theme.
    // (The app's style sheet paints scroll areas, so a palette alone would not reach them.)
    m_scroll->viewport()->setStyleSheet(u"background: %1;"_s.arg(m_background.name(QColor::HexArgb)));

    buildGroups(menu);
    const QList<ProductCategory> categories = menu.selectedGroupCategories();
    buildCategories(categories);
    takeProducts(menu);
    layoutProducts();
}

void MenuSortSettings::buildGroups(const Menu &menu)
{
    const menuSort::GroupSizes sizes{menu.style, int(menu.groups.size()), utils::getSafeWidth(this)};
    double height = sizes.menuHeight();
    // With 14 groups 10 tiles are made, and in a style without tiles none. The tile at index i
    // always stands for the menu's group i, which the loops below depend on.
    const int tiled = sizes.showsTiles() ? std::min<int>(menu.groups.size(), menuSort::tiledGroups) : 0;
    QList<QString> ids;
    for (int i = 0; i < tiled; ++i) {
        ids << menu.groups.at(i).id;
    }
    // The ids are compared in order, so a drop that swaps tiles rebuilds them as well. With the
    // same ids, style and width the widgets stay, and only their records are renewed below; a
    // provider signal during a drag then leaves the lifted tile in place.
    if (ids != m_tiledIds || !(menu.style == m_tiledStyle) || sizes.safeWidth != m_tiledWidth) {
        // A tile held up goes with the tiles.
        if (m_drag.level == Level::group) {
            cancelDrag();
        }
        qDeleteAll(m_groupTiles);
        m_groupTiles.clear();
        const std::optional<QColor> accent = Theme::colors().primary;
        for (int i = 0; i < tiled; ++i) {
            auto *tile = new MenuGroupGrid(menu.groups.at(i), 0, [this](const ProductGroup &g) { tapGroup(g); }, {},
                                           accent, menu.style.groupRadius, m_groupArea);
            // The area takes the presses: a hold lifts the tile instead of tapping it.
            tile->setAttribute(Qt::WA_TransparentForMouseEvents);
            tile->show();
            m_groupTiles << tile;
        }
        m_tiledIds = ids;
        m_tiledStyle = menu.style;
        m_tiledWidth = sizes.safeWidth;
    }
    const QList<QRectF> rects = groupsStaggered(menu.style, tiled, sizes.safeWidth);
    for (int i = 0; i < m_groupTiles.size(); ++i) {
        m_groupTiles.at(i)->setRecord(menu.groups.at(i), 0);
        m_groupTiles.at(i)->setGeometry(rects.at(i).toAlignedRect());
        // Tiles past the rows counted for 8 groups still get their room.
        height = std::max(height, rects.at(i).bottom() + m_groupPadding);
    }
    // Rounded up, so that a fractional height does not cut off the lowest pixel row of the tiles.
    m_groupArea->setFixedHeight(qCeil(height));
}

void MenuSortSettings::buildCategories(const QList<ProductCategory> &categories)
{
    QList<QString> ids;
    for (const ProductCategory &category : categories) {
        ids << category.id;
    }
    const Menu &menu = m_provider->menu();
    // The chips are made anew only when the ids or their order change; a mere change of selection
    // keeps them and passes through setRecord() below. A held chip is let go first, since m_drag
    // knows it only by its index.
    if (ids != m_chipIds) {
        if (m_drag.level == Level::category) {
            cancelDrag();
        }
        qDeleteAll(m_chips);
        m_chips.clear();
        // The cast holds because the constructor gives the chip row a QHBoxLayout; another layout
        // there would have to be changed here too.
        auto *row = static_cast<QHBoxLayout *>(m_chipRow->layout());
        const std::optional<QColor> color = HexColor::fromHex(menu.style.groupIconColor);
        for (int i = 0; i < categories.size(); ++i) {
            MenuCategory::Look look;
            look.color = color;
            look.surface = m_background;
            look.radius = 50;
            look.leftMargin = m_groupPadding;
            // Each chip brings its gap on the left and only the last one also on the right: three
            // chips with a padding of 8 get 8 before, between and after them.
            look.rightMargin = i == categories.size() - 1 ? m_groupPadding : 0;
            look.bordered = true;
            look.height = menuSort::categoryBarHeight;
            auto *chip = new MenuCategory(categories.at(i), 0, [this](const ProductCategory &c) { tapCategory(c); },
                                          look);
            // The row beneath takes the presses, so that the page can tell a tap from a hold.
            chip->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->insertWidget(i, chip);
            m_chips << chip;
        }
        m_chipIds = ids;
    }
    for (int i = 0; i < m_chips.size(); ++i) {
        m_chips.at(i)->setRecord(categories.at(i), 0);
    }
    // An empty or unreadable colour gives no value, and the bar then takes the page's own
    // background.
    const std::optional<QColor> bar = menu.style.backgroundColor.isEmpty()
                                          ? std::nullopt
                                          : HexColor::fromHex(menu.style.backgroundColor);
    m_categoryBar->viewport()->setStyleSheet(
        u"background: %1;"_s.arg(bar.value_or(m_background).name(QColor::HexArgb)));
    m_categoryBar->setVisible(!categories.isEmpty());
}

// Chooses between the selected category's products and the whole group's, and remembers the choice
// as a key. As the list is replaced only when that key changes, an order just dropped is not
// undone by the next build.
void MenuSortSettings::takeProducts(Menu &menu)
{
    const QList<Product> items = menu.selectedCategoryItems();
    const QList<ProductCategory> categories = menu.selectedGroupCategories();
    // The items count only if the first one's category belongs to the chosen group; a selection
    // that still points into another group falls back to the group's own products.
    const bool fromCategory = m_selectedGroup && !items.isEmpty() && !categories.isEmpty() &&
                              std::any_of(categories.cbegin(), categories.cend(), [&](const ProductCategory &c) {
                                  return c.id == items.first().categoryId;
                              });
    std::optional<QString> key;
    if (fromCategory) {
        key = items.first().categoryId;
    } else if (m_selectedGroup) {
        key = m_selectedGroup->id;
    }
    if (key != m_listKey) {
        if (m_drag.level == Level::product) {
            // The drag holds an index into the old list, which would name another product in the
            // new one.
            cancelDrag();
        }
        m_products = fromCategory ? items : menu.selectedGroupItems();
        m_listKey = key;
    }
}

void MenuSortSettings::layoutProducts()
{
    m_placement = menuSort::placeProducts(int(m_products.size()), utils::getSafeWidth(this),
                                          utils::getScreenWidth(this), m_productPadding);
    // The minimum height makes the canvas as tall as the grid, and from that the scroll area gets
    // its range.
    m_canvas->setMinimumHeight(qCeil(m_placement.height));
    m_canvas->update();
}

// Saving.

void MenuSortSettings::dropGroup(const ProductGroup &dragged, const ProductGroup &target)
{
    if (!m_provider || !menuSort::acceptsGroup(dragged, target)) {
        return;
    }
    QList<ProductGroup> &groups = m_provider->menu().groups;
    // Both places are taken before anything moves.
    const qsizetype from = menuSort::indexOfId(groups, dragged.id);
    const qsizetype to = menuSort::indexOfId(groups, target.id);
    // Refuses an id that was not found (-1) and a move onto the same place, so neither a rebuild
    // nor a save follows.
    if (!menuSort::moveItem(groups, from, to)) {
        return;
    }
    // The new order of ids makes build() delete and remake the tiles. The dragged and target
    // records may belong to those tiles, so nothing reads them after this line.
    build();
    persistGroupOrders();
}

void MenuSortSettings::persistGroupOrders()
{
    if (!m_provider) {
        return;
    }
    QList<ProductGroup> &groups = m_provider->menu().groups;
    // All groups are numbered from 0 by their place, including those past the tiles, so that the
    // places have no gaps or doubles.
    for (qsizetype i = 0; i < groups.size(); ++i) {
        groups[i].order = int(i);
    }
    // Tied to the application rather than the page, so that leaving the page right after a drop
    // does not end the save. The groups are copied into the coroutine, and later changes to the
    // menu do not reach this save.
    detached(saveGroupOrders(this, m_provider, groups, m_masterId, m_saver), QCoreApplication::instance());
}

// Static, because it can resume when the page is gone: it owns the groups and shares the saver,
// and it reaches the page and the provider only through guarded pointers tested after the wait.
// The catalogue is asked for first, and the outcome decides whether the merged list, the shown
// groups alone or nothing is sent.
QCoro::Task<void> MenuSortSettings::saveGroupOrders(QPointer<MenuSortSettings> page, QPointer<DataProvider> provider,
                                                    QList<ProductGroup> groups, QString masterId,
                                                    std::shared_ptr<OrderSaver> saver)
{
    const bool needsIcons = std::any_of(groups.cbegin(), groups.cend(), [](const ProductGroup &group) {
        return !group.svgName || group.svgName->isEmpty();
    });
    // The catalogue's own list names the icons a branch menu leaves out, and the groups the menu
    // hides, which take the places after the shown ones.
    MyResult result = MyResult::error(Lang::get(u"error"_s));
    // Without a business id the prepared error stands, and the code goes on as if the request had
    // failed.
    if (!masterId.isEmpty()) {
        MyResult answered = co_await ProductGroup::requestItems(masterId);
        result = std::move(answered);
    }
    const Parsed<QList<ProductGroup>> stored =
        result.status ? dataToProductGroups(result) : Parsed<QList<ProductGroup>>(QList<ProductGroup>());
    // Two failures meet here: the request was not answered well, or its answer could not be read
    // as groups.
    if (!result.status || !stored) {
        if (!needsIcons) {
            // Every shown group names its icon: their order is saved all the same.
            saver->saveAll(groups, [](const ProductGroup &group) { return group.requestUpdate(); });
            co_return;
        }
        // A whole-record update without the icon name would erase the group's icon.
        if (result.status) {
            result = MyResult::error(stored.error().message());
        }
        if (page) {
            const QString note = result.messageWS();
            co_await showInfoDialog(note);
        }
        co_return;
    }
    const QList<ProductGroup> sent = menuSort::groupsToSave(groups, *stored);
    // The names go into the shared menu too, but only where it has none. When every group there
    // has a name, later drops no longer depend on the catalogue being readable.
    if (page && provider) {
        for (ProductGroup &shown : provider->menu().groups) {
            const qsizetype at = menuSort::indexOfId(sent, shown.id);
            if (at >= 0 && (!shown.svgName || shown.svgName->isEmpty())) {
                shown.svgName = sent.at(at).svgName;
            }
        }
    }
    saver->saveAll(sent, [](const ProductGroup &group) { return group.requestUpdate(); });
}

void MenuSortSettings::reorderCategories(const ProductCategory &dragged, const ProductCategory &target)
{
    if (!m_provider || !menuSort::acceptsCategory(dragged, target)) {
        return;
    }
    Menu &menu = m_provider->menu();
    QList<ProductCategory> ordered = menu.selectedGroupCategories();
    const qsizetype from = menuSort::indexOfId(ordered, dragged.id);
    const qsizetype to = menuSort::indexOfId(ordered, target.id);
    // A category missing from the group's list gives -1 and ends the drop here, before any order
    // is changed.
    if (!menuSort::moveItem(ordered, from, to)) {
        return;
    }
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        ordered[i].order = int(i);
    }
    // Needed before build(), which reads the group's categories from the menu again. It also uses
    // dragged for the last time: build() replaces the chips once their ids stand in a new order.
    menuSort::replaceGroupCategories(menu.categories, dragged.groupId, ordered);
    build();
    m_saver->saveAll(ordered, [](const ProductCategory &category) { return category.requestUpdate(); });
}

void MenuSortSettings::dropProduct(int draggedIndex, int targetIndex)
{
    // A drop ends the edge scrolling even when the move is then refused.
    stopAutoScroll();
    if (!menuSort::acceptsProduct(draggedIndex, targetIndex) || !menuSort::moveItem(m_products, draggedIndex, targetIndex)) {
        return;
    }
    // Only the cells from one place to the other show another product or number.
    for (int i = std::min(draggedIndex, targetIndex); i <= std::max(draggedIndex, targetIndex); ++i) {
        if (i < m_placement.cells.size()) {
            m_canvas->update(m_placement.cells.at(i).toAlignedRect().adjusted(-2, -2, 2, 2));
        }
    }
    updateProductOrders();
}

void MenuSortSettings::updateProductOrders()
{
    if (m_products.isEmpty()) {
        return;
    }
    // Every product listed gets its index as its order, not just the ones that moved, so old gaps
    // or equal numbers disappear with the first drop.
    for (qsizetype i = 0; i < m_products.size(); ++i) {
        m_products[i].order = int(i);
    }
    m_saver->saveAll(m_products, [](const Product &product) { return product.requestUpdate(u"order"_s); });
}

// Dragging.

MenuSortSettings::Hit MenuSortSettings::hitAt(QPointF bodyPos) const
{
    // The levels are tried from the top of the page down: group tiles, then the category bar, then
    // the grid. The position is in body coordinates, as are the rectangles of itemRect().
    for (int i = 0; i < m_groupTiles.size(); ++i) {
        if (itemRect(Level::group, i).contains(bodyPos)) {
            return {Level::group, i};
        }
    }
    if (m_categoryBar->isVisible()) {
        const QPoint inBar = m_categoryBar->viewport()->mapFrom(m_body, bodyPos.toPoint());
        // Chips scrolled out of the bar still have rectangles, so the visible part is checked
        // first.
        if (m_categoryBar->viewport()->rect().contains(inBar)) {
            for (int i = 0; i < m_chips.size(); ++i) {
                if (itemRect(Level::category, i).contains(bodyPos)) {
                    return {Level::category, i};
                }
            }
            // Inside the bar but on no chip is a miss; the search does not go on to the products.
            return {};
        }
    }
    const QPoint inView = m_scroll->viewport()->mapFrom(m_body, bodyPos.toPoint());
    // Cells scrolled up behind the header would contain a point on the header, so only points
    // within the grid's visible part may hit a cell.
    if (!m_scroll->viewport()->rect().contains(inView)) {
        return {};
    }
    const QPointF inGrid = m_canvas->mapFrom(m_body, bodyPos);
    for (int i = 0; i < m_placement.cells.size() && i < m_products.size(); ++i) {
        if (m_placement.cells.at(i).contains(inGrid)) {
            return {Level::product, i};
        }
    }
    return {};
}

// Gives an item's place in body coordinates, or an empty rectangle for an index that no longer
// exists, which lift() takes as a reason to cancel. Cells follow the canvas, which moves as the
// page scrolls, so the result must be asked for afresh and not kept.
QRectF MenuSortSettings::itemRect(Level level, int index) const
{
    QWidget *widget = nullptr;
    if (level == Level::group && index >= 0 && index < m_groupTiles.size()) {
        widget = m_groupTiles.at(index);
    } else if (level == Level::category && index >= 0 && index < m_chips.size()) {
        widget = m_chips.at(index);
    } else if (level == Level::product && index >= 0 && index < m_placement.cells.size()) {
        return m_placement.cells.at(index).translated(m_canvas->mapTo(m_body, QPoint(0, 0)));
    }
    if (!widget) {
        return {};
    }
    return QRectF(QPointF(widget->mapTo(m_body, QPoint(0, 0))), QSizeF(widget->size()));
}

QWidget *MenuSortSettings::draggedTile() const
{
    // value() gives null for an index past the end, so a tile that has gone needs no check of its
    // own. Products have no widget and end in the null below.
    if (m_drag.level == Level::group) {
        return m_groupTiles.value(m_drag.index);
    }
    if (m_drag.level == Level::category) {
        return m_chips.value(m_drag.index);
    }
    return nullptr;
}

bool MenuSortSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize) {
        m_dragLayer->setGeometry(m_body->rect());
        m_tutorial->setGeometry(m_body->rect());
        m_dragLayer->raise();
        // Raised after the drag layer, so that an open tutorial stays on top. False lets the body
        // handle the resize itself.
        m_tutorial->raise();
        return false;
    }
    if (watched != m_groupArea && watched != m_chipRow && watched != m_canvas) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The event comes from one of three widgets with coordinates of their own; going through
        // the global position gives one system for all. Qt keeps sending moves to the widget that
        // was pressed, so a drag is followed beyond its edges too.
        const QPointF bodyPos = m_body->mapFromGlobal(mouse->globalPosition());
        if (event->type() == QEvent::MouseButtonPress) {
            if (mouse->button() == Qt::LeftButton) {
                press(bodyPos);
            }
        } else if (event->type() == QEvent::MouseMove) {
            move(bodyPos, window()->mapFromGlobal(mouse->globalPosition()).y());
        } else if (mouse->button() == Qt::LeftButton) {
            release(bodyPos);
        }
        // Taken whatever the button, so that neither the scroll area nor another parent acts on
        // the same mouse event.
        return true;
    }
    default: return QWidget::eventFilter(watched, event);
    }
}

void MenuSortSettings::press(QPointF bodyPos)
{
    // Clears what an earlier press may have left, such as one whose release never arrived, before
    // the new one is recorded.
    cancelDrag();
    const Hit hit = hitAt(bodyPos);
    if (hit.level == Level::none) {
        return;
    }
    m_drag.level = hit.level;
    m_drag.index = hit.index;
    m_drag.start = bodyPos;
    m_drag.pointer = bodyPos;
    m_hold.start();
}

// Turns a press into a drag when the hold time is over. It makes the floating copy, dims the item
// where it stands and marks the drag as lifted; from then on move() follows the pointer instead of
// testing for a tap.
void MenuSortSettings::lift()
{
    if (m_drag.level == Level::none || m_drag.lifted) {
        return;
    }
    const QRectF rect = itemRect(m_drag.level, m_drag.index);
    // The page may have been rebuilt during the hold, so the item is looked up again.
    if (rect.isEmpty() || (m_drag.level == Level::product && m_drag.index >= m_products.size())) {
        cancelDrag();
        return;
    }
    // Where inside the item it was gripped: a press at (130, 90) on an item at (100, 60) gives
    // (30, 30).
    m_drag.grab = m_drag.start - rect.topLeft();
    // The same press may have begun a pull on the scroll area, which must not go on along with the
    // drag.
    m_scroll->cancelPull();
    if (QWidget *tile = draggedTile()) {
        // The picture is taken before the opacity effect is set; otherwise the floating copy would
        // be faint as well.
        m_drag.copy = tile->grab();
        auto *slot = new QGraphicsOpacityEffect(tile);
        slot->setOpacity(0.3);
        // The tile owns its effect from here on, and cancelDrag() removes it by setting a null
        // one.
        tile->setGraphicsEffect(slot);
    } else {
        const qreal ratio = devicePixelRatioF();
        // The copy is made in device pixels so that it stays sharp: a cell of 120 by 156 at a
        // ratio of 2 gets 240 by 312 pixels and is still drawn at 120 by 156.
        QPixmap copy((rect.size() * ratio).toSize());
        copy.setDevicePixelRatio(ratio);
        copy.fill(Qt::transparent);
        QPainter painter(&copy);
        TileCanvas canvas(&painter);
        productCell(m_drag.index).paint(canvas, QRectF(QPointF(0, 0), rect.size()));
        painter.end();
        m_drag.copy = copy;
        m_canvas->update();
    }
    // The canvas update asked for above is painted later from the event loop, when this flag is
    // already set and the cell is drawn faint.
    m_drag.lifted = true;
    m_dragLayer->raise();
    m_dragLayer->update();
}

void MenuSortSettings::move(QPointF bodyPos, double windowY)
{
    if (m_drag.level == Level::none) {
        return;
    }
    if (!m_drag.lifted) {
        // A move before the hold is no drag.
        if ((bodyPos - m_drag.start).manhattanLength() > QApplication::startDragDistance()) {
            m_hold.stop();
            m_drag = Drag();
        }
        return;
    }
    // Taken before the pointer is stored, since the place the copy leaves has to be repainted
    // together with the one it reaches.
    const QRectF before(floatingTopLeft(), m_drag.copy.deviceIndependentSize());
    // Categories move along the bar only.
    m_drag.pointer = m_drag.level == Level::category ? QPointF(bodyPos.x(), m_drag.start.y()) : bodyPos;
    updateHover();
    const QRectF after(floatingTopLeft(), m_drag.copy.deviceIndependentSize());
    m_dragLayer->update(before.united(after).toAlignedRect().adjusted(-2, -2, 2, 2));
    if (m_drag.level == Level::product) {
        handleDragAutoScroll(windowY);
    }
}

// Finds the item under the pointer and keeps it as the target only if it is of the dragged level
// and that level accepts the drop. It runs after each move and each scroll step, and release()
// later drops on whatever is stored here.
void MenuSortSettings::updateHover()
{
    const Hit hit = hitAt(m_drag.pointer);
    int hover = -1;
    // The dragged index is checked before at() is used on it, since tiles and chips can be fewer
    // than when the drag began.
    const bool tiled = m_drag.level != Level::group || m_drag.index < m_groupTiles.size();
    const bool chipped = m_drag.level != Level::category || m_drag.index < m_chips.size();
    if (hit.level == m_drag.level && m_provider && tiled && chipped) {
        if (hit.level == Level::group) {
            hover = menuSort::acceptsGroup(m_groupTiles.at(m_drag.index)->group(), m_groupTiles.at(hit.index)->group())
                        ? hit.index
                        : -1;
        } else if (hit.level == Level::category) {
            hover = menuSort::acceptsCategory(m_chips.at(m_drag.index)->category(), m_chips.at(hit.index)->category())
                        ? hit.index
                        : -1;
        } else if (hit.level == Level::product) {
            hover = menuSort::acceptsProduct(m_drag.index, hit.index) ? hit.index : -1;
        }
    }
    // Nothing is repainted while the target stays the same, which is the case for the greater part
    // of a drag.
    if (hover == m_drag.hover) {
        return;
    }
    const int before = m_drag.hover;
    m_drag.hover = hover;
    if (m_drag.level == Level::product) {
        // The old target has to lose its border and the new one to gain it; -1 stands for no
        // target and is passed over.
        for (const int cell : {before, hover}) {
            if (cell >= 0) {
                m_canvas->update(m_placement.cells.at(cell).toAlignedRect().adjusted(-2, -2, 2, 2));
            }
        }
    } else {
        m_dragLayer->update();
    }
}

// Ends a press in one of two ways. If nothing was lifted it is a tap, which selects a group or
// category and does nothing on a product; otherwise the item is dropped on the target that
// updateHover() last stored, not on a new search at the release point.
void MenuSortSettings::release(QPointF bodyPos)
{
    m_hold.stop();
    if (m_drag.level == Level::none) {
        return;
    }
    if (!m_drag.lifted) {
        // A short press is a tap.
        const Hit hit = hitAt(bodyPos);
        // The drag state is emptied before the tap is acted on, because the selection runs
        // build(), which looks at m_drag.
        const Drag pressed = std::exchange(m_drag, Drag());
        // A tap counts only when press and release are on the same item.
        if (hit.level == pressed.level && hit.index == pressed.index) {
            if (hit.level == Level::group) {
                tapGroup(m_groupTiles.at(hit.index)->group());
            } else if (hit.level == Level::category) {
                tapCategory(m_chips.at(hit.index)->category());
            }
        }
        return;
    }
    // Copied first, as cancelDrag() wipes the state. It has to come before the drop, so that the
    // effect is taken off a tile that still exists.
    const Drag drag = m_drag;
    cancelDrag();
    if (drag.hover < 0 || drag.index < 0) {
        return;
    }
    const int count = drag.level == Level::group      ? int(m_groupTiles.size())
                      : drag.level == Level::category ? int(m_chips.size())
                                                      : int(m_products.size());
    // The last check before at(): both places must exist in the lists as they are now.
    if (drag.hover >= count || drag.index >= count) {
        return;
    }
    if (drag.level == Level::group) {
        dropGroup(m_groupTiles.at(drag.index)->group(), m_groupTiles.at(drag.hover)->group());
    } else if (drag.level == Level::category) {
        reorderCategories(m_chips.at(drag.index)->category(), m_chips.at(drag.hover)->category());
    } else if (drag.level == Level::product) {
        dropProduct(drag.index, drag.hover);
    }
}

// Puts the page back to no drag and may be called when there is none. It stops the hold timer,
// removes the effect, empties m_drag and repaints only what the drag had changed.
void MenuSortSettings::cancelDrag()
{
    m_hold.stop();
    if (m_drag.level == Level::product) {
        stopAutoScroll();
    }
    if (QWidget *tile = draggedTile()) {
        // Qt deletes the effect when it is replaced by null, and the tile is drawn at full
        // strength again.
        tile->setGraphicsEffect(nullptr);
    }
    const bool lifted = m_drag.lifted;
    // Only where the copy and a hover border were: the layer lies over the whole body.
    QRectF shown(floatingTopLeft(), m_drag.copy.deviceIndependentSize());
    if (m_drag.hover >= 0) {
        shown = shown.united(itemRect(m_drag.level, m_drag.hover));
    }
    const Level level = m_drag.level;
    const int index = m_drag.index;
    const int hover = m_drag.hover;
    m_drag = Drag();
    // A press that was never lifted drew nothing, so there is nothing to repaint.
    if (lifted) {
        // The slot shown faint and the cell with the border.
        for (const int cell : {index, hover}) {
            if (level == Level::product && cell >= 0 && cell < m_placement.cells.size()) {
                m_canvas->update(m_placement.cells.at(cell).toAlignedRect().adjusted(-2, -2, 2, 2));
            }
        }
        m_dragLayer->update(shown.toAlignedRect().adjusted(-2, -2, 2, 2));
    }
}

void MenuSortSettings::handleDragAutoScroll(double y)
{
    // Stored on every move, so the timer works with the latest height even while the pointer
    // rests.
    m_lastDragY = y;
    if (menuSort::inMiddleBand(y, window()->height())) {
        stopAutoScroll();
        return;
    }
    // A running timer is left alone; starting it again on each move would put off the next tick
    // and make the scrolling stall while the pointer moves.
    if (!m_autoScroll.isActive()) {
        m_autoScroll.start();
    }
}

void MenuSortSettings::stopAutoScroll()
{
    m_autoScroll.stop();
    // An empty height also makes a tick that still arrives do nothing.
    m_lastDragY.reset();
}

void MenuSortSettings::autoScrollTick()
{
    if (!m_lastDragY) {
        return;
    }
    // The step is worked out again on each tick from the stored height; it is negative near the
    // top and scrolls up.
    const double step = menuSort::autoScrollStep(*m_lastDragY, window()->height());
    if (step == 0) {
        return;
    }
    QScrollBar *bar = m_scroll->verticalScrollBar();
    bar->setValue(std::clamp(bar->value() + qRound(step), bar->minimum(), bar->maximum()));
    if (m_drag.lifted && m_drag.level == Level::product) {
        // The cells moved under a still pointer.
        updateHover();
    }
}

// Tutorial.

bool MenuSortSettings::isTutorialShown() const
{
    // Asks whether the tutorial would show within the body, so the answer depends on its own show
    // and hide and holds even while the page itself is hidden.
    return m_tutorial->isVisibleTo(m_body);
}

int MenuSortSettings::tutorialPage() const
{
    return m_tutorial->page();
}

void MenuSortSettings::openTutorial()
{
    m_tutorial->jumpTo(0);
    // Set here as well as on a resize, so that it covers the body whatever size that has when the
    // tutorial opens.
    m_tutorial->setGeometry(m_body->rect());
    m_tutorial->show();
    m_tutorial->raise();
}

void MenuSortSettings::closeTutorial()
{
    // Stored on closing, not on opening: a page left with the tutorial still open shows it again
    // on the next visit.
    Preferences::instance().setBool(tutorialSeenKey, true);
    m_tutorial->hide();
}

#include "menuSortSettings.moc"
