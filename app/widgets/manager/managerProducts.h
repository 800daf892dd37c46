#pragma once
// The branch's products for its manager: the menu's groups and categories as chips, and a row
// per product of the chosen category with a switch that shows or hides it in the branch. A long
// press on a group shows or hides every product of the group; a row opens the product's detail.

#include "components/screen.h"
#include "models/menu.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class CategoryBar;
class DefaultTile;
class GroupBand;
class ManagerProductsModel;
class PageAppBar;
class PullToRefresh;
class QVBoxLayout;
class ScreenState;

class ManagerProducts : public QWidget {
    Q_OBJECT
public:
    explicit ManagerProducts(QString branchId, QWidget *parent = nullptr);

    PageAppBar *appBar() const { return m_appBar; }
    PullToRefresh *pull() const { return m_pull; }
    ScreenState *state() const { return m_state; }
    GroupBand *groups() const { return m_groups; }
    CategoryBar *categories() const { return m_categories; }
    ManagerProductsModel *products() const { return m_products; }
    // The row of a product shown; null when it is not shown.
    DefaultTile *row(const QString &productId) const;
    const std::optional<Menu> &menu() const { return m_menu; }

private:
    QCoro::Task<void> refresh();
    void showMenu();
    void chooseGroup(const QString &groupId);
    void chooseCategory(const QString &categoryId);
    // Every product of the menu with that id (the menu may list one twice) takes `change`.
    template <typename Change>
    void changeProducts(const QString &id, Change change);
    void showProducts(const QStringList &ids);

    QCoro::Task<void> askGroupVisible(ProductGroup group);
    QCoro::Task<void> switchProduct(QString id, bool value);
    QCoro::Task<void> openDetail(QString id);

    DefaultTile *rowTile(int row);

    QString m_branchId;
    screen::RequestSlot m_requests{this};
    std::optional<Menu> m_menu;

    PageAppBar *m_appBar = nullptr;
    PullToRefresh *m_pull = nullptr;
    ScreenState *m_state = nullptr;
    GroupBand *m_groups = nullptr;
    CategoryBar *m_categories = nullptr;
    QVBoxLayout *m_rows = nullptr;
    std::shared_ptr<const QList<QWidget *>> m_rowTiles;  // DefaultTiles, in the model's order
    ManagerProductsModel *m_products = nullptr;
};
