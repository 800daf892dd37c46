/*
 * Keeps group tiles and category chips in step with two models of the session. Model changes
 * update the slot lists through the follow functions, while draw() creates or deletes tiles,
 * places them and remakes chips whose look has changed. A chip is made as soon as its row arrives,
 * but a tile waits for draw(), so a draw must follow a change of the groups. Signals go out before
 * widgets move or are deleted, so that whoever holds one can let go in time.
 */
#include "widgets/menuSettings/menuSortHeader.h"

#include "components/lists/followRows.h"
#include "core/hexColor.h"
#include "core/theme.h"
#include "widgets/common/groups/groupArea.h"
#include "widgets/common/groups/menuCategory.h"
#include "widgets/common/groups/menuGroupTiles.h"
#include "widgets/menuSettings/menuSortLayout.h"
#include "widgets/menuSettings/menuSortSession.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A chip's look in the menu's style: the last one keeps the padding on its right too.
MenuCategory::Look chipLook(const MenuStyles &style, bool last)
{
    MenuCategory::Look look;
    look.color = HexColor::fromHex(style.groupIconColor);
    // A background that can't be read falls back to the theme's, while the icon colour may stay
    // unset.
    look.surface = HexColor::fromHex(style.backgroundColor).value_or(Theme::colors().background);
    look.radius = 50;
    look.leftMargin = style.groupPadding;
    look.rightMargin = last ? style.groupPadding : 0;
    look.bordered = true;
    look.height = menuSort::categoryBarHeight;
    return look;
}

// What a look is made from, to tell when a chip needs another.
QString lookKey(const MenuCategory::Look &look)
{
    // Radius, border and height are the same for every chip and so are left out of the key; a
    // field that starts to vary must be added here, or draw() won't notice the change. An unset
    // colour gives an empty string, which no real colour's name equals.
    const auto colour = [](const std::optional<QColor> &color) {
        return color ? color->name(QColor::HexArgb) : QString();
    };
    return colour(look.color) + u' ' + colour(look.surface) + u' ' + QString::number(look.leftMargin) + u' ' +
           QString::number(look.rightMargin);
}

// Rows [start, end] of `list` put before `destination`, as a model's rowsMoved says.
template <typename T>
void moveSlots(QList<T> &list, int start, int end, int destination)
{
    const int count = end - start + 1;
    const QList<T> moved = list.mid(start, count);
    list.remove(start, count);
    // The destination counts rows as they were before the removal, so a move down subtracts the
    // rows taken out. Moving A in A B C D with start 0, end 0 and destination 3 gives 3 - 1 = 2,
    // hence B C A D.
    const int at = destination > start ? destination - count : destination;
    for (int i = 0; i < count; ++i) {
        list.insert(at + i, moved.at(i));
    }
}

// `call` before rows of `model` come, go or move: the row a drag holds is let go first.
template <typename Call>
void beforeRowsMove(QAbstractItemModel *model, QObject *context, Call call)
{
    // The four signals carry different arguments; `call` takes none, and Qt drops those a slot
    // doesn't accept.
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, context, call);
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, context, call);
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeMoved, context, call);
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, context, call);
}

}  // namespace

