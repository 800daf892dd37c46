/*
 * Places items in rows from left to right and starts a new row when the next one does not fit. One
 * routine, arrange, both measures and places: heightForWidth runs it without moving anything and
 * setGeometry runs it to set the items, so both break rows alike. The layout owns its items until
 * takeAt hands them out.
 */
#include "components/widgets/optionFlowLayout.h"

#include <QWidget>

OptionFlowLayout::OptionFlowLayout(QWidget *parent, int spacing) : QLayout(parent), m_gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

OptionFlowLayout::~OptionFlowLayout()
{
    while (QLayoutItem *item = takeAt(0)) {
        delete item;
    }
}

void OptionFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int OptionFlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *OptionFlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *OptionFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations OptionFlowLayout::expandingDirections() const
{
    return {};
}

bool OptionFlowLayout::hasHeightForWidth() const
{
    return true;
}

int OptionFlowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return arrange(QRect(0, 0, width - margins.left() - margins.right(), 0), false) + margins.top()
        + margins.bottom();
}

QSize OptionFlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize OptionFlowLayout::sizeHint() const
{
    return minimumSize();
}

void OptionFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect.marginsRemoved(contentsMargins()), true);
}

// In a width of 100 with a gap of 8, items 40, 40 and 30 wide and 20 high start at 0, 48 and, as
// 96 + 30 is too much, at 0 in a second row at 28; the result is 48.
int OptionFlowLayout::arrange(const QRect &rect, bool place) const
{
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize size = item->sizeHint();
        // The first item of a row stays there even when it is too wide. QRect::right is x + width
        // - 1, hence the 1.
        if (x > rect.x() && x + size.width() > rect.right() + 1) {
            x = rect.x();
            y += rowHeight + m_gap;
            rowHeight = 0;
        }
        if (place) {
            item->setGeometry(QRect(QPoint(x, y), size));
        }
        x += size.width() + m_gap;
        rowHeight = qMax(rowHeight, size.height());
    }
    return y + rowHeight - rect.y();
}
