#pragma once
// The employees of a branch for its manager: one row per employee (the business's discount
// customers are not staff and stay out), an add action and a button under the list that open
// the form for a new employee, a tap that opens the form on a copy of the employee, and a
// swipe that removes the employee from the branch. Positions are loaded first, for the form's
// chips and the rows' intern mark.

#include "models/employee.h"
#include "widgets/common/staff/staffList.h"

#include <QList>
#include <QString>

class Button;
class NextButton;

class ManagerEmployeesV2 : public StaffList {
    Q_OBJECT
public:
    // `branchId` empty: the caller's own branch.
    explicit ManagerEmployeesV2(QString branchId, QWidget *parent = nullptr);

    const QList<Employee> &employees() const { return m_employees; }
    const QList<Position> &positions() const { return m_positions; }
    // The employees the list shows: everyone but the discount customers.
    QList<Employee> displayedEmployees() const;
    Button *addAction() const { return m_add; }
    NextButton *newButton() const { return m_new; }

protected:
    QCoro::Task<void> refresh() override;
    void openRow(const QString &id) override;
    void deleteRow(const QString &id) override;

private:
    void showRows();
    bool isIntern(const Employee &employee) const;
    void openForm(const Employee &employee);
    QCoro::Task<void> onDelete(QString employeeId);

    QString m_branchId;
    QList<Employee> m_employees;
    QList<Position> m_positions;
    bool m_loaded = false;
    Button *m_add = nullptr;
    NextButton *m_new = nullptr;
};
