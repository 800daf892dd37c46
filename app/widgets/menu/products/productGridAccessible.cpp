// The painted tiles of a product grid as accessibility children: a screen reader (and a test)
// reads each tile in view as a button named by its product and price, and presses it to add.

#include "widgets/menu/products/productGrid.h"

#include "components/accessibility/paintedItemsAccessible.h"
#include "components/lists/menuProductsModel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>

namespace {

// Shared by actionNames() and doAction(), which matches actions by comparing strings, so the name
// offered and the name handled must stay identical.
const QString gridTrashAction = QStringLiteral("Remove all");

class GridTileAccessible : public PaintedItemAccessible {
public:
    GridTileAccessible(ProductGrid *grid, int index) : PaintedItemAccessible(grid), m_grid(grid), m_index(index) {}

    // The guard for the other methods: the pointer clears itself when the grid is destroyed, and
    // an index can fall past the end when the rows shrink, where reading its tile or rectangle
    // would be out of range.
    bool isValid() const override { return m_grid && m_index < m_grid->tileCount(); }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) {
            return {};
        }
        if (t == QAccessible::Name) {
            return m_grid->spokenName(m_index);
        }
        if (t == QAccessible::Description) {
            const TileState state{m_grid->model()->product(m_index)};
            return m_grid->tile(m_index).describe(m_grid->tileRect(m_index), state).texts.join(u' ');
        }
        return {};
    }

    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        const QRectF inContent = m_grid->tileRect(m_index);
        // Tile rectangles are in content coordinates, so the scroll offset comes off first: a tile
        // at y 500 with the bar at 300 lies at y 200 in the viewport.
        const QPointF topLeft = m_grid->viewport()->mapToGlobal(
            inContent.topLeft() - QPointF(0, m_grid->verticalScrollBar()->value()));
        return QRectF(topLeft, inContent.size()).toAlignedRect();
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // The validity test must come first, as it keeps a destroyed grid from being dereferenced.
        // A tile scrolled out of view stays valid but reports itself invisible.
        s.invisible = !isValid() || !m_grid->indexesInView().contains(m_index);
        s.focusable = true;
        return s;
    }

    QStringList actionNames() const override
    {
        // Press is offered whatever the state; the other actions depend on the controls the tile
        // shows at this moment.
        QStringList names{pressAction()};
        if (!isValid()) {
            return names;
        }
        const QList<TileControl> controls = shownControls();
        if (controls.contains(TileControl::minus)) {
            names.append(decreaseAction());
        }
        if (controls.contains(TileControl::trash)) {
            names.append(gridTrashAction);
        }
        return names;
    }
    void doAction(const QString &name) override
    {
        if (!isValid()) {
            return;
        }
        if (name == pressAction()) {
            m_grid->activate(m_index, TileControl::tile);
        } else if (name == decreaseAction()) {
            m_grid->activate(m_index, TileControl::minus);
        } else if (name == gridTrashAction) {
            m_grid->activate(m_index, TileControl::trash);
        }
    }

private:
    // Looks the tile up among those in view, so one scrolled away yields an empty list and offers
    // nothing but press.
    QList<TileControl> shownControls() const
    {
        for (const ProductGrid::ShownTile &shown : m_grid->shownTiles()) {
            if (shown.index == m_index) {
                return shown.controls;
            }
        }
        return {};
    }

    QPointer<ProductGrid> m_grid;
    int m_index;
};

// Children: the grid's widgets, a button per tile in view, then the texts those tiles paint.
class ProductGridAccessible : public PaintedItemsAccessible {
public:
    explicit ProductGridAccessible(ProductGrid *grid) : PaintedItemsAccessible(grid, QAccessible::List), m_grid(grid)
    {
    }

    QList<PaintedText> paintedTexts() const override { return m_grid->paintedTexts(); }

protected:
    int itemCount() const override { return static_cast<int>(m_grid->indexesInView().size()); }
    // The key is the row's index, not its place among the visible tiles, so it survives scrolling:
    // with rows 6, 7 and 8 in view, position 1 has key "7"; once 7, 8 and 9 are in view, the same
    // key is at position 0.
    QString itemKey(int position) const override { return QString::number(m_grid->indexesInView().at(position)); }
    int itemPosition(const QString &key) const override
    {
        // Gives -1 for a row that is no longer in view.
        return static_cast<int>(m_grid->indexesInView().indexOf(key.toInt()));
    }
    QAccessibleInterface *makeItem(const QString &key) const override
    {
        return new GridTileAccessible(m_grid, key.toInt());
    }

private:
    ProductGrid *m_grid;
};

QAccessibleInterface *productGridAccessibleFactory(const QString &, QObject *object)
{
    if (auto *grid = qobject_cast<ProductGrid *>(object)) {
        return new ProductGridAccessible(grid);
    }
    // Null tells Qt that this factory does not handle the object, so it goes on to others.
    return nullptr;
}

void installProductGridAccessibility()
{
    QAccessible::installFactory(productGridAccessibleFactory);
}

}  // namespace

// Runs the installation when the application object is constructed, so nothing has to call it.
Q_COREAPP_STARTUP_FUNCTION(installProductGridAccessibility)
