// The painted tiles of a product grid as accessibility children: a screen reader (and a test)
// reads each tile in view as a button named by its product and price, and presses it to add.

#include "widgets/menu/products/productGrid.h"

#include "components/accessibility/kitAccessible.h"
#include "components/lists/menuProductsModel.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QWindow>

namespace {

const QString gridTrashAction = QStringLiteral("Remove all");

class GridTileAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    GridTileAccessible(ProductGrid *grid, int index) : m_grid(grid), m_index(index) {}

    bool isValid() const override { return m_grid && m_index < m_grid->tileCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_grid ? m_grid->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_grid.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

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
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        const QRectF inContent = m_grid->tileRect(m_index);
        const QPointF topLeft = m_grid->viewport()->mapToGlobal(
            inContent.topLeft() - QPointF(0, m_grid->verticalScrollBar()->value()));
        return QRectF(topLeft, inContent.size()).toAlignedRect();
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !isValid() || !m_grid->indexesInView().contains(m_index);
        s.focusable = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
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
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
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

// Children: the grid's widgets, a button per tile in view, then the texts those tiles paint,
// so that the layout check measures them where they are drawn.
class ProductGridAccessible : public QAccessibleWidget, public PaintedTexts {
public:
    explicit ProductGridAccessible(ProductGrid *grid)
        : QAccessibleWidget(grid, QAccessible::List), m_grid(grid)
    {
    }
    ~ProductGridAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_tileIds)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    QList<PaintedText> paintedTexts() const override { return m_grid->paintedTexts(); }

    int childCount() const override
    {
        return QAccessibleWidget::childCount() + static_cast<int>(m_grid->indexesInView().size())
               + static_cast<int>(paintedTexts().size());
    }
    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) {
            return QAccessibleWidget::child(index);
        }
        const QList<int> shown = m_grid->indexesInView();
        if (index - widgets < shown.size()) {
            return tileInterface(shown.at(index - widgets));
        }
        const int text = index - widgets - static_cast<int>(shown.size());
        return text < paintedTexts().size() ? textInterface(text) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        const QList<int> shown = m_grid->indexesInView();
        for (int i = 0; i < shown.size(); ++i) {
            const auto found = m_tileIds.constFind(shown.at(i));
            if (found != m_tileIds.constEnd() && QAccessible::accessibleInterface(*found) == child) {
                return widgets + i;
            }
        }
        if (const int text = m_texts.indexOf(child); text >= 0) {
            return widgets + static_cast<int>(shown.size()) + text;
        }
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QAccessibleInterface *tileInterface(int tileIndex) const
    {
        const auto found = m_tileIds.constFind(tileIndex);
        if (found != m_tileIds.constEnd()) {
            return QAccessible::accessibleInterface(*found);
        }
        auto *tile = new GridTileAccessible(m_grid, tileIndex);
        m_tileIds.insert(tileIndex, QAccessible::registerAccessibleInterface(tile));
        return tile;
    }
    QAccessibleInterface *textInterface(int text) const
    {
        auto *self = const_cast<ProductGridAccessible *>(this);
        return m_texts.part(self, self, text);
    }

    ProductGrid *m_grid;
    mutable QHash<int, QAccessible::Id> m_tileIds;
    mutable kitAccessible::PaintedTextParts m_texts;
};

QAccessibleInterface *productGridAccessibleFactory(const QString &, QObject *object)
{
    if (auto *grid = qobject_cast<ProductGrid *>(object)) {
        return new ProductGridAccessible(grid);
    }
    return nullptr;
}

void installProductGridAccessibility()
{
    QAccessible::installFactory(productGridAccessibleFactory);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installProductGridAccessibility)
