#pragma once
// Where a notification leads: the sale it is about (vat, payment and order notifications with a
// route). The sale detail is a stand-in page naming the sale until its screen comes.

#include "models/customNotification.h"

#include <QCoroTask>

// True when the notification names a sale to open.
bool hasRoute(const CustomNotification &notification);
// Pushes the sale's detail on the root navigator; completes once it is pushed (or at once
// when there is nothing to open).
QCoro::Task<void> goRoute(CustomNotification notification);
