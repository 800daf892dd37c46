#pragma once
// The people who may work with the business's stock. As a page: the inventory's employees
// (created, edited and deleted here) and the main-app staff it does not know yet (matched by
// phone), registered in bulk. As a picker in a dialog: the candidates the caller gives, ticked
// and handed back.

#include "components/screen.h"
#include "inventory/models/iMaster.h"
#include "models/employee.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class IconRowsView;
class NextButton;
class PageAppBar;
class ScreenState;
class TwoPages;
struct Master;

class EmployeesPage : public QWidget {
    Q_OBJECT
public:
    // `preset`: the picker's candidates (the page ignores it). `main`: the main-app business,
    // whose staff the page offers; the picker needs none.
    EmployeesPage(IMaster master, bool isPicker, QList<IEmployee> preset, std::shared_ptr<Master> main = nullptr,
                  QWidget *parent = nullptr);
    ~EmployeesPage() override;

    // The picker over the page: the people ticked, or nothing when dismissed.
    static QCoro::Task<std::optional<QList<IEmployee>>> pick(IMaster master, QList<IEmployee> candidates);

    bool isPicker() const { return m_isPicker; }
    PageAppBar *bar() const { return m_bar; }
    ScreenState *state() const { return m_state; }
    TwoPages *pages() const { return m_pages; }
    IconRowsView *registeredView() const { return m_registered; }
    IconRowsView *unregisteredView() const { return m_unregistered; }
    NextButton *addButton() const { return m_add; }

    const QList<IEmployee> &iEmployees() const { return m_iEmployees; }
    const QList<Employee> &selection() const { return m_selection; }
    const QList<IEmployee> &picked() const { return m_picked; }
    // The main-app staff whose phone no inventory employee has, in the main list's order.
    QList<Employee> newEmployees() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> fetchAll();
    QCoro::Task<void> fetchIEmployees();
    // The inventory's employees again; people registered meanwhile leave the selection.
    QCoro::Task<void> reloadIEmployees();
    // A saved person takes the row of `id`, or joins the list.
    void putEmployee(const IEmployee &saved, const QString &id);
    void showValues();
    void showEmployees();
    void tapEmployee(int row, int part);
    void tapNewEmployee(const QString &id);
    void addOrRemoveFromSelectedIEmployees(const IEmployee &employee);
    QCoro::Task<void> pressAdd();
    QCoro::Task<void> createCustomBottomSheet(int row);
    QCoro::Task<void> createEmployees();
    QCoro::Task<void> askDeleteEmployee(QString employeeId);
    QCoro::Task<void> deleteEmployee(QString employeeId);

    IMaster m_master;
    bool m_isPicker;
    std::shared_ptr<Master> m_main;
    screen::RequestSlot m_requests;
    QList<Employee> m_employees;
    QList<IEmployee> m_iEmployees;
    QList<Employee> m_selection;
    QList<IEmployee> m_picked;

    PageAppBar *m_bar = nullptr;
    ScreenState *m_state = nullptr;
    TwoPages *m_pages = nullptr;
    IconRowsView *m_registered;
    IconRowsView *m_unregistered = nullptr;
    NextButton *m_add;
};
