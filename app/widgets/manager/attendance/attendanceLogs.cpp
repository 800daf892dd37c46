/*
 * Runs a page with two faces in one column: the list of time logs with its balance and salary
 * figures, and a form for one log. The session holds the open log, the choices and the loaded
 * figures, and showForm and showFigures draw the widgets from it. After construction, begin sets
 * the texts and starts the first load; showLoaded or showFailed takes a load's outcome. Saving,
 * deleting and calculating salaries send a request under the overlay and then load again as
 * needed.
 */
#include "widgets/manager/attendance/attendanceLogs.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/lists/followRows.h"
#include "components/screenState.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"
#include "widgets/common/staff/fixedTilesModal.h"
#include "widgets/common/staff/staffCommon.h"
#include "widgets/manager/attendance/attendancePages.h"
#include "widgets/manager/attendance/attendanceRow.h"
#include "widgets/manager/attendance/attendanceRowsModel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int logsSide = 18;
constexpr qreal formTrailingWidth = 180;

// A form row: the title at the left, `trailing` at the right.
DefaultTile *logFormTile(QWidget *trailing, std::function<void()> onTap = {}, bool arrow = false)
{
    return new DefaultTile({.trailing = trailing,
                            .trailingWidth = formTrailingWidth,
                            .onTap = std::move(onTap),
                            .showTrailingIcon = arrow,
                            .showDivider = true});
}

MyText *logTrailingText()
{
    return new MyText(QString(), {.fontSize = 15, .textAlign = Qt::AlignRight});
}

QFrame *logsDivider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

}  // namespace

