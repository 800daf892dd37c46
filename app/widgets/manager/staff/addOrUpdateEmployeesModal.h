#pragma once
// The form of one employee: whether the person is a discount customer rather than staff, the
// names, phone and discount percent, and for staff the register number, the position (one chip
// per position) and, once stored, the branches the employee is linked to. It edits a copy;
// saving creates the employee in the list's branch or updates it.

#include "models/employee.h"
#include "widgets/manager/staff/staffSheet.h"

#include <QList>
#include <QString>

class Button;
class MySwitch;

class AddOrUpdateEmployeesModal : public StaffSheet {
    Q_OBJECT
public:
    AddOrUpdateEmployeesModal(Employee employee, QList<Position> positions, QString branchId,
                              QPointer<StaffList> list, QWidget *parent = nullptr);

    // The copy being edited.
    const Employee &employee() const { return m_employee; }
    MySwitch *customerSwitch() const { return m_customer; }
    // The staff-only part: register number, positions and branches.
    QWidget *staffPart() const { return m_staffPart; }
    QList<Button *> positionChips() const { return m_chips; }
    // The link to the employee's branches; null for a new employee.
    Button *branchesLink() const { return m_branchesLink; }

protected:
    bool isActive() const override;
    Request saveRequest() override;

private:
    QWidget *makeStaffPart();
    QWidget *makePositionChips();
    void choosePosition(const QString &positionId);
    void restyleChips();

    Employee m_employee;
    QList<Position> m_positions;
    QString m_branchId;
    MySwitch *m_customer = nullptr;
    QWidget *m_staffPart = nullptr;
    QList<Button *> m_chips;
    Button *m_branchesLink = nullptr;
};
