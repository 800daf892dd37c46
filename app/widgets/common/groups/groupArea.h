#pragma once
// Where the ordering screen offers groups and categories: the group band of the top layout by
// the style's group model, the category bar, and the sizes the pinned header is built from.
// The band and the bar keep their elements across cart changes and only refresh what they
// show (selection, counts); they rebuild their elements when the menu's groups change.

#include "models/menu.h"
#include "widgets/common/groups/menuGroupTiles.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QScrollArea>
#include <QStringList>

#include <optional>

struct MemberSaleItem;

// How many groups the top band's grid sizes itself for: the first ten. The band scrolls to
// reach the groups after them.
constexpr int groupGridShown = 10;

// The height of the group area of the top layout for `groupCount` groups on a safe area
// `safeWidth` wide.
double menuHeight(const MenuStyles &style, int groupCount, double safeWidth);

// Tile rectangles of the group grid inside `width` (the band's padding included), in menu
// order: every group one column wide, square for grid and 0.3 of a column for gridText.
QList<QRectF> groupsStaggered(const MenuStyles &style, int groupCount, double width);

// Readies `area` to scroll a column of group tiles, a QVBoxLayout without margins, vertically.
void setUpGroupColumn(QScrollArea *area, const QString &background);

// What a group tap and long press do; the long press is empty when it is not offered.
struct GroupHandlers {
    GroupAction tap;
    GroupAction longPress;
};

// The group area of the top layout for grid, gridText, list, listIcon and listText.
class GroupBand : public QScrollArea {
    Q_OBJECT
public:
    GroupBand(MenuGroupModel model, GroupHandlers handlers, QWidget *parent = nullptr);
    // Shows `menu`'s groups with their counts in `cart`.
    void showMenu(const Menu &menu, const QList<MemberSaleItem> &cart);
    const QList<GroupTapTarget *> &tiles() const { return m_tiles; }
    MenuGroupModel model() const { return m_model; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild(const Menu &menu, const QList<MemberSaleItem> &cart);
    void place();
    GroupTapTarget *makeTile(const MenuStyles &style, const ProductGroup &group, int count,
                             int index, int total);

    MenuGroupModel m_model;
    GroupHandlers m_handlers;
    MenuStyles m_style;
    QStringList m_ids;
    QList<GroupTapTarget *> m_tiles;
};

// The selected group's categories as chips; hidden when it has none.
class CategoryBar : public QScrollArea {
    Q_OBJECT
public:
    CategoryBar(std::function<void(const ProductCategory &)> onTap, double height,
                QWidget *parent = nullptr);
    void showMenu(const Menu &menu, const QList<MemberSaleItem> &cart);
    QList<class MenuCategory *> chips() const;
    double barHeight() const { return m_height; }

private:
    // The chips made anew, for another list of categories or another look.
    void rebuild(const QList<ProductCategory> &categories, const QList<MemberSaleItem> &cart,
                 const MenuStyles &style);

    std::function<void(const ProductCategory &)> m_onTap;
    double m_height;
    QStringList m_ids;  // of the chips shown
    QList<class MenuCategory *> m_chips;
    std::optional<QColor> m_color;  // the chips' look, as made
    double m_spacing = -1;
};

// The side column of the side layout: every group as a grid tile, one under the other.
class GroupColumn : public QScrollArea {
    Q_OBJECT
public:
    GroupColumn(GroupHandlers handlers, QWidget *parent = nullptr);
    void showMenu(const Menu &menu, const QList<MemberSaleItem> &cart, double safeWidth);
    const QList<GroupTapTarget *> &tiles() const { return m_tiles; }

private:
    GroupHandlers m_handlers;
    QStringList m_ids;
    double m_cellHeight = -1;
    QList<GroupTapTarget *> m_tiles;
};
