/*
 * Picks a staff screen by comparing the tile's id with three fixed strings; a match builds a new
 * screen without a parent, which the caller must place or delete.
 */
#include "widgets/manager/staff/staffPages.h"

#include "widgets/manager/staff/managerBalanceV2.h"
#include "widgets/manager/staff/managerEmployeesV2.h"
#include "widgets/manager/staff/managerPostion.h"

using namespace Qt::StringLiterals;

QWidget *staffPage(const QString &tileId, const QString &branchId)
{
    if (tileId == u"workers") {
        return new ManagerEmployeesV2(branchId);
    }
    if (tileId == u"workplace") {
        return new ManagerPostion(branchId);
    }
    if (tileId == u"time_balance") {
        return new ManagerBalanceV2(branchId);
    }
    return nullptr;
}
