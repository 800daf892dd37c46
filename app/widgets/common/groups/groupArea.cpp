/*
 * Works out the geometry of the product group menu and fills its three scroll areas: the group
 * band (a grid or a strip), the category bar and the group column. Each showMenu compares the ids
 * and the look it last built with the new menu. If they match, the existing tiles get fresh
 * records and cart counts; otherwise the tiles are deleted and made again. The grid is placed by
 * hand on every resize, while strips and the column leave placing to their layouts.
 */
#include "widgets/common/groups/groupArea.h"

#include "components/widgets/thinScrollBar.h"
#include "core/hexColor.h"
#include "models/memberSale.h"
#include "widgets/common/groups/menuCategory.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QtMath>

namespace {

bool isGridModel(MenuGroupModel model)
{
    return model == MenuGroupModel::grid || model == MenuGroupModel::gridText;
}

// Height over width of a grid cell, taken on the cell with its spacing, not on the tile alone.
double groupTileAspect(MenuGroupModel model)
{
    return model == MenuGroupModel::gridText ? 0.3 : 1.0;
}

// The content follows the viewport's size but not below what its row needs, so a longer row
// scrolls. The callers cast this layout back to QHBoxLayout.
QWidget *stripContent(QScrollArea *area)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    area->setWidget(content);
    area->setWidgetResizable(true);
    return content;
}

// Empties the layout, stretches included: they have no widget, and deleting null does nothing.
// Widgets go at once, so pointers to them must be dropped too. GroupColumn uses it on its vertical
// layout as well.
void clearStrip(QWidget *content)
{
    QLayout *row = content->layout();
    while (QLayoutItem *item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

}  // namespace

// Height the band needs for `groupCount` groups; fixed for the strips, and 0 for `fab` or without
// groups. In a grid 400 wide with spacing 8 and 4 columns, a tile is (400 - 16 - 24) / 4 = 90
// wide. Square tiles in two rows then need 2 * 90 + 8 + 16 = 204.
double menuHeight(const MenuStyles &style, int groupCount, double safeWidth)
{
    if (groupCount == 0) {
        return 0;
    }
    switch (style.groupModel) {
    case MenuGroupModel::stack: return 56;
    case MenuGroupModel::list:
    case MenuGroupModel::listIcon:
    case MenuGroupModel::listText: return 64;
    case MenuGroupModel::fab: return 0;
    case MenuGroupModel::grid:
    case MenuGroupModel::gridText: break;
    }
    const double spacing = style.groupPadding;
    const int columns = style.groupCrossAxisCount(safeWidth);
    // Rounds up, so a partly filled row counts: 5 groups in 4 columns make (5 + 3) / 4 = 2 rows.
    // Groups past groupGridShown add no height.
    const int rows = (qMin(groupCount, groupGridShown) + columns - 1) / columns;
    const double itemWidth = (safeWidth - 2 * spacing - (columns - 1) * spacing) / columns;
    const double itemHeight = (itemWidth + spacing) * groupTileAspect(style.groupModel) - spacing;
    return itemHeight * rows + spacing * (rows - 1) + 2 * spacing;
}

// Rectangles of all the groups, row by row, by the same sums as menuHeight but without its cap on
// the count; the two must change together. At width 400, spacing 8 and 4 columns the stride is 98,
// so the sixth group (row 1, column 1) starts at 106, 106.
QList<QRectF> groupsStaggered(const MenuStyles &style, int groupCount, double width)
{
    const double spacing = style.groupPadding;
    const int columns = style.groupCrossAxisCount(width);
    const double itemWidth = (width - 2 * spacing - (columns - 1) * spacing) / columns;
    const double stride = itemWidth + spacing;
    // For `gridText` with a stride of 98 this gives 98 * 0.3 - 8 = 21.4.
    const double itemHeight = stride * groupTileAspect(style.groupModel) - spacing;
    QList<QRectF> rects;
    rects.reserve(groupCount);
    for (int i = 0; i < groupCount; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        rects.append(QRectF(spacing + column * stride, spacing + row * (itemHeight + spacing),
                            itemWidth, itemHeight));
    }
    return rects;
}

GroupBand::GroupBand(MenuGroupModel model, GroupHandlers handlers, QWidget *parent)
    : QScrollArea(parent), m_model(model), m_handlers(std::move(handlers))
{
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: white;"));
    if (isGridModel(model)) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Has no layout and is not resized with the area: place() sets its size and that of the
        // tiles.
        setWidget(new QWidget);
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        stripContent(this);
    }
}

