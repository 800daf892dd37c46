/*
 * Lists the branches under a master id and lets each be linked to or unlinked from one employee.
 * The constructor starts load, which fetches branches and links, after which showBranches builds
 * one row per branch. m_linked holds the ids of the linked branches, and showLinks derives the
 * icons and the remove-all button from it, so every change to the set is followed by showLinks.
 * Each coroutine keeps a QPointer to the widget and tests it after waiting, since the sheet can
 * close in the meantime.
 */
#include "widgets/manager/staff/manageEmployeeBranchesModal.h"

#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/destructiveText.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/myText.h"
#include "localize/lang.h"
#include "widgets/manager/staff/staffSheet.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int branchesHeaderHeight = 64;
constexpr int markSize = 24;

}  // namespace

// Only the spinner shows at first; the empty text and the remove-all button are hidden until load
// knows which of them applies.
ManageEmployeeBranchesModal::ManageEmployeeBranchesModal(Employee employee, QString masterId, QWidget *parent)
    : QWidget(parent), m_employee(std::move(employee)), m_masterId(std::move(masterId))
{
    setObjectName(u"manageEmployeeBranchesModal"_s);
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_spinner = new CircularProgress;
    m_rows->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_empty = new MyText(QString(), {.textAlign = Qt::AlignCenter});
    m_empty->hide();
    m_rows->addWidget(m_empty);
    m_removeAll = new Button([this] { detached(removeAll(), this); },
                             {.title = Lang::get(u"remove_all"_s),
                              .backgroundColor = QColor(Qt::transparent),
                              .fontColor = destructiveText(),
                              .fontWeight = QFont::DemiBold,
                              .mainAxisAlignment = MainAxisAlignment::center});
    m_removeAll->setObjectName(u"removeAll"_s);
    m_removeAll->hide();
    m_rows->addWidget(m_removeAll);
    screen::translated(this, [this] {
        static_cast<MyText *>(m_empty)->setText(Lang::get(u"no_branches_linked"_s));
        m_removeAll->setTitle(Lang::get(u"remove_all"_s));
    });
    detached(load(), this);
}

QCoro::Task<void> ManageEmployeeBranchesModal::load()
{
    const QPointer<ManageEmployeeBranchesModal> self(this);
    // Both start at once and are awaited in turn.
    QCoro::Task<MyResult> branchesRequest = Branch::requestBranches(m_masterId);
    // Awaiting the first request before making this one would add up the two waiting times.
    QCoro::Task<MyResult> linksRequest = Employee::requestBranches(m_employee.id);
    const MyResult branches = co_await std::move(branchesRequest);
    const MyResult links = co_await std::move(linksRequest);
    if (!self) {
        co_return;
    }
    // A failed request is turned into a ParseError, so a bad status and unreadable data end in the
    // same branch: m_branches stays empty.
    if (Parsed<QList<Branch>> read = branches.status ? dataToBranches(branches) : Parsed<QList<Branch>>(ParseError{})) {
        m_branches = std::move(read).value();
    }
    // The links go in before the rows are built, because showBranches ends by drawing the icons
    // from m_linked.
    takeLinks(links);
    m_loading = false;
    showBranches();
    // Sent after failed requests too: it says that loading has ended, not that it worked.
    Q_EMIT loaded();
}

// Replaces the whole set, but only after a good read. A failed one keeps the links known so far
// instead of showing every branch as unlinked.
void ManageEmployeeBranchesModal::takeLinks(const MyResult &links)
{
    if (Parsed<QList<Branch>> read = links.status ? dataToBranches(links) : Parsed<QList<Branch>>(ParseError{})) {
        m_linked.clear();
        for (const Branch &branch : std::as_const(*read)) {
            m_linked.insert(branch.id);
        }
    }
}

QCoro::Task<void> ManageEmployeeBranchesModal::readLinks()
{
    const QPointer<ManageEmployeeBranchesModal> self(this);
    const MyResult links = co_await Employee::requestBranches(m_employee.id);
    if (self) {
        takeLinks(links);
        showLinks();
    }
}

