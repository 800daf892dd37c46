#include "models/pickupTime.h"

namespace {

constexpr int maxSlots = 10;
constexpr int slotMinutes = 10;

// Minutes since today's midnight of the first slot: at least 15 minutes ahead, rounded up to
// ten. Past :50 the slot moves to the next hour at :10 to :30, as the kiosks have always offered.
int firstSlot(const QTime &now)
{
    int minute = now.minute() + 15;
    if (minute % slotMinutes != 0) {
        minute += slotMinutes - minute % slotMinutes;
    }
    int hour = now.hour();
    if (minute > 50) {
        minute -= 50;
        hour += 1;
    }
    return hour * 60 + minute;
}

}  // namespace

QList<PickUpTime> &PickUpTime::times()
{
    static QList<PickUpTime> offered;
    return offered;
}

void PickUpTime::setTimes(std::chrono::microseconds closedHour,
                          std::chrono::microseconds &arrivalTime, const QTime &now)
{
    times() = {};
    // Slots are counted on from today's midnight without wrapping: one past midnight lies after
    // a closing hour of the same day and is never offered.
    const auto end = std::chrono::duration_cast<std::chrono::hours>(closedHour).count() * 60;
    for (int slot = firstSlot(now); slot < end && times().size() < maxSlots; slot += slotMinutes) {
        const QTime time((slot / 60) % 24, slot % 60);
        if (times().isEmpty()) {
            arrivalTime = TimeOfDayExtension::toDuration(time);
        }
        times().append({time, times().isEmpty()});
    }
}

namespace TimeOfDayExtension {

std::chrono::microseconds toDuration(const QTime &time)
{
    return std::chrono::hours(time.hour()) + std::chrono::minutes(time.minute());
}

QDateTime toDateTime(const QTime &time, const QDate &today)
{
    return QDateTime(today, QTime(time.hour(), time.minute()));
}

}  // namespace TimeOfDayExtension
