#pragma once
// The inventory module's menu for one business. On opening it makes sure the service knows the
// business (registering it with its branches when it does not), loads the business as the
// service knows it, the signed-in employee and the branches that employee may use, hands them
// to the InventoryProvider, and shows the tiles the employee's right allows. A failed load
// shows its message in red with the log-out tile alone.

#include "components/screen.h"
#include "inventory/models/iMaster.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CardListView;
class DataProvider;
class HomeTilesModel;
class InventoryProvider;
class MyIconButton;
class MyText;
class PageAppBar;
class ScreenState;
struct Master;

class InventoryHomePage : public QWidget {
    Q_OBJECT
public:
    // `master`: the main business (only its code and name when rebuilt from the provider).
    InventoryHomePage(std::shared_ptr<Master> master, DataProvider &data, InventoryProvider &inventory,
                      QWidget *parent = nullptr);
    ~InventoryHomePage() override;

    ScreenState *state() const { return m_state; }
    PageAppBar *bar() const { return m_bar; }
    MyText *errorText() const { return m_error; }
    MyIconButton *refreshButton() const { return m_refresh; }
    CardListView *tiles() const { return m_tiles; }
    // The titles of the tiles shown, in order.
    QStringList tileTitles() const;
    // Runs a tile's action as a tap does.
    void tap(const QString &tileId);

    // Registers the business when needed and loads it again; always a success.
    QCoro::Task<MyResult> refresh();

private:
    QCoro::Task<void> init();
    QCoro::Task<void> refreshUnderOverlay();
    // False once a newer load took over (or the page is gone): stop, touching nothing.
    QCoro::Task<bool> fetchData();
    // One part of the load: its answer (a failure noted as the page's error), none as above.
    QCoro::Task<std::optional<MyResult>> loadPart(std::function<QCoro::Task<MyResult>()> request);
    QCoro::Task<bool> fetchMaster();
    QCoro::Task<bool> fetchEmployee();
    QCoro::Task<bool> fetchIBranches();
    void setData();
    void showValues();
    QCoro::Task<bool> mustBranch();
    QCoro::Task<void> open(QString tileId);
    QCoro::Task<void> issueFromSales();
    QCoro::Task<void> sendIssue();
    void logOut();

    std::shared_ptr<Master> m_main;
    DataProvider &m_data;
    InventoryProvider &m_inventory;
    std::optional<QString> m_errorMessage;
    std::optional<IMaster> m_master;
    std::optional<IEmployee> m_employee;
    QList<IBranch> m_branches;

    PageAppBar *m_bar;
    MyIconButton *m_refresh;
    ScreenState *m_state;
    MyText *m_error;
    HomeTilesModel *m_model;
    CardListView *m_tiles;
    screen::RequestSlot m_requests;
};
