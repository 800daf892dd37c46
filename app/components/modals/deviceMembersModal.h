#pragma once
// The device's role chooser: the roles the back office bound to this device, the one the app
// runs as marked. Choosing another role asks first; "yes" switches the app mode and goes home,
// which also closes the sheet. The sheet follows the device hub and closes when the device has
// no role left.

#include <QCoroTask>

class DeviceHub;

// Completes when the sheet closes; its effect is the mode change.
QCoro::Task<void> deviceMembersModal(DeviceHub &hub);