void GroupBand::showMenu(const Menu &menu, const QList<MemberSaleItem> &cart)
{
    QStringList ids;
    for (const ProductGroup &group : menu.groups) {
        ids.append(group.id);
    }
    // The ids are compared in order, so a moved group also rebuilds. A change of any compared
    // style value does too, since the tiles get their colours, radius and margins when made.
    if (ids != m_ids || !(menu.style == m_style)) {
        rebuild(menu, cart);
        return;
    }
    for (int i = 0; i < m_tiles.size(); ++i) {
        m_tiles.at(i)->setRecord(menu.groups.at(i), menu.groups.at(i).itemsQty(cart));
    }
}

void GroupBand::rebuild(const Menu &menu, const QList<MemberSaleItem> &cart)
{
    m_style = menu.style;
    m_ids.clear();
    // Deleting a tile also takes it out of its layout, so clearStrip then finds just the closing
    // stretch. In a grid there is no layout to clear.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    if (!isGridModel(m_model)) {
        clearStrip(widget());
    }
    const int total = static_cast<int>(menu.groups.size());
    for (int i = 0; i < total; ++i) {
        const ProductGroup &group = menu.groups.at(i);
        m_ids.append(group.id);
        GroupTapTarget *tile = makeTile(menu.style, group, group.itemsQty(cart), i, total);
        m_tiles.append(tile);
        if (isGridModel(m_model)) {
            tile->setParent(widget());
            // setParent hides a widget, and no layout shows it here: in a band already on screen
            // the tile would stay invisible.
            tile->show();
        } else {
            widget()->layout()->addWidget(tile);
        }
    }
    if (!isGridModel(m_model)) {
        static_cast<QHBoxLayout *>(widget()->layout())->addStretch();
    }
    // A rebuild need not bring a resize, so the new grid tiles are placed now.
    place();
}

GroupTapTarget *GroupBand::makeTile(const MenuStyles &style, const ProductGroup &group, int count,
                                    int index, int total)
{
    const std::optional<QColor> iconColor = HexColor::fromHex(style.groupIconColor);
    const std::optional<QColor> defaultColor = HexColor::fromHex(style.defaultColor);
    // Margins for the strips; the grid tiles don't take them. With a padding of 4, three tiles get
    // 8, 4 and 4 on the left and 0, 0 and 8 on the right, so the strip's ends keep 8 whatever the
    // padding.
    const double left = index == 0 ? 8 : style.groupPadding;
    const double right = index == total - 1 ? 8 : 0;
    switch (m_model) {
    case MenuGroupModel::gridText:
        return new MenuGroupGridText(group, count, m_handlers.tap, m_handlers.longPress,
                                     defaultColor, style.groupRadius);
    case MenuGroupModel::list:
    case MenuGroupModel::listText:
        return new MenuGroupList(group, count, m_handlers.tap, m_handlers.longPress,
                                 {defaultColor, style.groupRadius, left, right,
                                  m_model == MenuGroupModel::list});
    case MenuGroupModel::listIcon:
        return new MenuGroupListIcon(group, count, m_handlers.tap, m_handlers.longPress,
                                     {defaultColor, iconColor, style.groupRadius, left, right});
    default:
        return new MenuGroupGrid(group, count, m_handlers.tap, m_handlers.longPress, iconColor,
                                 style.groupRadius);
    }
}

void GroupBand::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    place();
}

// Runs on each resize and after a rebuild. It measures the viewport, not the band, so a scroll bar
// that takes up width is allowed for.
void GroupBand::place()
{
    if (!isGridModel(m_model)) {
        return;
    }
    const double width = viewport()->width();
    const QList<QRectF> rects = groupsStaggered(m_style, static_cast<int>(m_tiles.size()), width);
    double bottom = 0;
    for (int i = 0; i < m_tiles.size(); ++i) {
        m_tiles.at(i)->setGeometry(rects.at(i).toAlignedRect());
        bottom = qMax(bottom, rects.at(i).bottom());
    }
    // Adds the bottom padding that the rectangles leave out, and rounds up so that the last row is
    // not cut.
    widget()->resize(qFloor(width), qCeil(bottom + m_style.groupPadding));
}

CategoryBar::CategoryBar(std::function<void(const ProductCategory &)> onTap, double height,
                         QWidget *parent)
    : QScrollArea(parent), m_onTap(std::move(onTap)), m_height(height)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripContent(this);
    setFixedHeight(qRound(height));
}

