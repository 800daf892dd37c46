/*
 * Lists a branch's employees, opens the form for one of them or for a new one, and sends the
 * request that removes one. refresh loads the positions before the employees, and showRows joins
 * the two, so the intern marks are right from the first drawing. Adding and editing share
 * openForm, where a blank Employee stands for a new one. showRows works from the stored lists
 * alone, which lets a change of language redraw them without a request.
 */
#include "widgets/manager/staff/managerEmployeesV2.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/icons/icons.h"
#include "components/screenState.h"
#include "localize/lang.h"
#include "widgets/common/staff/fixedTilesModal.h"
#include "widgets/common/staff/staffRowsModel.h"
#include "widgets/manager/staff/addOrUpdateEmployeesModal.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int newButtonInset = 50;  // each side: the button is as wide as the page less 100

}  // namespace

ManagerEmployeesV2::ManagerEmployeesV2(QString branchId, QWidget *parent)
    : StaffList(PageAppBarOptions{.centerTitle = false}, true, parent), m_branchId(std::move(branchId))
{
    setObjectName(u"managerEmployeesV2"_s);
    m_add = new Button([this] { openForm(Employee()); },
                       {.title = Lang::get(u"add_register"_s),
                        .backgroundColor = QColor(Qt::transparent),
                        .titlePadding = QMargins(0, 8, 12, 8),
                        .leadingIcon = Icons::plus,
                        .leadingIconColor = kitColors::accent,
                        .leadingPadding = QMargins(4, 4, 4, 4)});
    m_add->setObjectName(u"addRegister"_s);
    appBar()->setActions({m_add});

    m_new = new NextButton([this] { openForm(Employee()); }, Lang::get(u"new_registration"_s),
                           {.leadingIcon = std::nullopt, .trailingIcon = std::nullopt});
    m_new->setObjectName(u"newRegistration"_s);
    auto *footer = new QWidget;
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(newButtonInset, 24, newButtonInset, 0);
    footerRow->addWidget(m_new);
    // Directly after the rows, so the button stands under the list.
    column()->insertWidget(rowsIndex() + 1, footer);

    screen::translated(this, [this] {
        appBar()->setTitle(Lang::get(u"workers"_s));
        m_add->setTitle(Lang::get(u"add_register"_s));
        m_new->setTitle(Lang::get(u"new_registration"_s));
        // The intern mark in the rows is translated text, so the rows are built again along with
        // the titles. Before the first load this does nothing.
        showRows();
    });
}

QList<Employee> ManagerEmployeesV2::displayedEmployees() const
{
    return employee::staff(m_employees);
}

QCoro::Task<void> ManagerEmployeesV2::refresh()
{
    const auto positionsRequest = [branchId = m_branchId] { return Position::request(branchId); };
    const std::optional<MyResult> positions = co_await m_requests.run(positionsRequest);
    if (!positions) {
        co_return;  // closed, or a newer load took over
    }
    // A failed or unreadable answer keeps the positions of an earlier load and does not stop the
    // employees from loading; at worst the intern marks and the form's positions are out of date
    // or absent.
    if (Parsed<QList<Position>> read = positions->status ? dataToPositions(*positions) : Parsed<QList<Position>>(ParseError{})) {
        m_positions = std::move(read).value();
    }
    const auto employeesRequest = [branchId = m_branchId] { return Employee::request(QString(), branchId); };
    const std::optional<MyResult> employees = co_await m_requests.run(employeesRequest);
    if (!employees) {
        co_return;
    }
    // A failed status is turned into a parse error with the answer's message, so one check handles
    // a refusal and an unreadable answer.
    Parsed<QList<Employee>> read = employees->status ? dataToEmployees(*employees)
                                                     : Parsed<QList<Employee>>(ParseError{QString(), employees->messageWS()});
    if (!read) {
        // A list shown stays; before the first one the page says why it is empty.
        if (!m_loaded) {
            state()->showError(read.error().message());
        }
        co_return;
    }
    m_employees = std::move(read).value();
    m_loaded = true;
    showRows();
}

void ManagerEmployeesV2::showRows()
{
    // Without this, a call before the first list arrives would show an empty list as if the branch
    // had no employees.
    if (!m_loaded) {
        return;
    }
    QList<StaffRow> shown;
    const QString intern = Lang::get(u"accompaniment"_s);
    for (const Employee &employee : displayedEmployees()) {
        shown.append({employee.id, fixedTilesModal::getTitle(employee), employee.firstName,
                      isIntern(employee) ? intern : QString()});
    }
    rows()->assign(shown);
    state()->showContent();
}

// The first position with the employee's id decides.
bool ManagerEmployeesV2::isIntern(const Employee &employee) const
{
    for (const Position &position : m_positions) {
        if (position.id == employee.positionId) {
            return position.isIntern;
        }
    }
    // An employee whose position is not among the loaded ones gets no mark.
    return false;
}

void ManagerEmployeesV2::openRow(const QString &id)
{
    // A row carries only its id, so the employee is looked up in the current list; an id that is
    // no longer there opens nothing.
    for (const Employee &employee : std::as_const(m_employees)) {
        if (employee.id == id) {
            openForm(employee);
            return;
        }
    }
}

void ManagerEmployeesV2::openForm(const Employee &employee)
{
    auto *form = new AddOrUpdateEmployeesModal(employee, m_positions, m_branchId, this);
    detached(StaffSheet::open(form), this);
}

void ManagerEmployeesV2::deleteRow(const QString &id)
{
    detached(onDelete(id), this);
}

// Takes the id by value because the coroutine goes on after deleteRow has returned, when a
// reference to the caller's string might no longer hold. The request does not go through
// m_requests, so a newer load does not drop its answer.
QCoro::Task<void> ManagerEmployeesV2::onDelete(QString employeeId)
{
    // The page can be destroyed while the request is under way. The pointer turns null then, and
    // it has to be checked before any member is used after the wait.
    const QPointer<ManagerEmployeesV2> self(this);
    const MyResult result = co_await Employee::requestDelete(employeeId, m_branchId);
    if (!self) {
        co_return;
    }
    if (result.status) {
        // The row is not taken out by hand; the list is read again, so it shows what the back
        // office holds. After a refusal the list stays as it is and only the message appears.
        reload();
        co_return;
    }
    co_await showInfoDialog(result.messageWS());
}
