#pragma once
// The two ways a staff station gives its device up, each after its question: logging out, and
// unlinking the device from every role it has at the back office.

#include "models/branchMember.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>

class DeviceHub;

// "answer_logout"; on "yes" the member signs out.
QCoro::Task<void> askToLogout();

// The warning that every role goes; on "yes" each of `members` is unbound from this device at
// the back office under the loading overlay, one answer after the other. A refusal is shown and
// the device stays as it was; once all are unbound the roles are dropped here too, the member
// signs out and the app goes home.
QCoro::Task<void> askToUnlink(QList<BranchMember> members, QPointer<DeviceHub> hub);
