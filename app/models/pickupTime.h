#pragma once
// The pickup time slots offered to a customer who orders for pickup: up to ten, ten minutes
// apart, the first at least a quarter of an hour ahead, none at or after the branch's pickup
// closing hour.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>

#include <chrono>

struct PickUpTime {
    QTime time;
    bool selected = false;

    // The slots offered now (one copy in the library); the cart sheet empties it each time it
    // opens.
    static QList<PickUpTime> &times();

    // Refills `times` for `now` and the branch's pickup closing time (a duration since
    // midnight; its minutes are dropped). The first slot is selected and becomes
    // `arrivalTime`; with no slot the list stays empty and `arrivalTime` keeps its value.
    static void setTimes(std::chrono::microseconds closedHour,
                         std::chrono::microseconds &arrivalTime,
                         const QTime &now = QTime::currentTime());
};

namespace TimeOfDayExtension {

std::chrono::microseconds toDuration(const QTime &time);
// That hour and minute of `today` (local time), seconds 0.
QDateTime toDateTime(const QTime &time, const QDate &today = QDate::currentDate());

}  // namespace TimeOfDayExtension