MenuSortHeader::MenuSortHeader(MenuSortSession &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(u"menuSortHeader"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_groupArea = new QWidget;
    m_groupArea->setObjectName(u"menuSortGroups"_s);
    column->addWidget(m_groupArea);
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
    // This stretch stays last and keeps the chips to the left. Chips are inserted at their own row
    // number, which is always in front of it.
    chips->addStretch(1);
    m_categoryBar->setWidget(m_chipRow);
    column->addWidget(m_categoryBar);
    // Stays hidden until draw() finds chips to show.
    m_categoryBar->setVisible(false);
    // The follow functions come last because their callbacks insert into the chip layout made
    // above.
    followGroups();
    followCategories();
}

// Slots from m_tiled on hold no tile and are cut off. A row inserted since the last draw() has an
// empty slot, even inside this range, until the next one.
QList<MenuGroupGrid *> MenuSortHeader::groupTiles() const
{
    return m_tiles.mid(0, m_tiled);
}

QWidget *MenuSortHeader::tile(int index) const
{
    return index >= 0 && index < m_tiled ? m_tiles.at(index) : nullptr;
}

QWidget *MenuSortHeader::chip(int index) const
{
    // An index outside the list, negative ones included, gives null.
    return m_chips.value(index);
}

void MenuSortHeader::followGroups()
{
    MenuGroupsModel *model = m_session.groups();
    beforeRowsMove(model, this, [this] { Q_EMIT tilesAboutToChange(); });
    // Tiles are made where draw() finds room for them.
    lists::followRows(
        model, this,
        [this](int first, int last) {
            // Only an empty slot is added here. Going upwards puts each slot at its final row
            // number.
            for (int row = first; row <= last; ++row) {
                m_tiles.insert(row, nullptr);
            }
        },
        [this](int first, int last) {
            // Going from the last row down keeps the remaining row numbers valid. A slot without a
            // tile holds null, which delete accepts.
            for (int row = last; row >= first; --row) {
                delete m_tiles.takeAt(row);
            }
            // Keeps the count within the list until the next draw(): with three tiles for three
            // groups, removing one group leaves 2.
            m_tiled = std::min<int>(m_tiled, m_tiles.size());
        },
        [this, model](int first, int last) {
            for (int row = first; row <= last; ++row) {
                // Rows without a tile need no update, since draw() reads the record when it makes
                // one.
                if (MenuGroupGrid *tile = m_tiles.value(row)) {
                    tile->setRecord(model->record(row), 0);
                }
            }
        });
    connect(model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int start, int end, const QModelIndex &, int destination) {
                // Only the slots change order here; the tiles get their new positions in draw().
                moveSlots(m_tiles, start, end, destination);
            });
}

void MenuSortHeader::followCategories()
{
    MenuCategoriesModel *model = m_session.categories();
    beforeRowsMove(model, this, [this] { Q_EMIT chipsAboutToChange(); });
    lists::followRows(
        model, this,
        [this](int first, int last) {
            auto *row = static_cast<QHBoxLayout *>(m_chipRow->layout());
            for (int at = first; at <= last; ++at) {
                MenuCategory *chip = makeChip(at);
                row->insertWidget(at, chip);
                m_chips.insert(at, chip);
                // The key is taken with the row count of this moment. The chip that was last
                // before keeps its old key, and that difference tells draw() to remake it.
                m_chipLooks.insert(at, chipLookKey(at));
            }
        },
        [this](int first, int last) {
            for (int at = last; at >= first; --at) {
                // Deleting a widget also takes it out of its layout.
                delete m_chips.takeAt(at);
                m_chipLooks.removeAt(at);
            }
        },
        [this, model](int first, int last) {
            for (int at = first; at <= last && at < m_chips.size(); ++at) {
                m_chips.at(at)->setRecord(model->record(at), 0);
            }
        });
    connect(model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int start, int end, const QModelIndex &, int destination) {
                moveSlots(m_chips, start, end, destination);
                // Keys move along with their chips; otherwise draw() would compare a chip with
                // another one's key.
                moveSlots(m_chipLooks, start, end, destination);
                auto *row = static_cast<QHBoxLayout *>(m_chipRow->layout());
                // Takes out each chip and puts it back at its own index, so the layout ends in
                // list order with the stretch still last.
                for (int at = 0; at < m_chips.size(); ++at) {
                    row->removeWidget(m_chips.at(at));
                    row->insertWidget(at, m_chips.at(at));
                }
            });
}

// Depends on the row count as well as the style: when a fifth category follows four, row 3 is no
// longer the last, loses its right padding and gets another key.
QString MenuSortHeader::chipLookKey(int row) const
{
    return lookKey(chipLook(m_session.menu().style, row == m_session.categories()->rowCount() - 1));
}

// `row` must exist in the model. The chip has no parent until it is inserted into the layout.
MenuCategory *MenuSortHeader::makeChip(int row)
{
    MenuSortSession *session = &m_session;
    const MenuCategory::Look look =
        chipLook(m_session.menu().style, row == m_session.categories()->rowCount() - 1);
    auto *chip = new MenuCategory(
        m_session.categories()->record(row), 0,
        [session](const ProductCategory &category) { session->selectCategory(category); }, look);
    // The page takes the presses: a hold lifts the chip instead of tapping it.
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    return chip;
}

