#pragma once
// The sheet that changes how many of one product the branch plans to sell on the day. It
// answers the typed quantity, a whole number above zero, and leaves the product as it is.

#include "models/product.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The typed text as a planned quantity: a whole number above zero, else nothing.
std::optional<qint64> planQuantity(const QString &text);

// The new quantity, or nothing when the sheet was closed another way.
QCoro::Task<std::optional<qint64>> planUpdateModal(Product product);
