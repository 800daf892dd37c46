#pragma once
// The sheet of one inventory employee: creates one (the service gives the right) or edits the
// name, phone and right of one. It works on its own copy: dismissed, it changes nothing.

#include "components/modals/listSheet.h"
#include "inventory/models/iMember.h"

#include <QCoroTask>
#include <QString>

#include <optional>

Q_DECLARE_METATYPE(IEmployee)

class CustomDropdownField;
class ModalAppBar;
class NextButton;
class TextFormField;

class IEmployeeModal : public ListSheet {
    Q_OBJECT
public:
    IEmployeeModal(IEmployee employee, QString masterId, QWidget *parent = nullptr);

    bool isEdit() const { return m_employee.oid.has_value() && !m_employee.oid->isEmpty(); }
    const IEmployee &employee() const { return m_employee; }
    ModalAppBar *appBar() const { return m_appBar; }
    TextFormField *nameField() const { return m_name; }
    TextFormField *phoneField() const { return m_phone; }
    CustomDropdownField *permissionField() const { return m_permission; }
    NextButton *saveButton() const { return m_save; }

    // The sheet over the page; the record as the service holds it after a save, nothing when
    // dismissed.
    static QCoro::Task<std::optional<IEmployee>> show(IEmployee employee, QString masterId);

private:
    IEmployeeModal(IEmployee employee, QString masterId, ModalAppBar *header, QWidget *parent);
    QCoro::Task<void> save();

    IEmployee m_employee;
    QString m_masterId;
    ModalAppBar *m_appBar;
    TextFormField *m_name;
    TextFormField *m_phone;
    CustomDropdownField *m_permission;
    NextButton *m_save;
};