// Builds both faces at once with empty titles, which retranslate fills in later; showForm then
// only switches what is visible. A null header is allowed and leaves no gap between the bar and
// the content.
AttendanceLogs::AttendanceLogs(const PageAppBarOptions &bar, QWidget *header, QWidget *parent)
    : QWidget(parent), m_session(new AttendanceLogsSession(this))
{
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_appBar = new PageAppBar(bar);
    page->addWidget(m_appBar);
    if (header) {
        page->addWidget(header);
    }

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 24);
    column->setSpacing(0);

    // The form card.
    m_employeeName = logTrailingText();
    m_employeeTile = logFormTile(m_employeeName, [this] {
        // The employee is chosen only to open a form; while one is open, a tap does nothing.
        if (!m_session->isFormOpen()) {
            detached(chooseEmployee(), this);
        }
    });
    m_employeeTile->setObjectName(u"employeeTile"_s);
    column->addWidget(m_employeeTile);
    m_positionName = logTrailingText();
    m_positionTile = logFormTile(m_positionName, [this] {
        // Only a log without an id, one not stored yet, may have its position chosen; a stored log
        // keeps its own.
        if (m_session->tempAtt().Oid.isEmpty()) {
            detached(choosePosition(), this);
        }
    });
    m_positionTile->setObjectName(u"positionTile"_s);
    column->addWidget(m_positionTile);
    m_noBalanceTile = common::tileSwitch(QString(), false, [this](bool value) { m_session->setNoBalance(value); }, 0);
    // tileSwitch hands back the whole tile, so the switch is looked up inside it; showForm and
    // retranslate need it directly.
    m_noBalance = m_noBalanceTile->findChild<MySwitch *>();
    m_noBalanceTile->setObjectName(u"noBalanceTile"_s);
    column->addWidget(m_noBalanceTile);
    m_timeTiles = new QWidget;
    auto *times = new QVBoxLayout(m_timeTiles);
    times->setContentsMargins(0, 0, 0, 0);
    times->setSpacing(0);
    m_startField = common::timeInput();
    m_startField->setText(u"00:00"_s);
    m_endField = common::timeInput();
    m_endField->setText(u"00:00"_s);
    // A tap anywhere on the row puts the cursor in its field, not just a tap on the digits.
    m_startTile = logFormTile(m_startField, [this] { m_startField->setFocus(); });
    m_endTile = logFormTile(m_endField, [this] { m_endField->setFocus(); });
    times->addWidget(m_startTile);
    times->addWidget(m_endTile);
    column->addWidget(m_timeTiles);
    // A complete arrival moves on to the departure.
    connect(m_startField, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Five characters make a full time: "08:3" stays in the field, "08:30" moves on. The
        // starting text "00:00" does not count as an entry. textEdited is emitted for typing and
        // not for setText, so openLog can fill the fields without moving the focus.
        if (text.size() == 5 && text != u"00:00") {
            m_endField->setFocus();
        }
    });

    // The list: balance card, logs, the number of employees, the salary bar.
    m_list = new QWidget;
    auto *list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 12, 0, 0);
    list->setSpacing(0);
    m_balanceHead = new DefaultTile({.titleWeight = QFont::Bold,
                                     .trailingIcon = Icons::arrowDown,
                                     .onTap = [this] { setExpanded(!m_isExpanded); },
                                     .showTrailingIcon = true});
    m_balanceHead->setObjectName(u"balanceCard"_s);
    list->addWidget(m_balanceHead);
    m_balanceDetails = new QWidget;
    auto *details = new QVBoxLayout(m_balanceDetails);
    details->setContentsMargins(logsSide, 4, logsSide, 8);
    details->setSpacing(4);
    auto *itemsBox = new QWidget;
    m_balanceItems = new QVBoxLayout(itemsBox);
    m_balanceItems->setContentsMargins(0, 0, 0, 0);
    m_balanceItems->setSpacing(4);
    details->addWidget(itemsBox);
    m_balanceSplit = new QWidget;
    auto *split = new QVBoxLayout(m_balanceSplit);
    split->setContentsMargins(0, 0, 0, 0);
    split->addWidget(logsDivider());
    auto *splitRow = new QHBoxLayout;
    m_balanceCounted = new MyText(QString(), {.fontSize = 14});
    m_balanceUncounted = new MyText(QString(), {.fontSize = 14, .textAlign = Qt::AlignRight});
    splitRow->addWidget(m_balanceCounted, 1);
    splitRow->addWidget(m_balanceUncounted, 1);
    split->addLayout(splitRow);
    details->addWidget(m_balanceSplit);
    list->addWidget(m_balanceDetails);

    auto *rowsBox = new QWidget;
    auto *rowsColumn = new QVBoxLayout(rowsBox);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    list->addWidget(rowsBox);
    m_employeeCount = logTrailingText();
    m_employeeCount->setObjectName(u"employeeCount"_s);
    m_employeeTotal = logFormTile(m_employeeCount);
    list->addWidget(m_employeeTotal);
    auto *salaryBar = new QWidget;
    auto *salaryRow = new QHBoxLayout(salaryBar);
    salaryRow->setContentsMargins(logsSide, 14, logsSide, 14);
    m_salaryTitle = new MyText(QString(), {.fontSize = 16});
    m_salaryTotal = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 16, .textAlign = Qt::AlignRight});
    m_salaryTotal->setObjectName(u"salaryTotal"_s);
    salaryRow->addWidget(m_salaryTitle, 1);
    salaryRow->addWidget(m_salaryTotal);
    list->addWidget(salaryBar);
    column->addWidget(m_list);
    column->addStretch();

    // Each load takes whether it keeps the form when it starts: a newer one (a day picked)
    // closes it again.
    const AttendanceArea area = attendanceArea(content, [this] {
        // Reading and clearing in one step makes the wish count for one load: reloadKeepingForm
        // sets true, the load it starts takes true and leaves false, and a later pull by hand
        // takes false.
        m_loadKeepsForm = std::exchange(m_keepsForm, false);
        return refresh();
    }, this);
    m_pull = area.pull;
    m_state = area.state;
    page->addWidget(m_pull, 1);

    m_save = new NextButton([this] { detached(save(), this); }, QString());
    m_save->setObjectName(u"saveLog"_s);
    m_salary = new NextButton([this] { detached(calculateSalary(), this); }, QString());
    m_salary->setObjectName(u"calculateSalary"_s);
    // Both buttons share the bar, but showFigures shows at most one of them: save with the form,
    // salaries with the list.
    page->addWidget(attendanceBottomBar({m_save, m_salary}));

    // The session reports its own changes, so code that alters the form through it need not redraw
    // the page each time.
    connect(m_session, &AttendanceLogsSession::formChanged, this, [this] { showForm(); });
    m_rows = new AttendanceRowsModel(this);
    // makeRow supplies the widget for a model row, and m_rowWidgets is indexed by the same row
    // number, which rowWidget depends on.
    m_rowWidgets = lists::followRowsInColumn(m_rows, rowsColumn, this, [this](int row) { return makeRow(row); });
}

// Has to be called once the page is built: until then the titles are empty and nothing is loaded.
void AttendanceLogs::begin()
{
    screen::translated(this, [this] { retranslate(); });
    // The first load after the first frame.
    QTimer::singleShot(0, m_pull, &PullToRefresh::refresh);
}

AttendanceRow *AttendanceLogs::rowWidget(const QString &logId) const
{
    // The model turns the id into a row number and the widget list is read at that number; an
    // unknown id gives null.
    const int row = m_rows->rowOf(logId);
    return row >= 0 ? qobject_cast<AttendanceRow *>(m_rowWidgets->value(row)) : nullptr;
}

