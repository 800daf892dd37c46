#pragma once
// The top of the menu ordering page: the group tiles and the category chips as customers see
// them, each a widget that follows its row of the session's keyed lists. A drop moves a tile or
// a chip, a new selection redraws the two that changed; only a new look makes them anew. The
// tiles and chips take no presses: the page lifts them.

#include "models/menuStyles.h"

#include <QColor>
#include <QList>
#include <QWidget>

class MenuCategory;
class MenuGroupGrid;
class MenuSortSession;
class QScrollArea;

class MenuSortHeader : public QWidget {
    Q_OBJECT
public:
    explicit MenuSortHeader(MenuSortSession &session, QWidget *parent = nullptr);

    // The tiles shown, in the menu's order, and the chips of the chosen group's categories.
    QList<MenuGroupGrid *> groupTiles() const;
    const QList<MenuCategory *> &categoryChips() const { return m_chips; }
    // The same as plain widgets, null past the end.
    QWidget *tile(int index) const;
    QWidget *chip(int index) const;
    int tileCount() const { return m_tiled; }
    int chipCount() const { return int(m_chips.size()); }
    QWidget *groupArea() const { return m_groupArea; }
    QWidget *chipRow() const { return m_chipRow; }
    QScrollArea *categoryBar() const { return m_categoryBar; }

    // Lays the tiles and chips out in the menu's look, at the page's safe width.
    void draw(const MenuStyles &style, double safeWidth, const QColor &background);

Q_SIGNALS:
    // A tile or chip is about to move, go or be made anew: a held one is let go first.
    void tilesAboutToChange();
    void chipsAboutToChange();

private:
    void followGroups();
    void followCategories();
    MenuCategory *makeChip(int row);
    QString chipLookKey(int row) const;

    MenuSortSession &m_session;
    QWidget *m_groupArea = nullptr;
    QScrollArea *m_categoryBar = nullptr;
    QWidget *m_chipRow = nullptr;
    // One slot per group row; a tile only where the group is drawn.
    QList<MenuGroupGrid *> m_tiles;
    int m_tiled = 0;
    QList<MenuCategory *> m_chips;
    // What each chip's look was made from.
    QStringList m_chipLooks;
    // The look the widgets were made for.
    MenuStyles m_style;
    bool m_styled = false;
    QColor m_background;
};
