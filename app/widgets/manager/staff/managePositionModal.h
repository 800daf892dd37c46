#pragma once
// The sheet of one position: its name, its pay coefficient or, for an intern position, its
// intern salary. It edits a copy (the copy's type is always 0); saving creates the position
// in the list's branch or updates it.

#include "models/employee.h"
#include "widgets/manager/staff/staffSheet.h"

#include <QString>

class MySwitch;

class ManagePositionModal : public StaffSheet {
    Q_OBJECT
public:
    ManagePositionModal(const Position &position, QString branchId, QPointer<StaffList> list,
                        QWidget *parent = nullptr);

    // The copy being edited.
    const Position &position() const { return m_position; }
    MySwitch *internSwitch() const { return m_intern; }

protected:
    bool isActive() const override;
    Request saveRequest() override;

private:
    void showIntern();

    Position m_position;
    QString m_branchId;
    MySwitch *m_intern = nullptr;
    TextTile *m_rate = nullptr;
    TextTile *m_salary = nullptr;
};
