#pragma once
// The owner's ordering of one branch menu: the menu as customers see it (its colours, gaps,
// radii and group template), where a long press lifts a group tile, a category chip or a
// product cell and a drop on another of the same level puts it there. Each drop renumbers its
// level from 0 and sends every record of it at once through an order saver (one update in
// flight per record, the latest last). A product dragged near the window's top or bottom edge
// scrolls the grid. Everything runs in the page's own press, move and release (no QDrag), so
// tests drive it with QTest. A first-visit tutorial explains the three gestures.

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
class MenuSortTutorial;
class OrderSaver;
class PageAppBar;
class MyIconButton;
class PullToRefresh;
class QScrollArea;
class TileCanvas;
struct MyResult;

namespace screen {
class RequestSlot;
}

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
    const QList<Product> &products() const { return m_products; }
    std::optional<QString> listKey() const { return m_listKey; }
    std::optional<ProductGroup> selectedGroup() const { return m_selectedGroup; }
    const QList<MenuGroupGrid *> &groupTiles() const { return m_groupTiles; }
    const QList<MenuCategory *> &categoryChips() const { return m_chips; }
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
    void buildGroups(const Menu &menu);
    void buildCategories(const QList<ProductCategory> &categories);
    void takeProducts(Menu &menu);
    void layoutProducts();
    // The cell of the `index`th product as the grid draws it (number `index` + 1).
    ProductStaggerOrder productCell(int index) const;

    QCoro::Task<void> selectGroup(ProductGroup group);
    void persistGroupOrders();
    void updateProductOrders();
    // Fills in the icon names the branch menu lacks, then sends the groups the catalogue knows,
    // the hidden ones after the shown; owns what it sends and touches the page only while it is
    // open.
    static QCoro::Task<void> saveGroupOrders(QPointer<MenuSortSettings> page, QPointer<DataProvider> provider,
                                             QList<ProductGroup> groups, QString masterId,
                                             std::shared_ptr<OrderSaver> saver);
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

    void closeTutorial();

    QString m_branchId;
    QString m_masterId;
    QPointer<DataProvider> m_provider;

    double m_productRadius = 8;
    double m_productPadding = 8;
    double m_groupPadding = 8;
    QColor m_background = QColor::fromRgba(0xFFF7F8FA);
    bool m_isFab = false;

    QList<Product> m_products;
    std::optional<QString> m_listKey;
    std::optional<ProductGroup> m_selectedGroup;
    QList<QString> m_tiledIds;
    QList<QString> m_chipIds;
    MenuStyles m_tiledStyle;
    double m_tiledWidth = -1;
    menuSort::ProductPlacement m_placement;

    PageAppBar *m_bar = nullptr;
    MyIconButton *m_help = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_groupArea = nullptr;
    QScrollArea *m_categoryBar = nullptr;
    QWidget *m_chipRow = nullptr;
    PullToRefresh *m_scroll = nullptr;
    class SortProductCanvas *m_canvas = nullptr;
    class SortDragLayer *m_dragLayer = nullptr;
    MenuSortTutorial *m_tutorial = nullptr;
    QList<MenuGroupGrid *> m_groupTiles;
    QList<MenuCategory *> m_chips;

    Drag m_drag;
    QTimer m_hold;
    QTimer m_autoScroll;
    std::optional<double> m_lastDragY;

    std::shared_ptr<OrderSaver> m_saver;
    std::unique_ptr<screen::RequestSlot> m_requests;
    bool m_started = false;
};
