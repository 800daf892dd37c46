#pragma once
// The report period: the date presets of the report screen and the rule of its time dialog.
// Days run from 00:00:00 to 23:59:59 local time and weeks from Monday; presets are counted in
// calendar days, so a day that a clock change makes 23 or 25 hours long is still one day.

#include "models/timeOfDay.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <utility>

namespace reportPeriod {

using Period = std::pair<QDateTime, QDateTime>;

// The keys of the presets, index 0 to 8, as the date filter sheet lists them.
const QStringList &presetKeys();
constexpr int allDay = 0;
constexpr int today = 1;

// The period of a preset on the day of `now`; none for "all_day" and any unknown index.
std::optional<Period> presetPeriod(int index, const QDateTime &now);
// The last day of the date's month.
QDate thisMonthLastDay(QDate date);

struct TimedPeriod {
    Period period;
    bool endMoved = false;  // the end came before the start and now is an hour after it
};

// Each end keeps its date and takes its picked time (seconds 0); an end before the start
// becomes the start plus one hour, into the next day after 23 h.
TimedPeriod withTimes(const Period &period, TimeOfDay start, TimeOfDay end);

}  // namespace reportPeriod
