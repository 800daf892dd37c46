/*
 * Lays out sketch tiles in a left-packed grid and redraws them in place. The constructor and
 * refresh() build metrics the same way: the cell's base copy, its index, then m_fill, which
 * therefore has the last word.
 */
#include "widgets/menuSettings/templateGrid.h"

#include "core/metrics.h"

#include <QGridLayout>

#include <algorithm>

// The 48 is two side margins and one gap of 16: a 400-wide screen gives 176.
double TemplateGrid::itemWidth()
{
    return (utils::screenMaxWidth() - 48) / 2;
}

TemplateGrid::TemplateGrid(QList<TemplateCell> cells, std::function<void(SketchMetrics &)> fill,
                           std::function<void(int)> onTap, QWidget *parent)
    : QWidget(parent), m_cells(std::move(cells)), m_fill(std::move(fill))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 50);
    grid->setSpacing(16);
    const double side = itemWidth();
    const double room = utils::screenWidth() - 32;
    // Adding 16 makes up for the gap the last column lacks: at 1200 wide, 1184 / 292 gives 4.
    const int columns = utils::screenWidth() <= 600 ? 2 : std::max(2, int((room + 16) / (side + 16)));
    for (int i = 0; i < m_cells.size(); ++i) {
        SketchMetrics m = m_cells[i].base;
        m.index = i;
        m_fill(m);
        auto *tile = new SketchTile(m_cells[i].kind, m, onTap);
        tile->setObjectName(QStringLiteral("template%1").arg(i));
        grid->addWidget(tile, i / columns, i % columns, Qt::AlignLeft | Qt::AlignTop);
        m_tiles.append(tile);
    }
    // The empty column past the last takes the spare width.
    grid->setColumnStretch(columns, 1);
}

void TemplateGrid::refresh()
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        SketchMetrics m = m_cells[i].base;
        m.index = i;
        m_fill(m);
        m_tiles[i]->setMetrics(m);
    }
}
