#pragma once
// How other folders open the kitchen's screens.

#include "core/enums.h"

#include <QString>

class DeviceHub;
class QWidget;

// Every kitchen order of one branch in one status, for the caller to push.
QWidget *makeChefOrders(OrderStatus status, QString branchId, DeviceHub &deviceHub);
