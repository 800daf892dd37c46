#pragma once
// The sheet that changes how many of one product the branch plans to sell on the day. It
// answers the typed quantity, a whole number above zero, and leaves the product as it is.

#include "core/typedNumber.h"
#include "models/product.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The typed text read as a planned quantity: a whole number above zero, or why it is none.
typedNumber::Reading planQuantity(const QString &text);

// The new quantity, or nothing when the sheet was closed another way.
QCoro::Task<std::optional<qint64>> planUpdateModal(Product product);
