#pragma once
// A daily sale window's ends travel as seconds after midnight; screens edit them as hour and
// minute. The hour is not wrapped: 90 000 seconds read as 25:00.

#include <optional>

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    bool operator==(const TimeOfDay &) const = default;
};

// Seconds inside the minute are dropped; a negative value keeps a non-negative minute.
inline std::optional<TimeOfDay> timeOfDayFromSeconds(std::optional<int> seconds)
{
    if (!seconds) {
        return std::nullopt;
    }
    const int remainder = ((*seconds % 3600) + 3600) % 3600;
    return TimeOfDay{*seconds / 3600, remainder / 60};
}

inline std::optional<int> secondsFromTimeOfDay(std::optional<TimeOfDay> time)
{
    if (!time) {
        return std::nullopt;
    }
    return time->hour * 3600 + time->minute * 60;
}
