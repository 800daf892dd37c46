/*
 * Builds the sales list and the single-sale screen behind functions that return plain QWidget
 * pointers, so callers need neither class; no parent is passed here, and the caller takes over
 * each widget.
 */
#include "widgets/manager/managerOpeners.h"

#include "widgets/manager/sales/managerMemberSaleDetail.h"
#include "widgets/manager/sales/managerMemberSales.h"

QWidget *makeMemberSales(QString branchId, bool isManager, DataProvider &provider, DeviceHub *devices)
{
    return new ManagerMemberSales(std::move(branchId), isManager, provider, devices);
}

QWidget *makeMemberSaleDetail(QString id, bool isManager, QString branchId, DataProvider &provider,
                              DeviceHub *devices)
{
    return new ManagerMemberSaleDetail(std::move(id), isManager, std::move(branchId), provider, devices);
}
