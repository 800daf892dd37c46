#pragma once
// The business's branches on the inventory service: those it knows, each with the people who
// work there (added through the people picker, removed with a question), and the main-app
// branches it does not know yet (matched by code), registered in bulk. Deleting a branch asks
// nothing; when it was the chosen branch, another is chosen at once.

#include "components/screen.h"
#include "inventory/models/iMaster.h"
#include "models/branch.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class IconRowsView;
class InventoryCardsView;
class InventoryProvider;
class MyIconButton;
class NextButton;
class PageAppBar;
class ScreenState;
class TwoPages;
struct Master;

class BranchPage : public QWidget {
    Q_OBJECT
public:
    // `master`: the inventory business; `main`: the main-app business (its id and name).
    BranchPage(IMaster master, std::shared_ptr<Master> main, InventoryProvider &inventory, QWidget *parent = nullptr);
    ~BranchPage() override;

    PageAppBar *bar() const { return m_bar; }
    ScreenState *state() const { return m_state; }
    TwoPages *pages() const { return m_pages; }
    InventoryCardsView *registeredView() const { return m_registered; }
    IconRowsView *unregisteredView() const { return m_unregistered; }
    NextButton *addButton() const { return m_add; }

    const QList<IBranch> &iBranches() const { return m_iBranches; }
    const QList<Branch> &selection() const { return m_selection; }
    // The main-app branches whose code no inventory branch has, in the main list's order.
    QList<Branch> newBranches() const;

    // The three loads, one after the other; always a success (a failure shows on the page).
    QCoro::Task<MyResult> fetchAll();

private:
    QCoro::Task<void> refreshUnderOverlay();
    QCoro::Task<void> load();
    QCoro::Task<void> fetchIBranches();
    // The inventory's branches again; branches registered meanwhile leave the selection.
    QCoro::Task<void> reloadIBranches();
    void showValues();
    void showCards();
    void showNewBranches();
    void tapNewBranch(const QString &branchId);
    QCoro::Task<void> deleteBranch(QString branchId);
    QCoro::Task<void> askDeleteEmployee(QString branchId, QString employeeId);
    QCoro::Task<void> deleteEmployee(QString branchId, QString employeeId);
    QCoro::Task<void> employeesDialog(QString branchId);
    QCoro::Task<void> registerBranches();
    IBranch *iBranch(const QString &branchId);

    IMaster m_master;
    std::shared_ptr<Master> m_main;
    InventoryProvider &m_inventory;
    screen::RequestSlot m_requests;
    std::optional<QString> m_errorMessage;
    QList<Branch> m_branches;
    QList<IBranch> m_iBranches;
    QList<Branch> m_selection;
    QList<IEmployee> m_iEmployees;

    PageAppBar *m_bar;
    MyIconButton *m_refresh;
    ScreenState *m_state;
    TwoPages *m_pages;
    InventoryCardsView *m_registered;
    IconRowsView *m_unregistered;
    NextButton *m_add;
};
