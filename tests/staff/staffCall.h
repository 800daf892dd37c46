#pragma once
// A request of the records under test, for request tables.

#include "core/myResult.h"

#include <QCoro/QCoroTask>
#include <QMetaType>

#include <functional>

using StaffCall = std::function<QCoro::Task<MyResult>()>;
Q_DECLARE_METATYPE(StaffCall)