// Meant to run once, from load: it adds rows without removing earlier ones, so a second call would
// show each branch twice.
void ManageEmployeeBranchesModal::showBranches()
{
    m_spinner->hide();
    m_empty->setVisible(m_branches.isEmpty());
    // Rows go in from the place of the empty text, which moves down with each one. With the
    // spinner at 0 and the text at 1, two branches land at 1 and 2, and the remove-all button
    // stays last.
    int at = m_rows->indexOf(m_empty);
    for (const Branch &branch : std::as_const(m_branches)) {
        auto *mark = new MyIconButton({.icon = Icons::link,
                                       .name = branch.name,
                                       .iconSize = markSize,
                                       .padding = QMargins(10, 10, 10, 10),
                                       .onTap = [this, branch] {
                                           // The set is asked at the time of the tap, so the same
                                           // button links or unlinks depending on the current
                                           // state.
                                           detached(toggle(branch, !m_linked.contains(branch.id)), this);
                                       }});
        mark->setObjectName(u"mark-"_s + branch.id);
        m_marks.insert(branch.id, mark);
        auto *row = new DefaultTile({.title = branch.name, .trailing = mark, .trailingWidth = qreal(mark->sizeHint().width())});
        m_rows->insertWidget(at++, row);
    }
    showLinks();
}

void ManageEmployeeBranchesModal::showLinks()
{
    // A linked branch shows the link; another one the plus that links it.
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it) {
        it.value()->setIcon(m_linked.contains(it.key()) ? Icons::link : Icons::plus);
    }
    m_removeAll->setVisible(!m_linked.isEmpty());
    // The remove-all button may have come or gone, which changes the height.
    ListSheet::refit(this);
}

// The branch is taken by value, because the coroutine goes on after the tap handler has returned.
// The icon changes only once the request has succeeded.
QCoro::Task<void> ManageEmployeeBranchesModal::toggle(Branch branch, bool link)
{
    const QPointer<ManageEmployeeBranchesModal> self(this);
    const auto request = [employeeId = m_employee.id, branchId = branch.id, link] {
        return link ? Employee::requestAddBranch(employeeId, branchId) : Employee::requestDelete(employeeId, branchId);
    };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self) {
        co_return;
    }
    // After a failure that cannot have been stored, the set and the icons stay as they were.
    if (!result.status) {
        // A link that may have been stored shows as it is at once; tapped again, it is looked
        // for before it is sent.
        if (result.mayHaveLanded) {
            co_await readLinks();
        }
        co_return;
    }
    // The set is brought up to date here, without reading the links again.
    if (link) {
        m_linked.insert(branch.id);
    } else {
        m_linked.remove(branch.id);
    }
    showLinks();
}

// Asks first, then deletes all links of the employee in one request; m_linked is emptied only
// after that succeeds.
QCoro::Task<void> ManageEmployeeBranchesModal::removeAll()
{
    const QPointer<ManageEmployeeBranchesModal> self(this);
    const YesNoDialogOptions question{.note = Lang::get(u"be_sure_to_remove"_s),
                                      .noBtnTitle = Lang::get(u"no"_s),
                                      .yesBtnTitle = Lang::get(u"yes"_s),
                                      .yesBtnTitleColor = kitColors::destructive};
    const QString answer = co_await showYesNoDialog(question);
    // Goes on only with an explicit "yes"; any other answer, an empty one included, changes
    // nothing.
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    // The branch id is left empty and the last argument set, where toggle names the one branch to
    // unlink.
    const auto request = [employeeId = m_employee.id] { return Employee::requestDelete(employeeId, QString(), true); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    m_linked.clear();
    showLinks();
}

// Puts the widget into a sheet and waits for it. The widget begins loading in its constructor,
// before the sheet is opened, so the spinner is already in place.
QCoro::Task<void> manageEmployeeBranchesModal(Employee employee, QString masterId)
{
    auto *sheet = new ListSheet(new ModalAppBar(Lang::get(u"linked_branches"_s)), branchesHeaderHeight);
    sheet->rows()->addWidget(new ManageEmployeeBranchesModal(std::move(employee), std::move(masterId)));
    co_await ListSheet::open(sheet, std::nullopt);
}
