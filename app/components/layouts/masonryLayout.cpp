/*
 * Lays widgets out in columns, putting each next item under the column that is shortest so far.
 * columnBottoms does the work for both measuring and placing: the height functions call it without
 * a rectangle, setGeometry with one. Measured heights are cached per item and hold for one column
 * width only. The column count and width come from the function given to the constructor, which
 * must be callable.
 */
#include "components/layouts/masonryLayout.h"

#include <QWidget>

#include <algorithm>

MasonryLayout::MasonryLayout(QWidget *parent, std::function<MasonryColumns(int)> columns)
    : QLayout(parent), m_columns(std::move(columns))
{
    setContentsMargins(0, 0, 0, 0);
}

MasonryLayout::~MasonryLayout()
{
    qDeleteAll(m_items);
}

// Each column has a gap on its left and one more closes the row: with a spacing of 10, three
// columns in 1000 get (1000 - 40) / 3 = 320.
MasonryColumns MasonryLayout::evenColumns(int count, int parentWidth)
{
    const int columns = std::max(1, count);
    return {columns, std::max(1, (parentWidth - (columns + 1) * spacing) / columns)};
}

void MasonryLayout::setWidgets(const QList<QWidget *> &widgets)
{
    // The heights of widgets that stay are kept.
    QHash<const QWidget *, int> kept;
    // The layout items are made anew, so heights are carried over by widget, and this must happen
    // before the old items are deleted. Deleting an item leaves its widget alive.
    for (const QLayoutItem *item : std::as_const(m_items)) {
        if (const auto height = m_heights.constFind(item); height != m_heights.cend()) {
            kept.insert(item->widget(), *height);
        }
    }
    m_heights.clear();
    qDeleteAll(m_items);
    m_items.clear();
    for (QWidget *widget : widgets) {
        m_items.append(new QWidgetItem(widget));
        if (const auto height = kept.constFind(widget); height != kept.cend()) {
            m_heights.insert(m_items.last(), *height);
        }
    }
    // The base version is called on purpose: this class's own invalidate would clear the heights
    // just carried over.
    QLayout::invalidate();
}

void MasonryLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *MasonryLayout::itemAt(int index) const
{
    // Gives null past the end, which is how Qt's layout loops know to stop.
    return m_items.value(index);
}

QLayoutItem *MasonryLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    // The caller now owns the item, and a later one could reuse its address and inherit a stale
    // height.
    m_heights.remove(m_items.at(index));
    return m_items.takeAt(index);
}

void MasonryLayout::invalidate()
{
    m_heights.clear();
    QLayout::invalidate();
}

int MasonryLayout::count() const
{
    return static_cast<int>(m_items.size());
}

int MasonryLayout::parentWidth() const
{
    return parentWidget() ? parentWidget()->width() : 0;
}

int MasonryLayout::columnWidth() const
{
    return m_columns(parentWidth()).width;
}

QList<int> MasonryLayout::columnBottoms(int width, const QRect *place) const
{
    const MasonryColumns columns = m_columns(width);
    const QPoint origin = place ? place->topLeft() : QPoint();
    if (columns.width != m_heightsWidth) {
        m_heights.clear();
        m_heightsWidth = columns.width;
    }
    QList<int> bottoms(std::max(1, columns.count), spacing);
    for (QLayoutItem *item : m_items) {
        // On a tie the leftmost column wins. With a spacing of 10 and two columns, heights 100, 50
        // and 20 go left, right, right and leave bottoms of 110 and 100.
        const auto shortest = std::min_element(bottoms.begin(), bottoms.end());
        const int column = static_cast<int>(shortest - bottoms.begin());
        auto known = m_heights.find(item);
        if (known == m_heights.end()) {
            known = m_heights.insert(item, item->hasHeightForWidth() ? item->heightForWidth(columns.width)
                                                                     : item->sizeHint().height());
        }
        const int height = *known;
        if (place) {
            item->setGeometry(QRect(origin.x() + spacing + column * (columns.width + spacing),
                                    origin.y() + *shortest, columns.width, height));
        }
        *shortest += height + spacing;
    }
    return bottoms;
}

// The height down to which every column is filled: 100 in that example, where contentHeight gives
// 110.
int MasonryLayout::filledHeight() const
{
    const QList<int> bottoms = columnBottoms(parentWidth(), nullptr);
    return *std::min_element(bottoms.cbegin(), bottoms.cend());
}

int MasonryLayout::contentHeight() const
{
    const QList<int> bottoms = columnBottoms(parentWidth(), nullptr);
    return *std::max_element(bottoms.cbegin(), bottoms.cend());
}

QSize MasonryLayout::sizeHint() const
{
    return minimumSize();
}

void MasonryLayout::setBottomRoom(int room)
{
    m_bottomRoom = room;
    invalidate();
}

QSize MasonryLayout::minimumSize() const
{
    // The zero width lets the parent shrink freely; only the height is demanded.
    return {0, contentHeight() + m_bottomRoom};
}

void MasonryLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    columnBottoms(rect.width(), &rect);
}
