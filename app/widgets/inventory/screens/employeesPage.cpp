/*
 * Serves as a full page or as a picker, fixed at construction. The page loads the staff and then
 * the inventory's employees, and works out the unregistered people from both lists on demand
 * instead of storing them. Taps and saves change m_iEmployees, m_selection or m_picked first and
 * then call showValues, which rebuilds the rows from those lists. The picker takes m_iEmployees
 * from its preset, requests nothing and closes its dialog with m_picked. Coroutines keep a
 * QPointer to the page and test it after a wait before they touch members again.
 */
#include "widgets/inventory/screens/employeesPage.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/nextButton.h"
#include "components/destructiveText.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/lists/iconRowsModel.h"
#include "components/screenState.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/master.h"
#include "widgets/inventory/shared/askYesNo.h"
#include "widgets/inventory/shared/pageControllerItem.h"
#include "components/unsureCreates.h"
#include "widgets/inventory/shared/toast.h"
#include "widgets/inventory/widgets/iEmployeeModal.h"
#include "widgets/inventory/widgets/inventoryRows.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int employeesPageMargin = 16;

QString employeeIdOf(const Employee &employee)
{
    return employee.id;
}

// An employee without an oid yields an empty id, which putEmployee treats as matching no row.
QString iEmployeeIdOf(const IEmployee &employee)
{
    return employee.oid.value_or(QString());
}

}  // namespace

EmployeesPage::EmployeesPage(IMaster master, bool isPicker, QList<IEmployee> preset, std::shared_ptr<Master> main,
                             QWidget *parent)
    : QWidget(parent), m_master(std::move(master)), m_isPicker(isPicker), m_main(std::move(main)), m_requests(this),
      m_registered(inventoryRows::rowsView(u"Бүртгэлтэй"_s))
{
    connect(m_registered->cards(), &CardDelegate::tapped, this,
            [this](const QModelIndex &row, int part) { tapEmployee(row.row(), part); });
    m_add = new NextButton([this] { detached(pressAdd(), this); }, u"Нэмэх"_s);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The picker returns early, so m_bar, m_pages, m_state and m_unregistered stay null in it.
    // Code that both modes reach must test m_isPicker before using them.
    if (m_isPicker) {
        m_iEmployees = std::move(preset);
        page->setContentsMargins(8, 16, 8, 8);
        page->addWidget(m_registered, 1);
        page->addWidget(m_add);
        m_add->setVisible(false);
        showValues();
        return;
    }
    m_unregistered = inventoryRows::rowsView(u"Бүртгэлгүй"_s);
    connect(m_unregistered->cards(), &CardDelegate::tapped, this, [this](const QModelIndex &row) {
        tapNewEmployee(m_unregistered->rowsModel()->record(row.row()).id);
    });
    m_bar = new PageAppBar({.title = u"Ажилчид"_s});
    m_pages = new TwoPages(u"Бүртгэлтэй"_s, u"Бүртгэлгүй"_s, m_registered, m_unregistered, employeesPageMargin);
    m_pages->setBottom(m_add);
    connect(m_pages, &TwoPages::currentChanged, this, [this] { showValues(); });
    m_state = new ScreenState(m_pages, [this] { detached(fetchAll(), this); });
    // Only the inventory's employees are asked for again here; the staff list stays as fetchAll
    // left it.
    unsureCreates::reloadOn(this, {u"employees"_s, u"employee"_s}, {},
                                        [this] { detached(reloadIEmployees(), this); });
    page->addWidget(m_bar);
    page->addWidget(m_state, 1);
    // Started last, because fetchAll uses m_state before its first wait.
    detached(fetchAll(), this);
}

EmployeesPage::~EmployeesPage() = default;

// Gives nullopt when there is no root navigator or the dialog closes without a list. The add
// button is hidden while nobody is ticked, so pressing it hands back at least one person.
QCoro::Task<std::optional<QList<IEmployee>>> EmployeesPage::pick(IMaster master, QList<IEmployee> candidates)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    auto *picker = new EmployeesPage(std::move(master), true, std::move(candidates));
    picker->setFixedHeight(int(utils::getScreenHeight(nullptr) * 0.6));
    // At least 480 wide, but on a narrow screen 80 less than its width: a 1000 wide screen gives
    // 480, a 500 wide one gives 420.
    picker->setMinimumWidth(qMin(480, int(utils::getScreenWidth(nullptr)) - 80));
    DialogOptions frame;
    frame.dismissible = true;
    const QVariant answer = co_await navigator->pushDialog(picker, frame);
    if (!answer.canConvert<QList<IEmployee>>()) {
        co_return std::nullopt;
    }
    co_return answer.value<QList<IEmployee>>();
}

void EmployeesPage::paintEvent(QPaintEvent *)
{
    // The picker is a dialog over the dimmed page: its own surface under the rows.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::colors().screenBackground);
    if (m_isPicker) {
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
    } else {
        painter.fillRect(rect(), Theme::colors().screenBackground);
    }
}

