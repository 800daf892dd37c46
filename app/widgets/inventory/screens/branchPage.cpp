/*
 * Lists a business's branches on two pages: those the inventory service has, as cards with their
 * employees, and those it lacks, as rows to tick and add. fetchAll fills m_branches, m_iBranches
 * and m_iEmployees; showValues draws both pages from these lists and m_selection, or shows
 * m_errorMessage instead when it is set. An action sends its request, then corrects the lists or
 * reads them again, and ends in showValues. The provider is given m_iBranches whenever branches
 * are read or deleted, so both hold the same ones. After a wait the QPointer has to be checked
 * before the page is touched.
 */
#include "widgets/inventory/screens/branchPage.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/destructiveText.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/screenState.h"
#include "components/widgets/stackPage.h"
#include "core/theme.h"
#include "inventory/inventoryProvider.h"
#include "localize/lang.h"
#include "models/master.h"
#include "widgets/inventory/screens/employeesPage.h"
#include "widgets/inventory/shared/askYesNo.h"
#include "widgets/inventory/shared/pageControllerItem.h"
#include "components/unsureCreates.h"
#include "widgets/inventory/shared/toast.h"
#include "widgets/inventory/widgets/inventoryRows.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int branchPageMargin = 8;

// Ticks are matched by this id, because the Branch objects are made anew when the list is read
// again.
QString branchIdOf(const Branch &branch)
{
    return branch.id;
}

}  // namespace

// `main` must not be null: its name is read here and its id in fetchAll.
BranchPage::BranchPage(IMaster master, std::shared_ptr<Master> main, InventoryProvider &inventory, QWidget *parent)
    : QWidget(parent), m_master(std::move(master)), m_main(std::move(main)), m_inventory(inventory), m_requests(this),
      m_registered(new InventoryCardsView), m_unregistered(inventoryRows::rowsView(u"Бүртгэлгүй"_s))
{
    m_refresh = new MyIconButton({.icon = Icons::refresh,
                                  .name = Lang::get(u"refresh"_s),
                                  .onTap = [this] { detached(refreshUnderOverlay(), this); }});
    m_bar = new PageAppBar({.title = u"Салбар"_s, .subTitle = m_main->name, .actions = {m_refresh}});
    m_registered->setAccessibleName(u"Салбар"_s);
    m_pages = new TwoPages(u"Салбар"_s, u"Бүртгэлгүй"_s, m_registered, m_unregistered, branchPageMargin);
    m_add = new NextButton([this] { detached(registerBranches(), this); }, u"Нэмэх"_s);
    // The button belongs to the pages and not to stackPage below, since showValues shows it on the
    // second page only.
    m_pages->setBottom(m_add);
    connect(m_pages, &TwoPages::currentChanged, this, [this] { showValues(); });
    connect(m_registered, &InventoryCardsView::lineTapped, this,
            [this](const QString &branchId, const QString &employeeId, int part) {
                if (part == IconRowCard::trailingPart) {
                    detached(askDeleteEmployee(branchId, employeeId), this);
                }
            });
    connect(m_registered, &InventoryCardsView::addTapped, this,
            [this](const QString &branchId) { detached(employeesDialog(branchId), this); });
    connect(m_registered, &InventoryCardsView::deleteTapped, this,
            [this](const QString &branchId) { detached(deleteBranch(branchId), this); });
    connect(m_unregistered->cards(), &CardDelegate::tapped, this, [this](const QModelIndex &row) {
        tapNewBranch(m_unregistered->rowsModel()->record(row.row()).id);
    });
    m_state = new ScreenState(m_pages, [this] { detached(refreshUnderOverlay(), this); });
    // Reads only the inventory's branches again; the main business's branches and the employees
    // wait for a full refresh.
    unsureCreates::reloadOn(this, {u"branches"_s, u"branch/employees"_s}, {},
                                        [this] { detached(reloadIBranches(), this); });
    stackPage(this, m_bar, m_state, nullptr);
    m_state->showLoading();
    detached(load(), this);
}

BranchPage::~BranchPage() = default;

// Worked out anew on each call by comparing codes. registerBranches copies the code and sends no
// id, so the code is what ties a branch to its registered twin: with codes A, B and C and only B
// registered, A and C are left.
QList<Branch> BranchPage::newBranches() const
{
    return pageController::unregistered(
        m_branches, m_iBranches, [](const Branch &branch) { return branch.code; },
        [](const IBranch &branch) { return branch.code; });
}

QCoro::Task<void> BranchPage::load()
{
    const QPointer<BranchPage> self(this);
    // The returned result is dropped because fetchAll leaves failures in m_errorMessage, where
    // showValues finds them.
    co_await fetchAll();
    if (self) {
        showValues();
    }
}

QCoro::Task<void> BranchPage::refreshUnderOverlay()
{
    const QPointer<BranchPage> self(this);
    // The page may have closed by the time the request is started, so fetchAll is called on a
    // living page only; otherwise a small task answers success at once.
    const auto request = [self] {
        return self ? self->fetchAll() : []() -> QCoro::Task<MyResult> { co_return MyResult::success(); }();
    };
    co_await showLoadingWithRequest(request);
    if (self) {
        showValues();
    }
}

