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

AttendanceLogs::AttendanceLogs(const PageAppBarOptions &bar, QWidget *header, QWidget *parent) : QWidget(parent)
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
        if (!m_selectedEmployee) {
            detached(chooseEmployee(), this);
        }
    });
    m_employeeTile->setObjectName(u"employeeTile"_s);
    column->addWidget(m_employeeTile);
    m_positionName = logTrailingText();
    m_positionTile = logFormTile(m_positionName, [this] {
        if (m_tempAtt.Oid.isEmpty()) {
            detached(choosePosition(), this);
        }
    });
    m_positionTile->setObjectName(u"positionTile"_s);
    column->addWidget(m_positionTile);
    m_noBalanceTile = common::tileSwitch(QString(), false, [this](bool value) { m_tempAtt.noBalance = value; }, 0);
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
    m_startTile = logFormTile(m_startField, [this] { m_startField->setFocus(); });
    m_endTile = logFormTile(m_endField, [this] { m_endField->setFocus(); });
    times->addWidget(m_startTile);
    times->addWidget(m_endTile);
    column->addWidget(m_timeTiles);
    // A complete arrival moves on to the departure.
    connect(m_startField, &QLineEdit::textEdited, this, [this](const QString &text) {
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

    const AttendanceArea area = attendanceArea(content, [this] { return refresh(); }, this);
    m_pull = area.pull;
    m_state = area.state;
    page->addWidget(m_pull, 1);

    m_save = new NextButton([this] { detached(save(), this); }, QString());
    m_save->setObjectName(u"saveLog"_s);
    m_salary = new NextButton([this] { detached(calculateSalary(), this); }, QString());
    m_salary->setObjectName(u"calculateSalary"_s);
    page->addWidget(attendanceBottomBar({m_save, m_salary}));

    m_rows = new AttendanceRowsModel(this);
    m_rowWidgets = lists::followRowsInColumn(m_rows, rowsColumn, this, [this](int row) { return makeRow(row); });
}

void AttendanceLogs::begin()
{
    screen::translated(this, [this] { retranslate(); });
    // The first load after the first frame.
    QTimer::singleShot(0, m_pull, &PullToRefresh::refresh);
}

AttendanceRow *AttendanceLogs::rowWidget(const QString &logId) const
{
    const int row = m_rows->rowOf(logId);
    return row >= 0 ? qobject_cast<AttendanceRow *>(m_rowWidgets->value(row)) : nullptr;
}

void AttendanceLogs::setExpanded(bool expanded)
{
    m_isExpanded = expanded;
    for (QWidget *widget : *m_rowWidgets) {
        if (auto *row = qobject_cast<AttendanceRow *>(widget)) {
            row->setExpanded(expanded);
        }
    }
    showFigures();
}

void AttendanceLogs::reload()
{
    m_pull->reload();
}

void AttendanceLogs::pickEmployee(const Employee &employee)
{
    m_tempAtt = AttendanceItem();
    m_selectedEmployee = employee;
    m_startField->setText(u"00:00"_s);
    m_endField->setText(u"00:00"_s);
    showForm();
}

void AttendanceLogs::pickPosition(const Position &position)
{
    m_selectedPosition = position;
    showForm();
}

void AttendanceLogs::openLog(const QString &logId)
{
    const int row = m_rows->rowOf(logId);
    if (row < 0) {
        return;
    }
    const AttendanceItem log = m_rows->record(row);
    const auto employee = std::find_if(m_employees.cbegin(), m_employees.cend(),
                                       [&](const Employee &known) { return known.id == log.employeeId; });
    if (employee == m_employees.cend()) {
        // An empty first name has nothing to capitalise.
        const QString name = log.firstName.isEmpty() ? QString() : ExtendedString::toCapitalize(log.firstName);
        detached(refuse(name + u" нэртэй хэрэглэгч олдсонгүй"_s, Lang::get(u"sorry"_s)), this);
        return;
    }
    const auto position = std::find_if(m_positions.cbegin(), m_positions.cend(),
                                       [&](const Position &known) { return known.id == log.positionId; });
    if (position == m_positions.cend()) {
        detached(refuse(u"Хэрэглэгчийн "_s + log.positionName + u" нэртэй хэрэглэгч олдсонгүй"_s, Lang::get(u"sorry"_s)),
                 this);
        return;
    }
    m_tempAtt = log;
    m_selectedEmployee = *employee;
    m_selectedPosition = *position;
    m_startField->setText(log.startDate ? ExtendedDateTime::toHHmm(*log.startDate) : u"00:00"_s);
    m_endField->setText(log.endDate ? ExtendedDateTime::toHHmm(*log.endDate) : u"00:00"_s);
    showForm();
}

void AttendanceLogs::closeForm()
{
    m_selectedEmployee.reset();
    m_tempAtt = AttendanceItem();
    showForm();
}

QCoro::Task<void> AttendanceLogs::save()
{
    if (!m_selectedEmployee) {
        co_return;
    }
    const attendanceTimes::LogTimes times = placeTimes(m_startField->text(), m_endField->text());
    if (!times.errorKey.isEmpty()) {
        co_await refuse(Lang::get(times.errorKey));
        co_return;
    }
    AttendanceItem log = m_tempAtt;
    log.startDate = times.start;
    log.endDate = times.end;
    log.employeeId = m_selectedEmployee->id;
    log.positionId = m_selectedPosition ? m_selectedPosition->id : QString();
    prepareLog(log);
    const QPointer<AttendanceLogs> self(this);
    const auto request = [log] { return log.Oid.isEmpty() ? log.requestPostItem() : log.requestPutItem(); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;  // the overlay shows the refusal; the form keeps what was typed
    }
    closeForm();
    reload();
}

QCoro::Task<void> AttendanceLogs::calculateSalary()
{
    const QPointer<AttendanceLogs> self(this);
    const auto request = [branchId = salaryBranchId(), attId = salaryAttendanceId()] {
        return AttendanceItem::requestSalary(branchId, attId);
    };
    co_await showLoadingWithRequest(request);
    if (self) {
        reload();  // the salaries are read by loading again, also after a refusal
    }
}

QCoro::Task<void> AttendanceLogs::deleteLog(QString logId)
{
    const QPointer<AttendanceLogs> self(this);
    const auto request = [logId] { return AttendanceItem::requestDeleteItem(logId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self) {
        co_return;
    }
    if (!result.status) {
        // The overlay shows the refusal; the row stays, closed again.
        if (AttendanceRow *row = rowWidget(logId)) {
            row->swipe()->setOpen(false);
        }
        co_return;
    }
    reload();
}

void AttendanceLogs::prepareLog(AttendanceItem &) const
{
}

QCoro::Task<AttendanceLogs::StaffLoad> AttendanceLogs::loadStaff(QString branchId)
{
    if (!m_isInit) {
        co_return StaffLoad{true, false};
    }
    const auto readEmployees = [branchId] { return Employee::request(QString(), branchId); };
    const std::optional<MyResult> employees = co_await m_requests.run(readEmployees);
    if (!employees) {
        co_return StaffLoad{false, true};
    }
    const auto readPositions = [branchId] { return Position::request(branchId); };
    const std::optional<MyResult> positions = co_await m_requests.run(readPositions);
    if (!positions) {
        co_return StaffLoad{false, true};
    }
    if (!employees->status || !positions->status) {
        showFailed(!employees->status ? employees->messageWS() : positions->messageWS());
        co_return StaffLoad{false, false};
    }
    Parsed<QList<Employee>> employeeList = dataToEmployees(*employees);
    Parsed<QList<Position>> positionList = dataToPositions(*positions);
    if (!employeeList || !positionList) {
        showFailed(!employeeList ? employeeList.error().message() : positionList.error().message());
        co_return StaffLoad{false, false};
    }
    m_employees = std::move(employeeList).value();
    m_positions = std::move(positionList).value();
    m_isInit = false;
    m_selectedPosition = m_positions.isEmpty() ? std::nullopt : std::optional(m_positions.first());
    co_return StaffLoad{true, false};
}

void AttendanceLogs::showLoaded(QList<AttendanceItem> items, const EmployeeAttendanceItems &grouped,
                                std::optional<Timebalance> balance)
{
    m_items = std::move(items);
    m_timebalance = std::move(balance);
    m_employeeCountValue = int(grouped.employeeIds.size());
    // The rate shows while a position is chosen: rows made now read it.
    m_rows->reset(AttendanceRowsModel::inOrder(grouped));
    closeForm();
    m_state->showContent();
}

void AttendanceLogs::showFailed(const QString &message)
{
    m_timebalance.reset();
    m_items.clear();
    m_rows->reset({});
    m_employeeCountValue = 0;
    m_isInit = true;
    showFigures();
    m_state->showError(message);
}

AttendanceRow *AttendanceLogs::makeRow(int row)
{
    const AttendanceItem log = m_rows->record(row);
    const QString id = log.Oid;
    auto *widget = new AttendanceRow(
        log, m_selectedPosition.has_value(), m_isExpanded, [this, id] { openLog(id); },
        [this, id] { detached(deleteLog(id), this); }, actionShare);
    widget->swipe()->closeOthersOnOpen([rows = m_rowWidgets] { return *rows; });
    return widget;
}

void AttendanceLogs::showForm()
{
    const bool formMode = m_selectedEmployee.has_value();
    m_employeeTile->setTitle(Lang::get(formMode ? u"employee"_s : u"employee_time_recording"_s));
    m_employeeName->setText(formMode ? m_selectedEmployee->lastName + u' ' + m_selectedEmployee->firstName : QString());
    m_positionName->setText(m_selectedPosition ? m_selectedPosition->name : QString());
    m_positionTile->setVisible(formMode);
    m_noBalanceTile->setVisible(formMode && showsNoBalanceSwitch());
    m_noBalance->setValue(m_tempAtt.noBalance);
    m_timeTiles->setVisible(formMode);
    m_list->setVisible(!formMode);
    showFigures();
}

void AttendanceLogs::showFigures()
{
    const bool formMode = m_selectedEmployee.has_value();
    m_balanceHead->setTitle(balanceHeadLine());
    m_balanceDetails->setVisible(m_isExpanded);
    m_balanceSplit->setVisible(showsBalanceSplit());
    while (QLayoutItem *item = m_balanceItems->takeAt(0)) {
        delete item->widget();
        delete item->layout();
        delete item;
    }
    const QList<TimebalanceItem> balanceItems = m_timebalance ? m_timebalance->items : QList<TimebalanceItem>();
    for (qsizetype i = 0; i < balanceItems.size(); i += 2) {
        auto *pair = new QWidget;
        auto *line = new QHBoxLayout(pair);
        line->setContentsMargins(0, 0, 0, 0);
        for (qsizetype j = i; j < i + 2; ++j) {
            const QString text = j < balanceItems.size() ? balanceItems.at(j).positionName + u" : "_s
                    + attendanceTimes::hoursText(balanceItems.at(j).time)
                                                         : QString();
            line->addWidget(new MyText(text, {.fontSize = 14}), 1);
        }
        m_balanceItems->addWidget(pair);
    }
    const double total = m_timebalance ? m_timebalance->balanceTotalTime : 0;
    const double uncounted = m_timebalance ? m_timebalance->noBalanceTotalTime : 0;
    m_balanceCounted->setText(Lang::get(u"balance_calculate"_s) + u" : "_s + attendanceTimes::hoursText(total - uncounted));
    m_balanceUncounted->setText(Lang::get(u"balance_is_not_calculated"_s) + u" : "_s
                                + (m_timebalance ? attendanceTimes::hoursText(uncounted) : QString()));
    m_employeeCount->setText(QString::number(m_employeeCountValue));
    double salary = 0;
    for (const AttendanceItem &log : m_items) {
        salary += log.salary;
    }
    m_salaryTotal->setText(ExtendedDouble::toMoneyWithCurrency(salary));
    m_salaryTitle->setSpans({MyTextSpan{.text = Lang::get(u"total_thought_of_salary"_s),
                                        .fontWeight = m_isExpanded ? QFont::Bold : QFont::Normal}});
    m_save->setVisible(formMode);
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
    showForm();
}

QCoro::Task<void> AttendanceLogs::chooseEmployee()
{
    const QPointer<AttendanceLogs> self(this);
    // Staff only: the business's discount customers are employees of the back office too.
    const QList<Employee> staff = employee::staff(m_employees);
    const std::optional<Employee> picked = co_await fixedTilesModal::open(staff, Lang::get(u"select_an_employee"_s));
    if (self && picked) {
        pickEmployee(*picked);
    }
}

QCoro::Task<void> AttendanceLogs::choosePosition()
{
    const QPointer<AttendanceLogs> self(this);
    const std::optional<Position> picked =
        co_await fixedTilesModal::open(m_positions, Lang::get(u"choose_your_profession"_s));
    if (self && picked) {
        pickPosition(*picked);
    }
}

QCoro::Task<void> AttendanceLogs::refuse(QString note, QString title)
{
    const InfoDialogOptions options{.title = title};
    co_await showInfoDialog(std::move(note), options);
}