void CategoryBar::showMenu(const Menu &menu, const QList<MemberSaleItem> &cart)
{
    const QList<ProductCategory> categories = menu.selectedGroupCategories();
    // A selected group without categories hides the whole bar, its fixed height included.
    setVisible(!categories.isEmpty());
    QStringList ids;
    for (const ProductCategory &category : categories) {
        ids.append(category.id);
    }
    // Colour and padding are the style values a chip is built with, so a change in either calls
    // for new chips; other style changes do not.
    const bool sameLook = HexColor::fromHex(menu.style.groupIconColor) == m_color
                          && menu.style.groupPadding == m_spacing;
    if (ids != m_ids || !sameLook) {
        rebuild(categories, cart, menu.style);
        return;
    }
    // The same chips: a cart change or a selection redraws them in place.
    for (int i = 0; i < m_chips.size(); ++i) {
        m_chips.at(i)->setRecord(categories.at(i), categories.at(i).itemsQty(cart));
    }
}

void CategoryBar::rebuild(const QList<ProductCategory> &categories, const QList<MemberSaleItem> &cart,
                          const MenuStyles &style)
{
    m_ids.clear();
    // Dropped before clearStrip deletes the chips they point to.
    m_chips.clear();
    m_color = HexColor::fromHex(style.groupIconColor);
    m_spacing = style.groupPadding;
    clearStrip(widget());
    auto *row = static_cast<QHBoxLayout *>(widget()->layout());
    // With the stretch at the end it centres the chips while they fit; when they don't, both
    // shrink to nothing and the row scrolls.
    row->addStretch();
    for (int i = 0; i < categories.size(); ++i) {
        MenuCategory::Look look;
        look.color = m_color;
        look.leftMargin = m_spacing;
        // Chips bring just their left margin, so the last one adds the right margin that closes
        // the row.
        look.rightMargin = i == categories.size() - 1 ? m_spacing : 0;
        look.height = m_height;
        auto *chip = new MenuCategory(categories.at(i), categories.at(i).itemsQty(cart), m_onTap, look);
        row->addWidget(chip);
        m_chips.append(chip);
        m_ids.append(categories.at(i).id);
    }
    row->addStretch();
}

QList<MenuCategory *> CategoryBar::chips() const
{
    return widget()->findChildren<MenuCategory *>(Qt::FindDirectChildrenOnly);
}

// Gives the area a thin vertical bar and an empty vertical layout, which GroupColumn::showMenu
// casts back to QVBoxLayout and fills.
void setUpGroupColumn(QScrollArea *area, const QString &background)
{
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical));
    area->setStyleSheet(QStringLiteral("background: %1;").arg(background));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    area->setWidget(content);
    area->setWidgetResizable(true);
}

GroupColumn::GroupColumn(GroupHandlers handlers, QWidget *parent)
    : QScrollArea(parent), m_handlers(std::move(handlers))
{
    setUpGroupColumn(this, QStringLiteral("white"));
}

void GroupColumn::showMenu(const Menu &menu, const QList<MemberSaleItem> &cart, double safeWidth)
{
    QStringList ids;
    for (const ProductGroup &group : menu.groups) {
        ids.append(group.id);
    }
    const double spacing = menu.style.groupPadding;
    // A cell with its spacing is a seventh of the safe width: 420 wide with spacing 8 gives 420 /
    // 7 - 8 = 52. Comparing this height catches a change of width as well as of padding.
    const double cellHeight = safeWidth / 7 - spacing;
    if (ids == m_ids && cellHeight == m_cellHeight) {
        for (int i = 0; i < m_tiles.size(); ++i) {
            m_tiles.at(i)->setRecord(menu.groups.at(i), menu.groups.at(i).itemsQty(cart));
        }
        return;
    }
    m_ids = ids;
    m_cellHeight = cellHeight;
    m_tiles.clear();
    auto *column = static_cast<QVBoxLayout *>(widget()->layout());
    clearStrip(widget());
    const int inset = qRound(spacing);
    column->setContentsMargins(inset, 0, inset, 0);
    column->setSpacing(inset);
    const std::optional<QColor> iconColor = HexColor::fromHex(menu.style.groupIconColor);
    for (const ProductGroup &group : menu.groups) {
        auto *tile = new MenuGroupGrid(group, group.itemsQty(cart), m_handlers.tap,
                                       m_handlers.longPress, iconColor, menu.style.groupRadius);
        // A narrow window can bring the height to zero or below (50 / 7 - 8 is negative); a tile
        // keeps at least one pixel.
        tile->setFixedHeight(qMax(1, qRound(cellHeight)));
        m_tiles.append(tile);
        column->addWidget(tile);
    }
    // Takes up the spare height, so that a few tiles stay together at the top.
    column->addStretch();
}