// Sends its requests one after the other. A failed one leaves its old list in place and the next
// is still sent, so with two failures the later message is the one shown. Success is returned even
// then, as the failure is kept in m_errorMessage.
QCoro::Task<MyResult> BranchPage::fetchAll()
{
    const QPointer<BranchPage> self(this);
    m_errorMessage.reset();
    const QString mainId = m_main->id;
    const auto branches = [mainId] { return Branch::requestBranches(mainId); };
    const std::optional<MyResult> main = co_await m_requests.run(branches);
    if (!self || !main) {
        co_return MyResult::success();
    }
    if (!main->status) {
        m_errorMessage = main->messageWS();
    } else if (const Parsed<QList<Branch>> read = dataToBranches(*main); read) {
        m_branches = *read;
    } else {
        m_errorMessage = read.error().message();
    }
    co_await fetchIBranches();
    if (!self) {
        co_return MyResult::success();
    }
    const QString masterId = m_master.oid;
    const auto employees = [masterId] { return IEmployee::getEmployees(masterId); };
    const std::optional<MyResult> people = co_await m_requests.runBeside(employees);
    if (!self || !people) {
        co_return MyResult::success();
    }
    if (!people->status) {
        m_errorMessage = people->messageWS();
    } else if (const Parsed<QList<IEmployee>> read = IEmployee::fromJsonList(people->data); read) {
        m_iEmployees = *read;
    } else {
        m_errorMessage = read.error().message();
    }
    co_return MyResult::success();
}

QCoro::Task<void> BranchPage::fetchIBranches()
{
    const QPointer<BranchPage> self(this);
    const QString masterId = m_master.oid;
    const auto request = [masterId] { return IBranch::getBranches(masterId, true); };
    const std::optional<MyResult> result = co_await m_requests.runBeside(request);
    if (!self || !result) {
        co_return;
    }
    if (!result->status) {
        m_errorMessage = result->messageWS();
        co_return;
    }
    // A success without data means no branches yet, not a failure, so an empty list is taken.
    const Parsed<QList<IBranch>> read =
        result->hasData() ? IBranch::fromJsonList(result->data) : Parsed<QList<IBranch>>(QList<IBranch>());
    if (!read) {
        m_errorMessage = read.error().message();
        co_return;
    }
    m_iBranches = *read;
    // The provider and the screen hold one list.
    m_inventory.setIBranches(m_iBranches);
}

QCoro::Task<void> BranchPage::reloadIBranches()
{
    const QPointer<BranchPage> self(this);
    co_await fetchIBranches();
    if (!self) {
        co_return;
    }
    // Comes before the drawing, so a tick on a branch that is registered by now does not stay in
    // the selection.
    pageController::keepUnregistered(m_selection, newBranches(), branchIdOf);
    showValues();
}

// The badge counts the unregistered branches, and the button needs page index 1. With three of
// them and one ticked, index 1 shows badge 3 and an active button; with none ticked the button is
// shown but inactive.
void BranchPage::showValues()
{
    if (m_errorMessage) {
        m_state->showError(*m_errorMessage);
        return;
    }
    const QList<Branch> fresh = newBranches();
    m_pages->setBadge(int(fresh.size()));
    showCards();
    showNewBranches();
    m_pages->setBottomShown(m_pages->current() == 1 && !fresh.isEmpty());
    m_add->setActive(!m_selection.isEmpty());
    m_state->showContent();
}

void BranchPage::showCards()
{
    QList<InventoryCard> cards;
    for (const IBranch &branch : std::as_const(m_iBranches)) {
        // The view is asked whether the card is open, because the cards are replaced on each
        // redraw and would otherwise lose that state.
        InventoryCard card{.id = branch.id(),
                           .title = branch.name.value_or(QString()),
                           .collapsed = !m_registered->isOpen(branch.id()),
                           .addCaption = u"Нэмэх"_s};
        for (const IEmployee &employee : branch.employees) {
            card.lines << IconRow{.id = employee.oid.value_or(QString()),
                                  .title = employee.name.value_or(QString()),
                                  .subTitle = employee.phone.value_or(QString()),
                                  .trailing = Icons::trash,
                                  .trailingColor = destructiveText(),
                                  .trailingName = u"Устгах"_s};
        }
        cards << card;
    }
    m_registered->cardsModel()->assign(cards);
}

void BranchPage::showNewBranches()
{
    QList<IconRow> rows;
    for (const Branch &branch : newBranches()) {
        const bool ticked = std::any_of(m_selection.cbegin(), m_selection.cend(),
                                        [&branch](const Branch &picked) { return picked.id == branch.id; });
        rows << inventoryRows::checkRow(branch.id, branch.name, branch.code.value_or(QString()), ticked);
    }
    m_unregistered->rowsModel()->assign(rows);
}

// Looks the id up among the branches still unregistered, so a tap on one registered meanwhile
// changes nothing in the selection.
void BranchPage::tapNewBranch(const QString &branchId)
{
    for (const Branch &branch : newBranches()) {
        if (branch.id == branchId) {
            pageController::toggle(m_selection, branch, branchIdOf);
        }
    }
    showValues();
}

