#pragma once
// The ordering of one branch menu apart from what the page shows: it loads the branch menu,
// keeps the chosen group, category and the products listed, and turns a drop into the new
// order, kept in the shared menu and sent for every record of the level at once through an
// order saver (one update in flight per record, the latest last). The menu's groups and the
// chosen group's categories are keyed lists, so a drop moves rows and a selection redraws two.

#include "components/lists/menuGroupsModel.h"
#include "components/screen.h"
#include "models/menu.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class DataProvider;
class OrderSaver;
struct MyResult;

class MenuSortSession : public QObject {
    Q_OBJECT
public:
    // `masterId` is the business the branch belongs to (the group icons are read there).
    MenuSortSession(QString branchId, QString masterId, DataProvider &provider, QObject *parent = nullptr);
    ~MenuSortSession() override;

    // The branch menu as the provider holds it.
    const Menu &menu() const;
    // The menu's groups in its order, and the chosen group's categories.
    MenuGroupsModel *groups() const { return m_groups; }
    MenuCategoriesModel *categories() const { return m_categories; }
    // The products listed (the chosen category's, else the chosen group's), in their order.
    const QList<Product> &products() const { return m_products; }
    std::optional<QString> listKey() const { return m_listKey; }
    std::optional<ProductGroup> selectedGroup() const { return m_selectedGroup; }

    // Loads the branch menu and chooses its first group; failed() tells a failure.
    QCoro::Task<void> refresh();
    void selectGroup(const ProductGroup &group);
    // A tap on a category: it is chosen, and its products are taken afresh.
    void selectCategory(const ProductCategory &category);

    // The drops; each one that moves something saves its level.
    void dropGroup(const ProductGroup &dragged, const ProductGroup &target);
    void reorderCategories(const ProductCategory &dragged, const ProductCategory &target);
    // False when nothing moved.
    bool dropProduct(int draggedIndex, int targetIndex);

Q_SIGNALS:
    // The menu, the chosen group or category, or the products listed changed: draw them again.
    void changed();
    // Another list of products is listed (a product held up goes with it).
    void productsReplaced();
    void failed(const MyResult &result);

private:
    // Brings the lists to what the provider's menu holds now.
    void sync();
    void takeProducts(Menu &menu);
    void persistGroupOrders();
    // Fills in the icon names the branch menu lacks, then sends the groups the catalogue knows,
    // the hidden ones after the shown; owns what it sends and touches the menu only while the
    // session lives.
    static QCoro::Task<void> saveGroupOrders(QPointer<MenuSortSession> session, QPointer<DataProvider> provider,
                                             QList<ProductGroup> groups, QString masterId,
                                             std::shared_ptr<OrderSaver> saver);

    QString m_branchId;
    QString m_masterId;
    QPointer<DataProvider> m_provider;
    MenuGroupsModel *m_groups = nullptr;
    MenuCategoriesModel *m_categories = nullptr;
    QList<Product> m_products;
    std::optional<QString> m_listKey;
    std::optional<ProductGroup> m_selectedGroup;
    std::shared_ptr<OrderSaver> m_saver;
    screen::RequestSlot m_requests;
};
