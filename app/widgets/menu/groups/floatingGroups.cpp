/*
 * Offers the menu's product groups in two forms: a column of tabs along the left edge and a speed
 * dial with one entry per group. In both, showMenu() compares the group ids with those of the last
 * call; the same ids in the same order update the existing buttons, anything else builds them
 * anew. A tap is passed to the action given at construction.
 */
#include "widgets/menu/groups/floatingGroups.h"

#include "core/hexColor.h"
#include "core/theme.h"
#include "models/memberSale.h"
#include "widgets/common/groups/groupArea.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Only the column's outer corners are rounded; a single tab keeps the first one's.
utils::CornerRadii groupTabCorners(int index, int count)
{
    utils::CornerRadii corners;
    if (index == 0) {
        corners.topRight = 20;
    } else if (index == count - 1) {
        corners.bottomRight = 20;
    }
    return corners;
}

QStringList groupIds(const Menu &menu)
{
    QStringList ids;
    for (const ProductGroup &group : menu.groups) {
        ids.append(group.id);
    }
    return ids;
}

}  // namespace

GroupTabs::GroupTabs(GroupAction onTap, QWidget *parent)
    : QScrollArea(parent), m_onTap(std::move(onTap))
{
    setObjectName(u"menuGroupTabs"_s);
    setUpGroupColumn(this, u"transparent"_s);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The parent must not be null. Its resizes are watched because no layout sizes this column.
    parent->installEventFilter(this);
}

// Both insets are kept, so that a later resize of the parent can work out the height again.
void GroupTabs::place(int top, int bottom)
{
    m_top = top;
    m_bottom = bottom;
    layOut();
}

void GroupTabs::layOut()
{
    // In a parent 1000 high with insets of 60 and 271 the column gets 669; insets larger than the
    // parent give 0, not a negative height.
    const int height = qMax(0, parentWidget()->height() - m_top - m_bottom);
    setGeometry(0, m_top, 48, height);
    raise();
}

bool GroupTabs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        layOut();
    }
    // The base class has to see the event too: a scroll area filters the events of its own content
    // widget to keep its scroll range right.
    return QScrollArea::eventFilter(watched, event);
}

void GroupTabs::showMenu(const Menu &menu, const QList<MemberSaleItem> &cart)
{
    const QStringList ids = groupIds(menu);
    // Equal ids also mean equal counts, so tab i belongs to group i in the loop below. The colour
    // is compared because a tab receives it only when it is constructed.
    if (ids == m_ids && menu.style.defaultColor == m_color) {
        for (int i = 0; i < m_tabs.size(); ++i) {
            m_tabs.at(i)->setRecord(menu.groups.at(i), menu.groups.at(i).itemsQty(cart));
        }
        return;
    }
    m_ids = ids;
    m_color = menu.style.defaultColor;
    // Deleting the tabs also takes them out of the column, so that the stretch left by the last
    // build is the first item when takeAt(0) removes it. Otherwise the new tabs would land below
    // it.
    qDeleteAll(m_tabs);
    m_tabs.clear();
    auto *column = static_cast<QVBoxLayout *>(widget()->layout());
    if (QLayoutItem *stretch = column->takeAt(0)) {
        delete stretch;
    }
    const std::optional<QColor> color = HexColor::fromHex(menu.style.defaultColor);
    const int count = static_cast<int>(menu.groups.size());
    for (int i = 0; i < count; ++i) {
        const ProductGroup &group = menu.groups.at(i);
        auto *tab = new MenuGroupStack(group, group.itemsQty(cart), m_onTap, color,
                                       groupTabCorners(i, count));
        tab->setFixedSize(48, 48);
        m_tabs.append(tab);
        column->addWidget(tab);
    }
    // Takes up the height left over, so a few tabs stay together at the top.
    column->addStretch();
    layOut();
}

SpeedDialEntry::SpeedDialEntry(const ProductGroup &group, GroupAction onTap, QWidget *parent)
    : GroupTapTarget(std::move(onTap), {}, parent)
{
    setRecord(group, 0);
    setCheckable(false);
}

QSize SpeedDialEntry::sizeHint() const
{
    return speedDialEntrySize(m_group.name);
}

void SpeedDialEntry::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF round = paintSpeedDialEntry(painter, rect(), m_group.name);
    // The icon is 24 × 24, so it starts 12 to the left of and above the centre of the round part.
    paintIcon(painter, QRectF(round.center() - QPointF(12, 12), QSizeF(24, 24)), Qt::white);
}

GroupSpeedDial::GroupSpeedDial(GroupAction onTap, QWidget *parent)
    : SpeedDial(parent), m_onTap(std::move(onTap))
{
    setObjectName(u"menuGroupSpeedDial"_s);
    button()->setObjectName(u"btn-menu-groups"_s);
}

void GroupSpeedDial::showMenu(const Menu &menu, const QList<MemberSaleItem> &cart)
{
    Q_UNUSED(cart);  // the entries carry no counts
    setColor(HexColor::fromHex(menu.style.defaultColor).value_or(kitColors::accent));
    // A screen reader names the closed button by the group it shows.
    const auto selected = std::find_if(menu.groups.cbegin(), menu.groups.cend(),
                                       [](const ProductGroup &group) { return group.selected; });
    // With no group selected the name is cleared, so that the button doesn't keep the name of an
    // earlier group.
    button()->setAccessibleName(selected != menu.groups.cend() ? selected->name : QString());
    const QStringList ids = groupIds(menu);
    if (ids != m_ids) {
        m_ids = ids;
        m_entries.clear();
        QList<QAbstractButton *> entries;
        for (const ProductGroup &group : menu.groups) {
            auto *entry = new SpeedDialEntry(
                group,
                [this](const ProductGroup &tapped) {
                    // The dial closes before the tap is passed on, so the action runs with the
                    // entries already told to fold away.
                    setOpen(false);
                    m_onTap(tapped);
                },
                this);
            m_entries.append(entry);
            entries.append(entry);
        }
        setEntries(entries);
    } else {
        // The ids are unchanged, so entry i still stands for group i; only its name, picture or
        // other details may be new.
        for (int i = 0; i < m_entries.size(); ++i) {
            m_entries.at(i)->setRecord(menu.groups.at(i), 0);
        }
    }
    // A menu without groups leaves nothing to open, so the whole dial hides.
    setVisible(!menu.groups.isEmpty());
    layOut();
}