// Computed afresh at each call, so a change to either list counts at once without a cached copy to
// keep in step.
QList<Employee> EmployeesPage::newEmployees() const
{
    return pageController::unregistered(
        m_employees, m_iEmployees, [](const Employee &employee) { return std::optional<QString>(employee.phone); },
        [](const IEmployee &employee) { return employee.phone; });
}

QCoro::Task<void> EmployeesPage::fetchAll()
{
    const QPointer<EmployeesPage> self(this);
    if (!m_main || m_main->id.isEmpty()) {
        // Without the main business the staff asked for would be someone else's.
        m_state->showError(pageController::noMainBusiness());
        co_return;
    }
    m_state->showLoading();
    // The staff of the caller's own branch, as the main office hands them without an id.
    const auto staff = [] { return Employee::request(); };
    // Without a result the load stops here, before the second request and before anything is
    // shown.
    const std::optional<MyResult> result = co_await m_requests.run(staff);
    if (!self || !result) {
        co_return;
    }
    // A failed or unreadable answer keeps the staff already held, and the second load still runs.
    if (result->status) {
        m_employees = dataToEmployees(*result).valueOr(m_employees);
    }
    // Awaited before showValues, since matching against an employee list not yet loaded would
    // offer registered people as new.
    co_await fetchIEmployees();
    if (self) {
        showValues();
    }
}

// Updates m_iEmployees without redrawing; the callers do that. On failure the former list stays.
QCoro::Task<void> EmployeesPage::fetchIEmployees()
{
    const QPointer<EmployeesPage> self(this);
    const QString masterId = m_master.oid;
    const auto request = [masterId] { return IEmployee::getEmployees(masterId); };
    const std::optional<MyResult> result = co_await m_requests.runBeside(request);
    if (!self || !result || !result->status) {
        co_return;
    }
    m_iEmployees = IEmployee::fromJsonList(result->data).valueOr(m_iEmployees);
}

// The single redraw after any change of data, selection or tab. The picker needs only its rows and
// the button's visibility, and leaves before the page's own widgets are used.
void EmployeesPage::showValues()
{
    showEmployees();
    if (m_isPicker) {
        m_add->setVisible(!m_picked.isEmpty());
        return;
    }
    const QList<Employee> fresh = newEmployees();
    m_pages->setBadge(int(fresh.size()));
    QList<IconRow> rows;
    for (const Employee &employee : fresh) {
        // Compared by id, because the selection holds copies that outlive a reload of the staff.
        const bool ticked = std::any_of(m_selection.cbegin(), m_selection.cend(),
                                        [&employee](const Employee &e) { return e.id == employee.id; });
        rows << inventoryRows::checkRow(employee.id, employee.firstName, employee.phone, ticked);
    }
    m_unregistered->rowsModel()->assign(rows);
    // On the first tab the button creates a person from scratch, so it is active even with nothing
    // ticked. On the second it registers the ticked people and needs at least one.
    m_add->setActive(m_pages->current() == 0 || !m_selection.isEmpty());
    m_state->showContent();
}

// Rows are built in the order of m_iEmployees with none skipped; tapEmployee relies on this to use
// a row number as an index.
void EmployeesPage::showEmployees()
{
    QList<IconRow> rows;
    for (const IEmployee &employee : std::as_const(m_iEmployees)) {
        QString name = employee.name.value_or(QString());
        if (employee.permissionType == PermissionType::admin) {
            name += u" (админ)"_s;
        }
        IconRow row{.id = iEmployeeIdOf(employee), .title = name, .subTitle = employee.phone.value_or(QString())};
        if (m_isPicker) {
            const bool ticked = std::any_of(m_picked.cbegin(), m_picked.cend(),
                                            [&employee](const IEmployee &e) { return e.oid == employee.oid; });
            row.trailing = ticked ? Icons::tickSquare : Icons::emptySquare;
            row.trailingColor = kitColors::accent;
        } else {
            row.trailing = Icons::trash;
            row.trailingColor = destructiveText();
            row.trailingName = u"Устгах"_s;
        }
        rows << row;
    }
    m_registered->rowsModel()->assign(rows);
}

void EmployeesPage::tapEmployee(int row, int part)
{
    if (row < 0 || row >= m_iEmployees.size()) {
        return;
    }
    // In the picker a tap on any part of the row toggles it; on the page the trailing icon deletes
    // and the rest opens the editor.
    if (m_isPicker) {
        addOrRemoveFromSelectedIEmployees(m_iEmployees.at(row));
        return;
    }
    if (part == IconRowCard::trailingPart) {
        detached(askDeleteEmployee(iEmployeeIdOf(m_iEmployees.at(row))), this);
        return;
    }
    detached(createCustomBottomSheet(row), this);
}

void EmployeesPage::addOrRemoveFromSelectedIEmployees(const IEmployee &employee)
{
    pageController::toggle(m_picked, employee, iEmployeeIdOf);
    showValues();
}

