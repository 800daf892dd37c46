#pragma once
// The time registration's logs apart from what shows them: the branch's employees and positions
// (loaded once), the logs and time balance of what is shown, the form's log (a new, empty one
// whenever the form closes or an employee is picked, so a save after a closed form creates a log
// and never overwrites another one) and the requests that save, delete and calculate.

#include "core/resultRequest.h"
#include "components/screen.h"
#include "models/attendance.h"
#include "models/employee.h"
#include "models/timebalance.h"
#include "widgets/manager/attendance/attendanceTimes.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class AttendanceLogsSession : public QObject {
    Q_OBJECT
public:
    explicit AttendanceLogsSession(QObject *parent = nullptr);

    // The loads of the screen's logs go through this one slot: a newer load drops the older.
    screen::RequestSlot &requests() { return m_requests; }

    // Employees and positions, once (again after a failed load). `stopped`: a newer load took
    // over or the session is gone; else `error` says why it failed.
    struct StaffLoad {
        bool ok = false;
        bool stopped = false;
        QString error;
    };
    QCoro::Task<StaffLoad> loadStaff(QString branchId);
    const QList<Employee> &employees() const { return m_employees; }
    const QList<Position> &positions() const { return m_positions; }

    // What a load brought; a failure shows nothing of the day as if true.
    void take(QList<AttendanceItem> items, int employeeCount, std::optional<Timebalance> balance);
    void clear();
    void setItems(QList<AttendanceItem> items) { m_items = std::move(items); }
    const QList<AttendanceItem> &items() const { return m_items; }
    const std::optional<Timebalance> &timebalance() const { return m_timebalance; }
    int employeeCount() const { return m_employeeCount; }

    // The figures under the logs.
    // "Cook : 7ц : 30м" per position of the balance.
    QStringList balanceTexts() const;
    double salaryTotal() const;

    // The form.
    bool isFormOpen() const { return m_selectedEmployee.has_value(); }
    const std::optional<Employee> &selectedEmployee() const { return m_selectedEmployee; }
    const std::optional<Position> &selectedPosition() const { return m_selectedPosition; }
    const AttendanceItem &tempAtt() const { return m_tempAtt; }
    void pickEmployee(const Employee &employee);
    void pickPosition(const Position &position);
    void setNoBalance(bool noBalance) { m_tempAtt.noBalance = noBalance; }
    // Opens `log` in the form: empty, else why it cannot (its employee or position is unknown).
    QString openLog(const AttendanceItem &log);
    void closeForm();
    // The form's log with the typed times, to be saved; none without an employee.
    std::optional<AttendanceItem> logToSave(const attendanceTimes::LogTimes &times) const;

    static ResultRequest saveRequest(AttendanceItem log);
    static ResultRequest deleteRequest(QString logId);
    static ResultRequest salaryRequest(QString branchId, QString attendanceId);

Q_SIGNALS:
    // The form opened, closed or took another employee, position or log.
    void formChanged();

private:
    screen::RequestSlot m_requests{this};
    bool m_isInit = true;
    QList<Employee> m_employees;
    QList<Position> m_positions;
    QList<AttendanceItem> m_items;
    std::optional<Timebalance> m_timebalance;
    int m_employeeCount = 0;
    std::optional<Employee> m_selectedEmployee;
    std::optional<Position> m_selectedPosition;
    AttendanceItem m_tempAtt;
};
