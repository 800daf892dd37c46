#pragma once
// The groups of the two models that keep them off the header: the side tabs of the stack model
// along the left edge, and the speed-dial button of the fab model in the bottom-right corner.
// Both float over the ordering screen's body, which places them; neither shows on a kiosk.

#include "components/buttons/speedDial.h"
#include "models/menu.h"
#include "widgets/common/groups/menuGroupTiles.h"

#include <QList>
#include <QScrollArea>

struct MemberSaleItem;

// A column of 48 × 48 tabs, one per group in menu order, along the parent's left edge.
class GroupTabs : public QScrollArea {
    Q_OBJECT
public:
    GroupTabs(GroupAction onTap, QWidget *parent);
    void showMenu(const Menu &menu, const QList<MemberSaleItem> &cart);
    // Keeps the column `top` below the parent's top and `bottom` above its bottom.
    void place(int top, int bottom);
    const QList<GroupTapTarget *> &tabs() const { return m_tabs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();

    GroupAction m_onTap;
    int m_top = 0;
    int m_bottom = 24;
    QStringList m_ids;
    QString m_color;
    QList<GroupTapTarget *> m_tabs;
};

// One entry of the speed dial: the group's name on a label, its icon in a dark round.
class SpeedDialEntry : public GroupTapTarget {
    Q_OBJECT
public:
    SpeedDialEntry(const ProductGroup &group, GroupAction onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The speed dial of the groups, in the menu's colour; a tap on an entry closes it.
class GroupSpeedDial : public SpeedDial {
    Q_OBJECT
public:
    GroupSpeedDial(GroupAction onTap, QWidget *parent);
    void showMenu(const Menu &menu, const QList<MemberSaleItem> &cart);
    const QList<SpeedDialEntry *> &entries() const { return m_entries; }

private:
    GroupAction m_onTap;
    QList<SpeedDialEntry *> m_entries;
    QStringList m_ids;
};
