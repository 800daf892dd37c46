#pragma once
// The grid of template drawings of a chooser: square cells (two columns up to a 600-wide
// screen, more on wider ones), 16 apart, redrawn in place when a slider or the mark moves.

#include "widgets/menuSettings/sketches/sketchTile.h"

#include <QList>
#include <QWidget>

#include <functional>

class QGridLayout;

struct TemplateCell {
    SketchKind kind;
    SketchMetrics base;  // the drawing's own fields (index, grid fields, background)
};

class TemplateGrid : public QWidget {
    Q_OBJECT
public:
    // `fill` sets the fields that follow the record (width, radius, padding, the mark).
    TemplateGrid(QList<TemplateCell> cells, std::function<void(SketchMetrics &)> fill,
                 std::function<void(int)> onTap, QWidget *parent = nullptr);

    // (screen width capped at 600 − 48) / 2
    static double itemWidth();

    void refresh();
    const QList<SketchTile *> &tiles() const { return m_tiles; }

private:
    QList<TemplateCell> m_cells;
    std::function<void(SketchMetrics &)> m_fill;
    QList<SketchTile *> m_tiles;
};