void AttendanceLogs::setExpanded(bool expanded)
{
    // Rows made later read this member in makeRow, so they come up in the same state as those
    // switched here.
    m_isExpanded = expanded;
    for (QWidget *widget : *m_rowWidgets) {
        if (auto *row = qobject_cast<AttendanceRow *>(widget)) {
            row->setExpanded(expanded);
        }
    }
    // The balance details and the weight of the salary title depend on the state as well.
    showFigures();
}

void AttendanceLogs::reload()
{
    // Cleared in case an earlier reloadKeepingForm set it and no load has taken it yet; this
    // reload is meant to close the form.
    m_keepsForm = false;
    m_pull->reload();
}

void AttendanceLogs::reloadKeepingForm()
{
    m_keepsForm = true;
    m_pull->reload();
}

void AttendanceLogs::pickEmployee(const Employee &employee)
{
    // A new log starts from empty times, so that nothing typed for the previous employee is
    // carried over.
    m_startField->setText(u"00:00"_s);
    m_endField->setText(u"00:00"_s);
    m_session->pickEmployee(employee);
}

void AttendanceLogs::pickPosition(const Position &position)
{
    m_session->pickPosition(position);
}

void AttendanceLogs::openLog(const QString &logId)
{
    const int row = m_rows->rowOf(logId);
    // The row may have left the list since it was drawn; then there is nothing to open.
    if (row < 0) {
        return;
    }
    const AttendanceItem log = m_rows->record(row);
    // An empty answer means the session has accepted the log. A refusal is already a finished
    // text, not a key, and leaves the time fields untouched.
    const QString refusal = m_session->openLog(log);
    if (!refusal.isEmpty()) {
        detached(refuse(refusal, Lang::get(u"sorry"_s)), this);
        return;
    }
    // A missing time is shown as 00:00: a log with an arrival at 08:30 and no departure yet fills
    // the fields with 08:30 and 00:00.
    m_startField->setText(log.startDate ? ExtendedDateTime::toHHmm(*log.startDate) : u"00:00"_s);
    m_endField->setText(log.endDate ? ExtendedDateTime::toHHmm(*log.endDate) : u"00:00"_s);
    showForm();
}

void AttendanceLogs::closeForm()
{
    m_session->closeForm();
}

QCoro::Task<void> AttendanceLogs::save()
{
    // Without an open form there is no log to build, so a call from elsewhere than the button
    // sends nothing.
    if (!m_session->isFormOpen()) {
        co_return;
    }
    const attendanceTimes::LogTimes times = placeTimes(m_startField->text(), m_endField->text());
    // Times that cannot be used stop the save before anything is sent. The error comes as a
    // translation key, unlike the text openLog gets from the session.
    if (!times.errorKey.isEmpty()) {
        co_await refuse(Lang::get(times.errorKey));
        co_return;
    }
    std::optional<AttendanceItem> log = m_session->logToSave(times);
    // The last chance to change the log: the request below is built from it as it stands after
    // this call.
    prepareLog(*log);
    const QPointer<AttendanceLogs> self(this);
    const ResultRequest request = AttendanceLogsSession::saveRequest(*log);
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self) {
        co_return;
    }
    if (!result.status) {
        // The overlay shows the refusal; the form keeps what was typed. A log that may have been
        // saved is read again at once, and the next save finds it instead of making it twice.
        if (result.mayHaveLanded) {
            reloadKeepingForm();
        }
        co_return;
    }
    // The form closes before the load starts, so the reader sees the list and not the log just
    // sent.
    closeForm();
    reload();
}

QCoro::Task<void> AttendanceLogs::calculateSalary()
{
    const QPointer<AttendanceLogs> self(this);
    const ResultRequest request = AttendanceLogsSession::salaryRequest(salaryBranchId(), salaryAttendanceId());
    // The result is not looked at, because both outcomes lead to the same reload.
    co_await showLoadingWithRequest(request);
    if (self) {
        reload();  // the salaries are read by loading again, also after a refusal
    }
}

// The id is taken by value: the coroutine outlives the call, and the row whose callback passed it
// may be gone before the request ends.
QCoro::Task<void> AttendanceLogs::deleteLog(QString logId)
{
    const QPointer<AttendanceLogs> self(this);
    const ResultRequest request = AttendanceLogsSession::deleteRequest(logId);
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self) {
        co_return;
    }
    if (!result.status) {
        // The overlay shows the refusal; the row stays, closed again.
        if (AttendanceRow *row = rowWidget(logId)) {
            // The row is found again by id after the wait, as a load may have moved or removed it
            // meanwhile.
            row->swipe()->setOpen(false);
        }
        co_return;
    }
    // The row is not removed by hand; the new load brings the list without it, along with the new
    // totals.
    reload();
}

