#pragma once
// The kitchen PC's only page: the orders of one status at a time as a grid of order cards, with
// three tabs on a speed dial: paid (the kitchen hub's live list, the default), ready and
// completed (fetched on demand). It chimes when the paid list grows and carries the PC's
// controls in its app bar: log out (a long press unlinks the device from all its roles), full
// screen, restart, theme and the switch to another role.
//
// It follows what each holder says changed: the hub's changed orders reach their rows of the
// grid's model one by one, its connection the app bar's subtitle, the device's roles the bar's
// name and actions.

#include "components/screen.h"
#include "core/enums.h"
#include "models/branchMember.h"
#include "models/chefOrder.h"
#include "models/device.h"

#include <QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class AudioService;
class ChefHub;
class ChefOrderGrid;
class ChefOrdersModel;
class DeviceHub;
class MyText;
class PageAppBar;
class PullToRefresh;
class ScreenState;
class SpeedDialButton;
class ThemeChanger;

class ChefWidget : public QWidget {
    Q_OBJECT
public:
    ChefWidget(ChefHub &chefHub, DeviceHub &deviceHub, ThemeChanger &theme, QWidget *parent = nullptr);
    ~ChefWidget() override;

    OrderStatus status() const { return m_status; }
    // The tab's name in the interface language.
    QString statusName() const;
    const std::optional<Device> &device() const { return m_device; }

    // Reloads the device record and the current tab's orders: the pull's work, run after each
    // tab change and by every card after it changed its order.
    QCoro::Task<void> refresh();
    // While the screen shows, a disconnected kitchen hub is started again this often (30 s):
    // its own reconnection gives up after about a minute.
    void setHubRetryInterval(std::chrono::milliseconds interval);

    PageAppBar *appBar() const { return m_appBar; }
    ChefOrderGrid *grid() const { return m_grid; }
    PullToRefresh *pull() const { return m_pull; }
    // The grid, or the empty placeholder while the tab has no orders.
    ScreenState *state() const { return m_state; }
    SpeedDialButton *speedDial() const { return m_speedDial; }
    // The notice of labels that may not have printed, and of another copy of the program that
    // prints this PC's labels; hidden when there is neither.
    QWidget *labelsNotice() const { return m_notice; }
    MyText *labelsNoticeText() const { return m_noticeText; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> open();
    void changeTab(OrderStatus status);
    QCoro::Task<void> fetchTab(OrderStatus status);
    // The current tab's list in the grid, from scratch (a tab change, a fetch).
    void showTabOrders();
    // The hub's message changed the orders `nos`: on the paid tab, those rows only.
    void followHub(const QStringList &nos);
    // The list shown has `count` orders now: chimes when the paid list grew.
    void shownOrders(int count);
    void playNewOrderSound();
    void followMembers();
    void setSubTitle();
    void setActions();
    QList<QWidget *> appBarActions();
    QWidget *buildNotice();
    void showLabelsNotice();
    void retranslate();
    QCoro::Task<void> askToRestart();
    void toggleFullScreen();
    void retryHub();

    QPointer<ChefHub> m_chefHub;
    QPointer<DeviceHub> m_deviceHub;
    QPointer<ThemeChanger> m_theme;
    OrderStatus m_status = OrderStatus::paid;
    BranchMember m_deviceMember = BranchMember::onlyType(BranchMemberType::none);
    std::unique_ptr<AudioService> m_audioService;
    QList<ChefOrder> m_fetchedOrders;
    std::optional<Device> m_device;
    bool m_gridBuilt = false;
    int m_lastOrderCount = 0;
    // The device's roles as last told: what an unlink clears.
    QList<BranchMember> m_members;
    screen::RequestSlot m_requests{this};

    PageAppBar *m_appBar = nullptr;
    QWidget *m_notice = nullptr;
    MyText *m_noticeText = nullptr;
    QWidget *m_dismissLabels = nullptr;
    QStringList m_dismissedLabels;
    PullToRefresh *m_pull = nullptr;
    ScreenState *m_state = nullptr;
    ChefOrdersModel *m_orders = nullptr;
    ChefOrderGrid *m_grid = nullptr;
    SpeedDialButton *m_speedDial = nullptr;
    QTimer m_hubRetry;
    bool m_opening = false;
    bool m_started = false;
};
