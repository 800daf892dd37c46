/*
 * Lists a branch's positions with their pay and opens the edit sheet for one of them or for a
 * blank one. refresh stores the positions, showRows draws them, and m_loaded holds showRows back
 * until a first list has arrived. The add action is visible only while the latest completed load
 * was a success.
 */
#include "widgets/manager/staff/managerPostion.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "components/screenState.h"
#include "core/myTextFormats.h"
#include "core/orderedJson.h"
#include "localize/lang.h"
#include "widgets/common/staff/staffRowsModel.h"
#include "widgets/manager/staff/managePositionModal.h"

using namespace Qt::StringLiterals;

ManagerPostion::ManagerPostion(QString branchId, QWidget *parent)
    : StaffList(PageAppBarOptions{}, false, parent), m_branchId(std::move(branchId))
{
    setObjectName(u"managerPostion"_s);
    // A blank position has an empty id, and that is what makes the sheet create one on saving
    // instead of updating.
    m_add = new MyIconButton({.icon = Icons::plus, .iconSize = 20, .padding = QMargins(12, 12, 12, 12),
                              .onTap = [this] { openSheet(Position()); }});
    m_add->setObjectName(u"addPosition"_s);
    m_add->hide();
    appBar()->setActions({m_add});
    screen::translated(this, [this] {
        appBar()->setTitle(Lang::get(u"workplace"_s));
        m_add->setAccessibleName(Lang::get(u"add_register"_s));
        showRows();
    });
}

QCoro::Task<void> ManagerPostion::refresh()
{
    const auto request = [branchId = m_branchId] { return Position::request(branchId); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    if (!result) {
        co_return;  // closed, or a newer load took over
    }
    // A failed status becomes a parse error with the answer's message, so a refusal and an
    // unreadable answer share the branch below.
    Parsed<QList<Position>> read = result->status ? dataToPositions(*result)
                                                  : Parsed<QList<Position>>(ParseError{QString(), result->messageWS()});
    if (!read) {
        // The list is kept for the next load; the message stands in its place meanwhile.
        m_add->hide();
        state()->showError(read.error().message());
        co_return;
    }
    m_positions = std::move(read).value();
    m_loaded = true;
    m_add->show();
    showRows();
}

void ManagerPostion::showRows()
{
    // A change of language can call this before any list has arrived, when an empty list would be
    // misleading.
    if (!m_loaded) {
        return;
    }
    QList<StaffRow> shown;
    for (const Position &position : std::as_const(m_positions)) {
        // Shows the one pay that applies, by the same flag the sheet uses: the salary as money for
        // an intern position, the coefficient for another.
        const QString pay = position.isIntern
            ? Lang::get(u"hour_salary"_s) + u" : "_s + ExtendedDouble::toMoneyWithCurrency(position.internSalary)
            : Lang::get(u"coefficient"_s) + u" : "_s + QString::fromLatin1(orderedJson::realText(position.rate));
        shown.append({position.id, position.name, pay, position.isIntern ? Lang::get(u"test"_s) : QString()});
    }
    rows()->assign(shown);
    // Passes on whether there are rows, so a branch without positions is told apart from one that
    // has some.
    state()->showLoaded(!shown.isEmpty());
}

void ManagerPostion::openRow(const QString &id)
{
    // Looks the position up by the row's id; an id no longer in the list opens nothing.
    for (const Position &position : std::as_const(m_positions)) {
        if (position.id == id) {
            openSheet(position);
            return;
        }
    }
}

void ManagerPostion::openSheet(const Position &position)
{
    detached(StaffSheet::open(new ManagePositionModal(position, m_branchId, this)), this);
}