// Leaves the log as the session built it. save calls this between building the log and making the
// request, so whatever is changed here is sent.
void AttendanceLogs::prepareLog(AttendanceItem &) const
{
}

QCoro::Task<AttendanceLogs::StaffLoad> AttendanceLogs::loadStaff(QString branchId)
{
    const QPointer<AttendanceLogs> self(this);
    const StaffLoad load = co_await m_session->loadStaff(std::move(branchId));
    // A failure is shown here, so a caller that gets a load without `ok` has only to stop. A
    // stopped load is no failure and shows nothing. The load is returned even if the page is gone,
    // so the caller has to check that itself before touching members.
    if (self && !load.ok && !load.stopped) {
        showFailed(load.error);
    }
    co_return load;
}

void AttendanceLogs::showLoaded(QList<AttendanceItem> items, const EmployeeAttendanceItems &grouped,
                                std::optional<Timebalance> balance)
{
    // The session comes first because makeRow and the figures read from it. The employee count is
    // the number of ids in the grouping, not the number of logs.
    m_session->take(std::move(items), int(grouped.employeeIds.size()), std::move(balance));
    // The rate shows while a position is chosen: rows made now read it. Rows kept by id stay.
    m_rows->assign(AttendanceRowsModel::inOrder(grouped));
    // Tests the wish this load took when it started, not m_keepsForm, which may already be set for
    // the next one.
    if (m_loadKeepsForm) {
        showForm();
    } else {
        closeForm();
    }
    m_state->showContent();
}

void AttendanceLogs::showFailed(const QString &message)
{
    // Session and rows are emptied together, so no figures or logs of an earlier load remain
    // behind the error.
    m_session->clear();
    m_rows->reset({});
    showFigures();
    m_state->showError(message);
}

AttendanceRow *AttendanceLogs::makeRow(int row)
{
    const AttendanceItem log = m_rows->record(row);
    // The callbacks keep the id and not the row number, because a row's number shifts when others
    // are added or removed while its widget stays.
    const QString id = log.Oid;
    auto *widget = new AttendanceRow(
        log, m_session->selectedPosition().has_value(), m_isExpanded, [this, id] { openLog(id); },
        [this, id] { detached(deleteLog(id), this); }, actionShare);
    // The callback returns the widgets as they are when it is called, so rows made after this one
    // are closed too.
    widget->swipe()->closeOthersOnOpen([rows = m_rowWidgets] { return *rows; });
    return widget;
}

// Draws the whole page from the session and keeps no state of its own, so it can be called at any
// time and as often as needed. It ends in showFigures, which sets the parts both faces share.
void AttendanceLogs::showForm()
{
    const bool formMode = m_session->isFormOpen();
    const std::optional<Employee> &employee = m_session->selectedEmployee();
    const std::optional<Position> &position = m_session->selectedPosition();
    m_employeeTile->setTitle(Lang::get(formMode ? u"employee"_s : u"employee_time_recording"_s));
    // An open form has to come with a selected employee, as the name is read straight from it;
    // with the form closed the optional is not touched.
    m_employeeName->setText(formMode ? employee->lastName + u' ' + employee->firstName : QString());
    m_positionName->setText(position ? position->name : QString());
    m_positionTile->setVisible(formMode);
    m_noBalanceTile->setVisible(formMode && showsNoBalanceSwitch());
    // Set from the open log, so the switch does not keep the position it had for the previous one.
    m_noBalance->setValue(m_session->tempAtt().noBalance);
    m_timeTiles->setVisible(formMode);
    m_list->setVisible(!formMode);
    showFigures();
}

