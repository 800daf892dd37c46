#pragma once
// How other folders open the manager's screens: a branch's home and the sales.

#include <QCoroTask>
#include <QString>

class DataProvider;
class DeviceHub;
class QWidget;

// The owner's view of one branch: the home pushed with its back button for `branchId`;
// completes when it closes.
QCoro::Task<void> openBranchView(QString branchId);
// The sales list (the member's order history when `branchId` is empty), for the caller to push.
QWidget *makeMemberSales(QString branchId, bool isManager, DataProvider &provider, DeviceHub *devices);
// One sale, for the caller to push.
QWidget *makeMemberSaleDetail(QString id, bool isManager, QString branchId, DataProvider &provider,
                              DeviceHub *devices);
