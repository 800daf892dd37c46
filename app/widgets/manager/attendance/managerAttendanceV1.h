#pragma once
// The detail of one attendance period: its logs with worked time, rate and salary, the total
// hours and salary of the period, and the same form as the registration by day. Typed times
// go on the period's days by the placement rule; a new log is made in this period. The time
// balance and its switch show where the period's branch keeps balances, and employees,
// positions and balance are those of the period's branch. Leaving answers "refresh".

#include "widgets/manager/attendance/attendanceLogs.h"

class MyBackButton;

class ManagerAttendanceV1 : public AttendanceLogs {
    Q_OBJECT
public:
    explicit ManagerAttendanceV1(Attendance attendance, QWidget *parent = nullptr);

    const Attendance &attendance() const { return m_attendance; }
    // Whether the period's branch keeps balances (known after the first load).
    bool calcBalance() const { return m_calcBalance; }
    MyBackButton *backButton() const { return m_back; }
    // "yyyy-MM-dd (E) HH:mm - yyyy-MM-dd (E) HH:mm".
    static QString periodText(const Attendance &attendance);

protected:
    QCoro::Task<void> refresh() override;
    attendanceTimes::LogTimes placeTimes(const QString &startText, const QString &endText) const override;
    bool showsNoBalanceSwitch() const override { return m_calcBalance; }
    QString balanceHeadLine() const override;
    bool showsBalanceSplit() const override { return m_calcBalance; }
    bool canCalculateSalary() const override { return !items().isEmpty(); }
    QString salaryBranchId() const override { return m_attendance.branchId; }
    QString salaryAttendanceId() const override { return m_attendance.Oid; }
    void prepareLog(AttendanceItem &log) const override;

private:
    void leave();
    QCoro::Task<bool> loadBranchRule();

    Attendance m_attendance;
    bool m_calcBalance = false;
    bool m_ruleKnown = false;
    MyBackButton *m_back = nullptr;
};