void MenuSortHeader::draw(const MenuStyles &style, double safeWidth, const QColor &background)
{
    // m_styled makes the first call count as a change, even if the style equals a default one.
    if (!m_styled || !(style == m_style)) {
        // Tiles take their radius when made.
        Q_EMIT tilesAboutToChange();
        // Loops by reference to empty the slots without removing them, because there must remain
        // one for each group row.
        for (MenuGroupGrid *&tile : m_tiles) {
            delete std::exchange(tile, nullptr);
        }
        m_style = style;
        m_styled = true;
    }
    m_background = background;
    MenuGroupsModel *groups = m_session.groups();
    const menuSort::GroupSizes sizes{style, groups->rowCount(), safeWidth};
    double height = sizes.menuHeight();
    // Menu models that show no tiles get 0, the others at most menuSort::tiledGroups, however many
    // groups there are.
    const int tiled = sizes.showsTiles() ? std::min<int>(groups->rowCount(), menuSort::tiledGroups) : 0;
    // Sent before the loop below deletes the surplus tiles.
    if (tiled < m_tiled) {
        Q_EMIT tilesAboutToChange();
    }
    MenuSortSession *session = &m_session;
    const std::optional<QColor> accent = Theme::colors().primary;
    for (int row = 0; row < m_tiles.size(); ++row) {
        if (row < tiled && !m_tiles.at(row)) {
            auto *tile = new MenuGroupGrid(
                groups->record(row), 0, [session](const ProductGroup &group) { session->selectGroup(group); }, {},
                accent, style.groupRadius, m_groupArea);
            // The page takes the presses: a hold lifts the tile instead of tapping it.
            tile->setAttribute(Qt::WA_TransparentForMouseEvents);
            // A child added to a parent that is already visible stays hidden until it is shown.
            tile->show();
            m_tiles[row] = tile;
        } else if (row >= tiled && m_tiles.at(row)) {
            delete std::exchange(m_tiles[row], nullptr);
        }
    }
    m_tiled = tiled;
    const QList<QRectF> rects = groupsStaggered(style, tiled, safeWidth);
    for (int row = 0; row < tiled; ++row) {
        // Rounds outwards to whole pixels, so a fractional edge isn't cut off.
        m_tiles.at(row)->setGeometry(rects.at(row).toAlignedRect());
        // Tiles past the rows counted for 8 groups still get their room.
        height = std::max(height, rects.at(row).bottom() + style.groupPadding);
    }
    m_groupArea->setFixedHeight(qCeil(height));

    // A chip that became the last, or stopped being it, or a new look: that chip anew.
    auto *row = static_cast<QHBoxLayout *>(m_chipRow->layout());
    for (int at = 0; at < m_chips.size(); ++at) {
        if (chipLookKey(at) == m_chipLooks.at(at)) {
            continue;
        }
        // Sent before the delete, while the old chip still exists.
        Q_EMIT chipsAboutToChange();
        delete m_chips.at(at);
        m_chips[at] = makeChip(at);
        m_chipLooks[at] = chipLookKey(at);
        // The delete has already taken the old chip out of the layout, so index `at` is the free
        // place.
        row->insertWidget(at, m_chips.at(at));
        if (at + 1 < m_chips.size()) {
            // A new child lies on top of its siblings; this puts it back below the next chip, as
            // when the chips were made in order.
            m_chips.at(at)->stackUnder(m_chips.at(at + 1));
        }
    }
    // An empty or unreadable colour leaves the bar in the page's own background.
    const std::optional<QColor> bar =
        style.backgroundColor.isEmpty() ? std::nullopt : HexColor::fromHex(style.backgroundColor);
    m_categoryBar->viewport()->setStyleSheet(u"background: %1;"_s.arg(bar.value_or(background).name(QColor::HexArgb)));
    m_categoryBar->setVisible(!m_chips.isEmpty());
}
