#pragma once
// A manager's view of every kitchen order of one branch in one status, with the kitchen's
// order cards. No hub: the orders change only when the page refreshes (pull, the refresh
// action, or a card after it changed an order). A failed fetch is shown, with a retry.

#include "components/screen.h"
#include "core/enums.h"
#include "models/chefOrder.h"

#include <QCoroTask>
#include <QWidget>

class ChefOrderGrid;
class ChefOrdersModel;
class DeviceHub;
class MyIconButton;
class PageAppBar;
class PullToRefresh;
class ScreenState;

class AllChefOrders : public QWidget {
    Q_OBJECT
public:
    // An empty `branchId` asks without a branch; `deviceHub` serves the cards.
    AllChefOrders(OrderStatus status, QString branchId, DeviceHub &deviceHub, QWidget *parent = nullptr);

    OrderStatus status() const { return m_status; }
    QString statusName() const;
    const QList<ChefOrder> &orders() const;
    // Fetches the page's orders; a failure empties the grid and shows its message with a retry.
    QCoro::Task<void> refresh();

    PageAppBar *appBar() const { return m_appBar; }
    ChefOrderGrid *grid() const { return m_grid; }
    PullToRefresh *pull() const { return m_pull; }
    ScreenState *state() const { return m_state; }

private:
    void retranslate();

    OrderStatus m_status;
    QString m_branchId;
    screen::RequestSlot m_requests{this};
    PageAppBar *m_appBar = nullptr;
    MyIconButton *m_refreshAction = nullptr;
    PullToRefresh *m_pull = nullptr;
    ScreenState *m_state = nullptr;
    ChefOrdersModel *m_orders = nullptr;
    ChefOrderGrid *m_grid = nullptr;
};