// The id is looked up among the people still unregistered, so a tap on someone registered in the
// meantime toggles nothing.
void EmployeesPage::tapNewEmployee(const QString &id)
{
    for (const Employee &employee : newEmployees()) {
        if (employee.id == id) {
            pageController::toggle(m_selection, employee, employeeIdOf);
        }
    }
    showValues();
}

// The picker closes with its ticks, the second tab registers the selection, and the first tab
// opens the editor on a blank person. That person joins the list only if the editor returns one.
QCoro::Task<void> EmployeesPage::pressAdd()
{
    const QPointer<EmployeesPage> self(this);
    if (m_isPicker) {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this, QVariant::fromValue(m_picked));
        }
        co_return;
    }
    if (m_pages->current() == 1) {
        co_await createEmployees();
        co_return;
    }
    IEmployee fresh;
    fresh.name = QString();
    fresh.phone = QString();
    fresh.permissionType = PermissionType::editAndDelete;
    const QString masterId = m_master.oid;
    const std::optional<IEmployee> saved = co_await IEmployeeModal::show(fresh, masterId);
    if (!self || !saved) {
        co_return;
    }
    // Found by the look-up after a reload, the person may be a row already.
    putEmployee(*saved, iEmployeeIdOf(*saved));
}

// An empty id never matches, so such a person is appended. With rows "4" and "7", id "7" replaces
// the second row and id "9" adds a third.
void EmployeesPage::putEmployee(const IEmployee &saved, const QString &id)
{
    const auto row = std::find_if(m_iEmployees.begin(), m_iEmployees.end(),
                                  [&id](const IEmployee &entry) { return !id.isEmpty() && iEmployeeIdOf(entry) == id; });
    if (row != m_iEmployees.end()) {
        *row = saved;
    } else {
        m_iEmployees.append(saved);
    }
    showValues();
}

QCoro::Task<void> EmployeesPage::createCustomBottomSheet(int row)
{
    const QPointer<EmployeesPage> self(this);
    // The sheet edits a copy: dismissed, the row stays as it was.
    const IEmployee employee = m_iEmployees.at(row);
    const QString masterId = m_master.oid;
    const std::optional<IEmployee> saved = co_await IEmployeeModal::show(employee, masterId);
    if (!self || !saved) {
        co_return;
    }
    putEmployee(*saved, iEmployeeIdOf(employee));
}

QCoro::Task<void> EmployeesPage::createEmployees()
{
    const QPointer<EmployeesPage> self(this);
    if (m_selection.isEmpty()) {
        co_return;
    }
    // Checked before anything is sent: one person without a phone stops the whole batch and leaves
    // the selection as it was.
    const bool phoneless = std::any_of(m_selection.cbegin(), m_selection.cend(),
                                       [](const Employee &employee) { return employee.phone.isEmpty(); });
    if (phoneless) {
        toast::showToast(Lang::get(u"phone_required"_s), this);
        co_return;
    }
    QList<IEmployee> fresh;
    for (const Employee &employee : std::as_const(m_selection)) {
        fresh << IEmployee::fromEmployee(employee);
    }
    const QString masterId = m_master.oid;
    // The request captures copies, so it does not depend on the page or on later changes to the
    // selection.
    const auto request = [fresh, masterId] { return IEmployee::createEmployees(fresh, masterId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // On failure the selection is kept, so the same people can be sent again.
    if (!self || !result.status) {
        co_return;
    }
    // Sent once: the people registered leave the selection with the page.
    m_selection.clear();
    // The new employees are read back from the service; the local copies in fresh are not added to
    // the list.
    co_await reloadIEmployees();
}

QCoro::Task<void> EmployeesPage::reloadIEmployees()
{
    const QPointer<EmployeesPage> self(this);
    co_await fetchIEmployees();
    if (!self) {
        co_return;
    }
    // Must follow the fetch, because newEmployees matches against the m_iEmployees just loaded.
    pageController::keepUnregistered(m_selection, newEmployees(), employeeIdOf);
    showValues();
}

QCoro::Task<void> EmployeesPage::askDeleteEmployee(QString employeeId)
{
    const QPointer<EmployeesPage> self(this);
    // If the page is gone by the time of the answer, an empty task is returned so that the caller
    // still has something to await.
    const std::function<QCoro::Task<void>()> action = [self, employeeId]() -> QCoro::Task<void> {
        return self ? self->deleteEmployee(employeeId) : []() -> QCoro::Task<void> { co_return; }();
    };
    const QString title = inventoryAsk::deleteQuestion;
    co_await inventoryAsk::askYesNo(action, title);
}

QCoro::Task<void> EmployeesPage::deleteEmployee(QString employeeId)
{
    const QPointer<EmployeesPage> self(this);
    const QString masterId = m_master.oid;
    const auto request = [masterId, employeeId] { return IEmployee::deleteEmployee(masterId, employeeId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    // Removed locally only after the service agreed, without a reload. If the person is also in
    // the staff list, showValues then offers them as unregistered again.
    m_iEmployees.removeIf([&employeeId](const IEmployee &e) { return iEmployeeIdOf(e) == employeeId; });
    showValues();
}
