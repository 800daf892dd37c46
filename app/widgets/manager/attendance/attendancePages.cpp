#include "widgets/manager/attendance/attendancePages.h"

#include "widgets/manager/attendance/managerAttendence.h"
#include "widgets/manager/attendance/managerAttendenceV2.h"

QWidget *attendancePage(bool keepsBalances, const QString &branchId)
{
    if (keepsBalances) {
        return new ManagerAttendence(branchId);
    }
    return new ManagerAttendenceV2(branchId);
}
