#pragma once
// The owner's ordering of one branch menu: the menu as customers see it (its colours, gaps,
// radii and group template), where a long press lifts a group tile, a category chip or a
// product cell and a drop on another of the same level puts it there. What is loaded, held and
// sent is the session's (MenuSortSession); the tiles and chips are the header's
// (MenuSortHeader); the page paints the products and runs the drag. A product dragged near the
// window's top or bottom edge scrolls the grid. Everything runs in the page's own press, move
// and release (no QDrag), so tests drive it with QTest. A first-visit tutorial explains the
// three gestures.

#include "models/menu.h"
#include "widgets/menuSettings/menuSortLayout.h"

#include <QColor>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class DataProvider;
class MenuCategory;
class MenuGroupGrid;
class MenuSortHeader;
class MenuSortSession;
class MenuSortTutorial;
class PageAppBar;
class MyIconButton;
class PullToRefresh;
class TileCanvas;
struct MyResult;

// A product cell of the ordering grid: a white card with the picture, its 1-based position on
// a badge, the name and the price in thousands (struck when discounted).
struct ProductStaggerOrder {
    const Product &product;
    double radius = 8;
    QColor color = QColor::fromRgba(0xFF00394D);  // passed on; the drawing does not use it
    int number = 1;

    void paint(TileCanvas &canvas, const QRectF &rect) const;
    static constexpr double textHeight = 44;
};

class MenuSortSettings : public QWidget {
    Q_OBJECT
public:
    // `masterId` is the business the branch belongs to (the group icons are read there).
    MenuSortSettings(QString branchId, QString masterId, DataProvider &provider,
                     QWidget *parent = nullptr);
    ~MenuSortSettings() override;

    enum class Level { none, group, category, product };

    // What the page shows.
    MenuSortSession *session() const { return m_session; }
    const QList<Product> &products() const;
    std::optional<QString> listKey() const;
    std::optional<ProductGroup> selectedGroup() const;
    QList<MenuGroupGrid *> groupTiles() const;
    const QList<MenuCategory *> &categoryChips() const;
    QWidget *productGrid() const;
    PullToRefresh *scrollArea() const { return m_scroll; }
    // A product cell in the grid's coordinates; what it shows.
    QRectF productCellRect(int index) const;
    QStringList productCellTexts(int index) const;
    QColor background() const { return m_background; }
    double headerHeight() const;
    menuSort::GroupSizes groupSizes() const;

    // The drag in progress.
    Level dragLevel() const { return m_drag.level; }
    int dragIndex() const { return m_drag.index; }
    bool isLifted() const { return m_drag.lifted; }
    int hoverIndex() const { return m_drag.hover; }
    QPointF floatingTopLeft() const { return m_drag.pointer - m_drag.grab; }
    void setHoldInterval(int ms) { m_hold.setInterval(ms); }

    // Auto-scroll.
    bool isAutoScrolling() const { return m_autoScroll.isActive(); }
    void setAutoScrollInterval(int ms) { m_autoScroll.setInterval(ms); }
    // One tick of the edge scrolling; the timer calls it.
    void autoScrollTick();
    std::optional<double> lastDragY() const { return m_lastDragY; }

    // The tutorial.
    bool isTutorialShown() const;
    int tutorialPage() const;
    MenuSortTutorial *tutorial() const { return m_tutorial; }
    void openTutorial();

    // Loads the branch menu (after the first frame, and on demand).
    QCoro::Task<void> refreshData();
    void tapGroup(const ProductGroup &group);
    void tapCategory(const ProductCategory &category);

    // The drops as the drag ends them (tests drive them through the pointer, or here).
    void dropGroup(const ProductGroup &dragged, const ProductGroup &target);
    void reorderCategories(const ProductCategory &dragged, const ProductCategory &target);
    void dropProduct(int draggedIndex, int targetIndex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class SortProductCanvas;
    friend class SortDragLayer;

    struct Drag {
        Level level = Level::none;
        int index = -1;  // tile, chip or cell index
        QPointF grab;     // pointer less the item's top-left, in body coordinates
        QPointF pointer;  // body coordinates
        QPointF start;
        QPixmap copy;
        int hover = -1;
        bool lifted = false;
    };

    void start();
    void build();
    void layoutProducts();
    // The cell of the `index`th product as the grid draws it (number `index` + 1).
    ProductStaggerOrder productCell(int index) const;

    void showFailure(const MyResult &result);

    // Drag.
    struct Hit {
        Level level = Level::none;
        int index = -1;
    };
    Hit hitAt(QPointF bodyPos) const;
    QRectF itemRect(Level level, int index) const;  // body coordinates
    void press(QPointF bodyPos);
    void lift();
    void move(QPointF bodyPos, double windowY);
    void release(QPointF bodyPos);
    void cancelDrag();
    void updateHover();
    void handleDragAutoScroll(double y);
    void stopAutoScroll();
    QWidget *draggedTile() const;
    const ProductGroup &tiledGroup(int index) const;
    const ProductCategory &chipCategory(int index) const;

    void closeTutorial();

    MenuSortSession *m_session = nullptr;

    double m_productRadius = 8;
    double m_productPadding = 8;
    double m_groupPadding = 8;
    QColor m_background = QColor::fromRgba(0xFFF7F8FA);
    bool m_isFab = false;

    menuSort::ProductPlacement m_placement;

    PageAppBar *m_bar = nullptr;
    MyIconButton *m_help = nullptr;
    QWidget *m_body = nullptr;
    MenuSortHeader *m_header = nullptr;
    PullToRefresh *m_scroll = nullptr;
    class SortProductCanvas *m_canvas = nullptr;
    class SortDragLayer *m_dragLayer = nullptr;
    MenuSortTutorial *m_tutorial = nullptr;

    Drag m_drag;
    QTimer m_hold;
    QTimer m_autoScroll;
    std::optional<double> m_lastDragY;

    bool m_started = false;
};
