#pragma once
// The manager's and waiter's home, and an owner's view of one branch: tiles to the sales,
// staff, order, product and report screens of the branch, its hours and order kinds edited in
// place, and the device's own actions (full screen, role, theme, language, unlink, logout).
//
// As the only page of the manager and waiter modes it works on the branch of the device's role
// for the mode. As a branch view (the owner's branch list opens it) it registers this device as
// a manager of the branch each time it opens, and hides the device's own tiles.

#include "components/screen.h"
#include "models/branch.h"
#include "models/branchMember.h"
#include "widgets/manager/managerTiles.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class DeviceHub;
class LogoWidget;
class ManagerTilesModel;
class MyIconButton;
class PullToRefresh;
class QVBoxLayout;
class RestaurantsAppBar;
class ScreenState;
class ThemeChanger;

struct ManagerWidgetOptions {
    bool showBackButton = false;
    QString branchId{};  // the branch of a branch view; empty on the mode's page
    bool isBranchView = false;
};

class ManagerWidget : public QWidget {
    Q_OBJECT
public:
    ManagerWidget(ManagerWidgetOptions options, DeviceHub &deviceHub, ThemeChanger &theme,
                  QWidget *parent = nullptr);

    RestaurantsAppBar *appBar() const { return m_appBar; }
    PullToRefresh *pull() const { return m_pull; }
    ScreenState *state() const { return m_state; }
    ManagerTilesModel *tiles() const { return m_tiles; }
    // The widget of a shown tile or group by its id; null when it is not shown.
    QWidget *tile(const QString &id) const;
    const std::optional<Branch> &branch() const { return m_branch; }
    const BranchMember &branchMember() const { return m_branchMember; }
    // The view's branch in a branch view, else the branch of the page's role.
    QString effectiveBranchId() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> open();
    void followMembers();
    QCoro::Task<void> refresh();
    QCoro::Task<void> addOrRemoveBranchMember();

    ManagerTileContext context() const;
    ManagerTileEntry entryOf(const QString &id) const;
    void showTiles();
    void setBar();
    void setActions();
    void toggleFullScreen();

    QWidget *rowWidget(const ManagerTileRow &row);
    QWidget *tileWidget(const ManagerTileEntry &entry);

    void tapTile(const QString &id);
    QCoro::Task<void> openPage(QWidget *page);
    QCoro::Task<void> editHours(QString id);
    QCoro::Task<void> switchOrderKind(QString id, bool value);
    QCoro::Task<void> changeLanguage();
    QCoro::Task<void> unlinkDevice();

    ManagerWidgetOptions m_options;
    QPointer<DeviceHub> m_deviceHub;
    QPointer<ThemeChanger> m_theme;
    screen::RequestSlot m_requests{this};
    BranchMember m_branchMember = BranchMember::onlyType(BranchMemberType::none);
    std::optional<Branch> m_branch;
    QHash<QString, bool> m_collapsed;  // by group id; every group starts collapsed
    bool m_opening = false;  // shown once: open() has been called
    bool m_started = false;  // the role's branch asked for, the role signed in

    RestaurantsAppBar *m_appBar = nullptr;
    LogoWidget *m_logo = nullptr;
    PullToRefresh *m_pull = nullptr;
    ScreenState *m_state = nullptr;
    QVBoxLayout *m_rows = nullptr;
    std::shared_ptr<const QList<QWidget *>> m_rowWidgets;  // in the model's order
    ManagerTilesModel *m_tiles = nullptr;
};