// The pointer leads into m_iBranches and is good only until that list changes. Look it up again
// after a wait, as employeesDialog does; null means the branch is no longer listed.
IBranch *BranchPage::iBranch(const QString &branchId)
{
    for (IBranch &branch : m_iBranches) {
        if (branch.id() == branchId) {
            return &branch;
        }
    }
    return nullptr;
}

QCoro::Task<void> BranchPage::deleteBranch(QString branchId)
{
    const QPointer<BranchPage> self(this);
    const auto request = [branchId] { return IBranch::deleteBranch(branchId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    m_iBranches.removeIf([&branchId](const IBranch &branch) { return branch.id() == branchId; });
    // A deleted branch must not stay chosen: the provider chooses again from the list left.
    m_inventory.setIBranches(m_iBranches);
    showValues();
}

QCoro::Task<void> BranchPage::askDeleteEmployee(QString branchId, QString employeeId)
{
    const QPointer<BranchPage> self(this);
    // Runs after the answer, by which time the page may be closed, hence the check of `self`
    // inside. The ids are captured by value for the same reason.
    const std::function<QCoro::Task<void>()> action = [self, branchId, employeeId]() -> QCoro::Task<void> {
        return self ? self->deleteEmployee(branchId, employeeId) : []() -> QCoro::Task<void> { co_return; }();
    };
    const QString title = inventoryAsk::deleteQuestion;
    co_await inventoryAsk::askYesNo(action, title);
}

QCoro::Task<void> BranchPage::deleteEmployee(QString branchId, QString employeeId)
{
    const QPointer<BranchPage> self(this);
    const QString masterId = m_master.oid;
    const auto request = [masterId, branchId, employeeId] {
        return IEmployee::deleteEmployeeFromBranch(masterId, branchId, employeeId);
    };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    if (IBranch *branch = iBranch(branchId)) {
        branch->employees.removeIf([&employeeId](const IEmployee &e) { return e.oid == employeeId; });
    }
    showValues();
}

// Offers the employees who may be added, sends the picked ones, then adds them to the local
// branch. With an administrator, a member of the branch and one outsider, only the outsider is
// offered.
QCoro::Task<void> BranchPage::employeesDialog(QString branchId)
{
    const QPointer<BranchPage> self(this);
    const IBranch *branch = iBranch(branchId);
    if (!branch) {
        co_return;
    }
    // Administrators see every branch already; the branch's own people are not offered again.
    QList<IEmployee> candidates;
    for (const IEmployee &employee : std::as_const(m_iEmployees)) {
        const bool inBranch = std::any_of(branch->employees.cbegin(), branch->employees.cend(),
                                          [&employee](const IEmployee &e) { return e.oid == employee.oid; });
        if (employee.permissionType != PermissionType::admin && !inBranch) {
            candidates << employee;
        }
    }
    if (candidates.isEmpty()) {
        toast::showToast(Lang::get(u"no_employees_found"_s), this);
        co_return;
    }
    const IMaster master = m_master;
    const std::optional<QList<IEmployee>> picked = co_await EmployeesPage::pick(master, candidates);
    if (!self || !picked || picked->isEmpty()) {
        co_return;
    }
    const QString masterId = m_master.oid;
    const QList<IEmployee> people = *picked;
    const auto request = [masterId, branchId, people] {
        return IBranch::createBranchEmployees(masterId, branchId, people);
    };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    // Looked up again, because `branch` above may point into a list that was replaced while the
    // picker or the request was open.
    if (IBranch *changed = iBranch(branchId)) {
        // Found by the look-up after a reload, some may be on the branch already.
        for (const IEmployee &person : people) {
            const bool there = std::any_of(changed->employees.cbegin(), changed->employees.cend(),
                                           [&person](const IEmployee &e) { return e.oid == person.oid; });
            if (!there) {
                changed->employees.append(person);
            }
        }
    }
    showValues();
}

QCoro::Task<void> BranchPage::registerBranches()
{
    const QPointer<BranchPage> self(this);
    if (m_selection.isEmpty()) {
        co_return;
    }
    // One branch without a code stops the whole batch: of three ticked with one lacking it, none
    // is sent. The code is also what newBranches matches by after registration.
    const bool codeless = std::any_of(m_selection.cbegin(), m_selection.cend(),
                                      [](const Branch &branch) { return branch.code.value_or(QString()).isEmpty(); });
    if (codeless) {
        toast::showToast(Lang::get(u"code_required"_s), this);
        co_return;
    }
    QList<IBranch> fresh;
    for (const Branch &branch : std::as_const(m_selection)) {
        fresh << IBranch{.oid = QString(), .name = branch.name, .code = branch.code, .masterId = m_master.oid, .employees = {}};
    }
    const auto request = [fresh] { return IBranch::createBranches(fresh); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    // Cleared only after a success, so a refused request leaves the ticks for another try. The
    // list is then read again because `fresh` has no ids by which to draw or delete its branches.
    m_selection.clear();
    co_await reloadIBranches();
}
