/*
 * Edits a private copy of an employee in a sheet and sends it to the service, as a new record or
 * an update depending on whether it has a non-empty oid. The field callbacks write each change
 * straight into that copy, and save() sends a snapshot of it. A successful save passes the
 * resulting record to answer(), and show(), which opened the sheet and waits for it, hands that
 * record to its caller.
 */
#include "widgets/inventory/widgets/iEmployeeModal.h"

#include "components/buttons/nextButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/modals/modalAppBar.h"
#include "core/detached.h"
#include "localize/lang.h"
#include "widgets/inventory/shared/textFormField.h"
#include "widgets/inventory/widgets/customDropDownWidget.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The title is needed before m_employee exists, so the public constructor repeats the test of
// isEdit() on its argument and passes the outcome here.
QString employeeSheetTitle(bool isEdit)
{
    return isEdit ? Lang::get(u"update_employee"_s) : Lang::get(u"add_employee"_s);
}

}  // namespace

// The employee is copied, not moved, into the delegated call: another argument of the same call
// reads its oid, and the order in which arguments are evaluated is not fixed.
IEmployeeModal::IEmployeeModal(IEmployee employee, QString masterId, QWidget *parent)
    : IEmployeeModal(employee, std::move(masterId),
                     new ModalAppBar(employeeSheetTitle(employee.oid && !employee.oid->isEmpty())), parent)
{
}

// Takes the header ready made because the base class needs both the header and its height before
// any member of this class is set.
IEmployeeModal::IEmployeeModal(IEmployee employee, QString masterId, ModalAppBar *header, QWidget *parent)
    : ListSheet(header, header->sizeHint().height(), parent), m_employee(std::move(employee)),
      m_masterId(std::move(masterId)), m_appBar(header)
{
    setSurface(&ColorScheme::onBackground);
    m_name = formFields::textFormField(Lang::get(u"name"_s), m_employee.name.value_or(QString()),
                                            [this](const QString &text) { m_employee.name = text; });
    m_phone = formFields::textFormField(Lang::get(u"phone"_s), m_employee.phone.value_or(QString()),
                                             [this](const QString &text) { m_employee.phone = text; }, true);
    QStringList rights;
    for (const PermissionType right : enumValues<PermissionType>()) {
        rights << enumText(right);
    }
    const QColor text = Theme::colors().outline;
    // An administrator's right is not changed here.
    m_permission = new CustomDropdownField(m_employee.permissionType != PermissionType::admin, Lang::get(u"permission"_s),
                                           enumIndex(m_employee.permissionType), rights,
                                           [this](int index) {
                                               // An index that matches no right keeps the present
                                               // one.
                                               m_employee.permissionType =
                                                   enumFromIndex<PermissionType>(index).value_or(m_employee.permissionType);
                                           },
                                           {text, text});
    m_save = new NextButton([this] { detached(save(), this); }, isEdit() ? u"Шинэчлэх"_s : u"Бүртгэх"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(16);
    column->addWidget(m_name);
    column->addWidget(m_phone);
    column->addWidget(m_permission);
    column->addWidget(m_save);
    rows()->addWidget(body);
}

QCoro::Task<void> IEmployeeModal::save()
{
    // The sheet can be destroyed while the request runs, so this pointer is tested before any
    // member is touched again.
    const QPointer<IEmployeeModal> self(this);
    formFields::saveForm(this);
    if (QWidget *focused = focusWidget()) {
        focused->clearFocus();
    }
    // Taken after the form is saved and the focus dropped, so what the field callbacks have
    // written to m_employee by then is sent. Later edits do not reach the running request.
    const IEmployee employee = m_employee;
    const QString masterId = m_masterId;
    MyResult result;
    if (!isEdit()) {
        const auto request = [employee, masterId] { return IEmployee::createEmployee(employee, masterId); };
        result = co_await showLoadingWithRequest(request);
    } else {
        const auto request = [employee, masterId] { return IEmployee::updateEmployee(employee, masterId); };
        result = co_await showLoadingWithRequest(request);
    }
    // A failed request returns without an answer, and the edits stay in m_employee for another
    // attempt.
    if (!self || !result.status) {
        co_return;
    }
    const Parsed<IEmployee> saved = IEmployee::fromJson(result.data.toObject());
    // The service's record; an answer without one keeps what was sent.
    answer(QVariant::fromValue(saved ? *saved : employee));
}

QCoro::Task<std::optional<IEmployee>> IEmployeeModal::show(IEmployee employee, QString masterId)
{
    auto *sheet = new IEmployeeModal(std::move(employee), std::move(masterId));
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // An answer that holds no employee, such as an empty QVariant, becomes nullopt, which callers
    // read as no change.
    if (!answer.canConvert<IEmployee>()) {
        co_return std::nullopt;
    }
    co_return answer.value<IEmployee>();
}
