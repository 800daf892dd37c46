#pragma once
// How the kitchen screens name and picture an order status: the tab titles and icons.

#include "core/enums.h"

#include <QChar>
#include <QString>

// "paid", "ready", "completed", ... in the interface language.
QString chefStatusName(OrderStatus status);
// Paid a timer, ready a starting timer, completed a ticked clipboard, anything else a
// pending mark.
QChar chefStatusIcon(OrderStatus status);
