/*
 * Answers role queries for one time log and flattens logs grouped by employee into a single list.
 */
#include "widgets/manager/attendance/attendanceRowsModel.h"

QHash<int, QByteArray> AttendanceRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "fullName"}, {LogRole, "log"}};
}

QList<AttendanceItem> AttendanceRowsModel::inOrder(const EmployeeAttendanceItems &grouped)
{
    QList<AttendanceItem> logs;
    // The order comes from employeeIds, so logs under an id missing there are left out.
    for (const QString &employeeId : grouped.employeeIds) {
        logs.append(grouped.value(employeeId));
    }
    return logs;
}

QVariant AttendanceRowsModel::value(const AttendanceItem &log, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return log.fullName();
    case LogRole: return QVariant::fromValue(log);
    default: return {};
    }
}
