#pragma once
// What the time registration by day and a period's detail share: the page bar, the pull area
// that loads after the first frame, the form card (employee and position picked from sheets,
// arrival and departure "HH:mm", the switch that keeps a log out of the balance), and under it,
// while no employee is picked, the balance card, the logs grouped by employee (a tap opens a
// log, a swipe deletes it), the number of employees and the salary bar; at the bottom "save"
// in form mode, else "salary_to_think" when there is something to calculate. The two screens
// say how they load, where typed times go and what the salary request names. A save whose
// answer was lost keeps the form and reads the logs again at once.
//
// What it loads, holds and sends is its session's (`AttendanceLogsSession`); the screen shows
// it: the rows follow a keyed model by log id, the figures are set on the widgets there are.

#include "components/screen.h"
#include "models/attendance.h"
#include "models/employee.h"
#include "models/timebalance.h"
#include "widgets/manager/attendance/attendanceLogsSession.h"
#include "widgets/manager/attendance/attendanceTimes.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class AttendanceRow;
class AttendanceRowsModel;
class DefaultTile;
class MySwitch;
class MyText;
class MyTextField;
class NextButton;
class PageAppBar;
class PullToRefresh;
class QVBoxLayout;
class ScreenState;
struct PageAppBarOptions;

class AttendanceLogs : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal actionShare = 0.3;

    PageAppBar *appBar() const { return m_appBar; }
    PullToRefresh *pull() const { return m_pull; }
    ScreenState *state() const { return m_state; }
    AttendanceRowsModel *rows() const { return m_rows; }
    // The row of the log with that id; null when it is not shown.
    AttendanceRow *rowWidget(const QString &logId) const;
    QWidget *listPart() const { return m_list; }
    DefaultTile *employeeTile() const { return m_employeeTile; }
    DefaultTile *positionTile() const { return m_positionTile; }
    DefaultTile *noBalanceTile() const { return m_noBalanceTile; }
    MySwitch *noBalanceSwitch() const { return m_noBalance; }
    MyTextField *startField() const { return m_startField; }
    MyTextField *endField() const { return m_endField; }
    NextButton *saveButton() const { return m_save; }
    NextButton *salaryButton() const { return m_salary; }
    DefaultTile *balanceCard() const { return m_balanceHead; }
    MyText *salaryText() const { return m_salaryTotal; }
    MyText *employeeCountText() const { return m_employeeCount; }

    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool expanded);
    const std::optional<Employee> &selectedEmployee() const { return m_session->selectedEmployee(); }
    const std::optional<Position> &selectedPosition() const { return m_session->selectedPosition(); }
    const AttendanceItem &tempAtt() const { return m_session->tempAtt(); }
    const QList<AttendanceItem> &items() const { return m_session->items(); }
    const std::optional<Timebalance> &timebalance() const { return m_session->timebalance(); }
    const QList<Employee> &employees() const { return m_session->employees(); }
    AttendanceLogsSession *session() const { return m_session; }

    // Loads again (after a load that runs, whose answer is for what was shown before).
    void reload();
    // The same, and the form stays open with what was typed: after a save that may have been
    // stored.
    void reloadKeepingForm();
    // The form for a new log of `employee`.
    void pickEmployee(const Employee &employee);
    void pickPosition(const Position &position);
    // The form for the listed log; a dialog says so when its employee or position is unknown.
    void openLog(const QString &logId);
    void closeForm();
    QCoro::Task<void> save();
    QCoro::Task<void> calculateSalary();
    // The row's delete, once confirmed.
    QCoro::Task<void> deleteLog(QString logId);

protected:
    // `header` (may be null) stands between the bar and the pull area.
    AttendanceLogs(const PageAppBarOptions &bar, QWidget *header, QWidget *parent = nullptr);

    // The end of the screen's constructor: texts, the form, and the first load after the
    // first frame (the screen's own rules are not there before).
    void begin();

    // The load; it ends in showLoaded or showFailed.
    virtual QCoro::Task<void> refresh() = 0;
    // Where the typed times go.
    virtual attendanceTimes::LogTimes placeTimes(const QString &startText, const QString &endText) const = 0;
    // Given a picked employee, whether the form shows the balance switch.
    virtual bool showsNoBalanceSwitch() const = 0;
    // The balance card's head line.
    virtual QString balanceHeadLine() const = 0;
    // Whether the expanded card shows the counted and uncounted hours.
    virtual bool showsBalanceSplit() const = 0;
    // Whether "salary_to_think" shows in list mode.
    virtual bool canCalculateSalary() const = 0;
    // The salary calculation's branch and period.
    virtual QString salaryBranchId() const = 0;
    virtual QString salaryAttendanceId() const = 0;
    // A log about to be saved takes what the screen adds (its period).
    virtual void prepareLog(AttendanceItem &log) const;

    // The session's request slot, for the screen's loads.
    screen::RequestSlot &requests() { return m_session->requests(); }
    // Employees and positions, while not loaded yet; false when the load stopped (its failure
    // already shown, or a newer load took over: `stopped`).
    using StaffLoad = AttendanceLogsSession::StaffLoad;
    QCoro::Task<StaffLoad> loadStaff(QString branchId);
    // One state change for a loaded day or period.
    void showLoaded(QList<AttendanceItem> items, const EmployeeAttendanceItems &grouped,
                    std::optional<Timebalance> balance);
    // A failed load: nothing of the day is shown as if true; the error with its retry is.
    void showFailed(const QString &message);
    // The salary total, the balance card and the bottom action, after a change they follow.
    void showFigures();

private:
    AttendanceRow *makeRow(int row);
    void showForm();
    void retranslate();
    QCoro::Task<void> chooseEmployee();
    QCoro::Task<void> choosePosition();
    QCoro::Task<void> refuse(QString note, QString title = QString());

    AttendanceLogsSession *m_session = nullptr;
    bool m_isExpanded = false;
    bool m_keepsForm = false;  // asked of the next load
    bool m_loadKeepsForm = false;  // the load that runs

    PageAppBar *m_appBar = nullptr;
    PullToRefresh *m_pull = nullptr;
    ScreenState *m_state = nullptr;
    DefaultTile *m_employeeTile = nullptr;
    MyText *m_employeeName = nullptr;
    DefaultTile *m_positionTile = nullptr;
    MyText *m_positionName = nullptr;
    DefaultTile *m_noBalanceTile = nullptr;
    MySwitch *m_noBalance = nullptr;
    QWidget *m_timeTiles = nullptr;
    DefaultTile *m_startTile = nullptr;
    DefaultTile *m_endTile = nullptr;
    MyTextField *m_startField = nullptr;
    MyTextField *m_endField = nullptr;
    QWidget *m_list = nullptr;
    DefaultTile *m_balanceHead = nullptr;
    QWidget *m_balanceDetails = nullptr;
    QVBoxLayout *m_balanceItems = nullptr;
    QList<MyText *> m_balanceTexts;  // two a line; the lines there are are kept
    MyText *m_balanceCounted = nullptr;
    MyText *m_balanceUncounted = nullptr;
    QWidget *m_balanceSplit = nullptr;
    DefaultTile *m_employeeTotal = nullptr;
    MyText *m_employeeCount = nullptr;
    MyText *m_salaryTitle = nullptr;
    MyText *m_salaryTotal = nullptr;
    NextButton *m_save = nullptr;
    NextButton *m_salary = nullptr;
    AttendanceRowsModel *m_rows = nullptr;
    std::shared_ptr<const QList<QWidget *>> m_rowWidgets;
};
