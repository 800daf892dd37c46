#pragma once
// The business chooser: the given businesses, the current one marked by its id.

#include "models/master.h"

#include <QCoroTask>
#include <QList>

#include <optional>

// Completes with the business tapped, or nothing when the sheet is dismissed.
QCoro::Task<std::optional<Master>> masterModal(Master current, QList<Master> masters);
