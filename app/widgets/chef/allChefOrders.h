#pragma once
// A manager's view of every kitchen order of one branch in one status, with the kitchen's
// order cards. No hub: the orders change only when the page refreshes (pull, the refresh
// action, or a card after it changed an order).

#include "core/enums.h"
#include "models/chefOrder.h"

#include <QCoroTask>
#include <QWidget>

class ChefOrderGrid;
class PageAppBar;
class PullToRefresh;

class AllChefOrders : public QWidget {
    Q_OBJECT
public:
    // An empty `branchId` asks without a branch.
    AllChefOrders(OrderStatus status, QString branchId, QWidget *parent = nullptr);

    OrderStatus status() const { return m_status; }
    QString statusName() const;
    const QList<ChefOrder> &orders() const { return m_orders; }
    // Fetches the page's orders; a failure empties the grid without a word.
    QCoro::Task<void> refresh();

    PageAppBar *appBar() const { return m_appBar; }
    ChefOrderGrid *grid() const { return m_grid; }
    PullToRefresh *pull() const { return m_pull; }

private:
    void rebuildAppBar();

    OrderStatus m_status;
    QString m_branchId;
    QList<ChefOrder> m_orders;
    PageAppBar *m_appBar = nullptr;
    PullToRefresh *m_pull = nullptr;
    ChefOrderGrid *m_grid = nullptr;
};
