#pragma once
// The start and end days of a sales download, each picked in the day dialog. Nothing checks
// their order: the caller decides what an end before the start means.

#include <QCoroTask>
#include <QDateTime>

#include <optional>
#include <utility>

// [start, end] when confirmed; nothing when dismissed. Starts at the first of the current month
// (00:00) and now; a day dialog left by "no" or a tap outside puts its date back to that start.
QCoro::Task<std::optional<std::pair<QDateTime, QDateTime>>> chooseStartEndDate();
