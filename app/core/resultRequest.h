#pragma once
// A request not sent yet: called, it goes out and completes with its result.

#include "core/myResult.h"

#include <QCoroTask>

#include <functional>

using ResultRequest = std::function<QCoro::Task<MyResult>()>;