// The balance's lines are kept and their texts set; only a longer balance adds lines.
void AttendanceLogs::showFigures()
{
    const bool formMode = m_session->isFormOpen();
    const std::optional<Timebalance> &balance = m_session->timebalance();
    m_balanceHead->setTitle(balanceHeadLine());
    m_balanceDetails->setVisible(m_isExpanded);
    m_balanceSplit->setVisible(showsBalanceSplit());
    const QStringList texts = m_session->balanceTexts();
    // Two texts go on a line and an odd one gets its own: 4 texts make 2 lines, 5 texts make (5 +
    // 1) / 2 = 3.
    const qsizetype lines = (texts.size() + 1) / 2;
    while (m_balanceItems->count() < lines) {
        auto *pair = new QWidget;
        auto *line = new QHBoxLayout(pair);
        line->setContentsMargins(0, 0, 0, 0);
        for (int j = 0; j < 2; ++j) {
            auto *text = new MyText(QString(), {.fontSize = 14});
            line->addWidget(text, 1);
            // Appended in reading order, so line i holds the labels 2i and 2i + 1 and the texts
            // can be set by one running index.
            m_balanceTexts.append(text);
        }
        m_balanceItems->addWidget(pair);
    }
    for (int i = 0; i < m_balanceItems->count(); ++i) {
        // Lines left from a longer balance are hidden and not deleted: going from 3 lines to 1
        // hides the last two, ready for reuse.
        m_balanceItems->itemAt(i)->widget()->setVisible(i < lines);
    }
    for (qsizetype i = 0; i < m_balanceTexts.size(); ++i) {
        // value() gives an empty string past the end, which clears the spare labels: with 5 texts
        // the sixth label is blank.
        m_balanceTexts.at(i)->setText(texts.value(i));
    }
    const double total = balance ? balance->balanceTotalTime : 0;
    const double uncounted = balance ? balance->noBalanceTotalTime : 0;
    // The counted part is what remains of the total: 40 hours with 5 uncounted leaves 35. Without
    // a balance this is the text for zero hours, while the uncounted line below shows no number at
    // all.
    m_balanceCounted->setText(Lang::get(u"balance_calculate"_s) + u" : "_s + attendanceTimes::hoursText(total - uncounted));
    m_balanceUncounted->setText(Lang::get(u"balance_is_not_calculated"_s) + u" : "_s
                                + (balance ? attendanceTimes::hoursText(uncounted) : QString()));
    m_employeeCount->setText(QString::number(m_session->employeeCount()));
    m_salaryTotal->setText(ExtendedDouble::toMoneyWithCurrency(m_session->salaryTotal()));
    m_salaryTitle->setSpans({MyTextSpan{.text = Lang::get(u"total_thought_of_salary"_s),
                                        .fontWeight = m_isExpanded ? QFont::Bold : QFont::Normal}});
    m_save->setVisible(formMode);
    // Needs the list face as well as the page's own consent, so the button stays hidden while a
    // form is open.
    m_salary->setVisible(!formMode && canCalculateSalary());
}

void AttendanceLogs::retranslate()
{
    m_positionTile->setTitle(Lang::get(u"position"_s));
    m_noBalanceTile->setTitle(Lang::get(u"balance_is_not_calculated"_s));
    m_noBalance->setAccessibleName(Lang::get(u"balance_is_not_calculated"_s));
    m_startTile->setTitle(Lang::get(u"arrival_time"_s));
    m_endTile->setTitle(Lang::get(u"gone_time"_s));
    m_startField->setAccessibleName(Lang::get(u"arrival_time"_s));
    m_endField->setAccessibleName(Lang::get(u"gone_time"_s));
    m_employeeTotal->setTitle(Lang::get(u"total_employee"_s));
    m_save->setTitle(Lang::get(u"save"_s).toUpper());
    m_salary->setTitle(Lang::get(u"salary_to_think"_s).toUpper());
    // Titles that depend on the state, such as the employee row's and the balance head's, are
    // translated while drawing, so the page is drawn again.
    showForm();
}

QCoro::Task<void> AttendanceLogs::chooseEmployee()
{
    const QPointer<AttendanceLogs> self(this);
    // Staff only: the business's discount customers are employees of the back office too.
    const QList<Employee> staff = employee::staff(m_session->employees());
    const std::optional<Employee> picked = co_await fixedTilesModal::open(staff, Lang::get(u"select_an_employee"_s));
    // Closing the sheet without a choice leaves the page as it was; a choice also resets the times
    // through pickEmployee.
    if (self && picked) {
        pickEmployee(*picked);
    }
}

QCoro::Task<void> AttendanceLogs::choosePosition()
{
    const QPointer<AttendanceLogs> self(this);
    const std::optional<Position> picked =
        co_await fixedTilesModal::open(m_session->positions(), Lang::get(u"choose_your_profession"_s));
    // Unlike a new employee, a new position leaves the typed times alone.
    if (self && picked) {
        pickPosition(*picked);
    }
}

// Both texts are taken by value because openLog starts this without waiting and its own strings
// end before the dialog does.
QCoro::Task<void> AttendanceLogs::refuse(QString note, QString title)
{
    const InfoDialogOptions options{.title = title};
    co_await showInfoDialog(std::move(note), options);
}
