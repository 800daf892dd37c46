#pragma once
// "Now" for every rule that depends on the time of day or the date (notification ages, opening
// hours). Tests fix it; the program reads the system clock.

#include <QDateTime>

#include <functional>

class Clock {
public:
    Clock() = delete;

    // Local date and time.
    static QDateTime now();

    // Replaces the source of `now`; an empty function goes back to the system clock.
    static void setSource(std::function<QDateTime()> source);
};
