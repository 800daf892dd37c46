#pragma once
// The notifications page lists notifications by age: "new" (the last hour), "today", "this_7_days"
// (since this week's Monday at the time of day of now), "this_month", "earlier".

#include "models/customNotification.h"

#include <QDateTime>
#include <QList>

// The groups that received at least one notification, in the order above, each in list order.
// A notification without a date is "earlier"; one whose id is already in its group is left
// out (notifications without an id are all kept).
QList<CustomNotificationGroup> groupNotificationsByAge(const QList<CustomNotification> &list,
                                                       const QDateTime &now);
