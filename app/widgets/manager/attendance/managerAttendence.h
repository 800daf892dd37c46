#pragma once
// The time registration of a branch that keeps time balances, one day at a time: the day picked
// on a strip of 100 days (ending four days ahead), its required hours, every employee's logs of
// the day with what the back office computed, and the salary calculation of the day's period.

#include "widgets/manager/attendance/attendanceLogs.h"

#include <QDateTime>

class DatePicker;

class ManagerAttendence : public AttendanceLogs {
    Q_OBJECT
public:
    // `branchId` empty: the back office's default branch.
    explicit ManagerAttendence(QString branchId, QWidget *parent = nullptr);

    DatePicker *dateStrip() const { return m_strip; }
    QDateTime date() const { return m_date; }
    const QList<Attendance> &attendances() const { return m_attendances; }
    // Shows `day` (midnight); the load closes an open form.
    void setDate(const QDateTime &day);

protected:
    QCoro::Task<void> refresh() override;
    attendanceTimes::LogTimes placeTimes(const QString &startText, const QString &endText) const override;
    bool showsNoBalanceSwitch() const override;
    QString balanceHeadLine() const override;
    bool showsBalanceSplit() const override { return true; }
    bool canCalculateSalary() const override { return !m_attendances.isEmpty(); }
    QString salaryBranchId() const override;
    QString salaryAttendanceId() const override;

private:
    void goBack();

    QString m_branchId;
    QDateTime m_date;
    QList<Attendance> m_attendances;
    DatePicker *m_strip = nullptr;
};
