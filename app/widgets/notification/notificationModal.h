#pragma once
// One notification in a bottom sheet: its name, its row, the whole content and the date, and
// "more", which follows it to its sale with the sheet left open underneath. An unread one is
// marked read on the back office before the sheet opens.

#include "models/customNotification.h"

#include <QCoroTask>

#include <functional>

namespace notificationModal {

// The date as the sheet shows it: the full date, with how long ago when that reads otherwise;
// empty without a date.
QString dateText(const CustomNotification &notification);

// Completes when the sheet is closed. `onRead` runs once the back office took the notification
// as read, before the sheet opens.
QCoro::Task<void> notificationModal(CustomNotification notification, std::function<void()> onRead = {});

}  // namespace notificationModal
