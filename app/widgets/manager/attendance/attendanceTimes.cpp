/*
 * Turns typed times of day into dated start and end times, and writes lengths, hours, salaries and
 * dates as text. onDay and inPeriod both read their two fields through readTime, stop at the first
 * refusal with its key, put the hours on calendar days with logAt and let checked decide last
 * whether the order holds. State is kept only in PeriodRange, whose setDates and complete adjust
 * its two ends in place.
 */
#include "widgets/manager/attendance/attendanceTimes.h"

#include "core/myTextFormats.h"
#include "widgets/common/staff/staffCommon.h"

#include <QTime>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace attendanceTimes {

namespace {

constexpr int morningEnds = 12;
constexpr int lastTypedHour = 29;  // the mask's "2" then any digit

// Hours from 24 on roll over into the next day.
QDateTime logAt(QDate day, const TypedTime &time)
{
    // 26:30 gives 26 / 24 = 1 day on and 26 % 24 = 2, so 02:30 of the next day; QTime itself is
    // invalid for an hour above 23.
    return QDateTime(day.addDays(time.hour / 24), QTime(time.hour % 24, time.minute));
}

QString lengthPart(qint64 value)
{
    // Pads but does not cut: 5 becomes " 5", while 125 keeps its three digits.
    return QString::number(value).rightJustified(2, u' ');
}

}  // namespace

ReadTime readTime(const QString &text)
{
    const QString completed = common::completeTime(text.trimmed());
    if (completed == u"00:00") {
        // Neither a time nor a key: callers tell an untouched field from a refused one by errorKey
        // alone.
        return {};
    }
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = completed.left(2).toInt(&hourOk);
    const int minute = completed.mid(3).toInt(&minuteOk);
    // The size is tested before at(2), so a shorter text is refused without being indexed. 29:59
    // passes; 30:00 and 12:60 do not.
    if (completed.size() != 5 || completed.at(2) != u':' || !hourOk || !minuteOk || hour < 0 || hour > lastTypedHour
        || minute < 0 || minute >= 60) {
        return {std::nullopt, u"field_incorrect_value"_s};
    }
    return {TypedTime{hour, minute}, QString()};
}

namespace {

// Both fields read, or the first refusal.
struct ReadPair {
    ReadTime start;
    ReadTime end;
    QString errorKey() const { return start.errorKey.isEmpty() ? end.errorKey : start.errorKey; }
};

ReadPair readPair(const QString &startText, const QString &endText)
{
    return {readTime(startText), readTime(endText)};
}

LogTimes checked(LogTimes times)
{
    // Only a strictly earlier end is refused: equal times pass, and a time standing alone has
    // nothing to be compared with.
    if (times.start && times.end && *times.end < *times.start) {
        return {std::nullopt, std::nullopt, u"end_time_must_be_after_start_time"_s};
    }
    return times;
}

}  // namespace

LogTimes onDay(QDate day, const QString &startText, const QString &endText)
{
    const ReadPair read = readPair(startText, endText);
    if (!read.errorKey().isEmpty()) {
        return {std::nullopt, std::nullopt, read.errorKey()};
    }
    LogTimes times;
    if (read.start.time) {
        times.start = logAt(day, *read.start.time);
    }
    if (read.end.time) {
        times.end = logAt(day, *read.end.time);
    }
    // A night shift: the end comes on the morning after.
    if (times.start && times.end && *times.end < *times.start) {
        // One day is added at most. Typed 26:00 to 01:00, the start is 02:00 of the next day and
        // the end moves to 01:00 of that same day, still earlier, so checked refuses it.
        times.end = QDateTime(times.end->date().addDays(1), times.end->time());
    }
    return checked(times);
}

Placement placement(bool sameDay, int startHour, int endHour)
{
    const bool morningStart = startHour < morningEnds;
    const bool morningEnd = endHour < morningEnds;
    // An end from 12 on leaves both on the first day whatever the start, so 18 to 14 comes out
    // reversed and inPeriod refuses it.
    if (!morningEnd) {
        return {};
    }
    if (!morningStart) {
        // 18 to 2 crosses midnight, so only the end moves, even when the period itself lies on one
        // date.
        return {false, true};
    }
    if (sameDay) {
        return {};
    }
    // A spanning period: a morning shift that does not wrap lies on the next day.
    return endHour < startHour ? Placement{false, true} : Placement{true, true};
}

LogTimes inPeriod(const QDateTime &periodStart, const QDateTime &periodEnd, const QString &startText,
                  const QString &endText)
{
    const ReadPair read = readPair(startText, endText);
    if (!read.errorKey().isEmpty()) {
        return {std::nullopt, std::nullopt, read.errorKey()};
    }
    const QDate first = periodStart.date();
    const QDate next = first.addDays(1);
    const bool sameDay = first == periodEnd.date();
    const std::optional<TypedTime> &start = read.start.time;
    const std::optional<TypedTime> &end = read.end.time;
    LogTimes times;
    if (start && end) {
        const Placement place = placement(sameDay, start->hour, end->hour);
        times.start = logAt(place.startOnNextDay ? next : first, *start);
        times.end = logAt(place.endOnNextDay ? next : first, *end);
    } else if (start) {
        // Only hours are compared: in a spanning period from 08:30, a start of 07:50 goes on the
        // next day while 08:10 stays on the first.
        const bool beforePeriod = !sameDay && start->hour < morningEnds && start->hour < periodStart.time().hour();
        times.start = logAt(beforePeriod ? next : first, *start);
    } else if (end) {
        times.end = logAt(!sameDay && end->hour < morningEnds ? next : first, *end);
    }
    return checked(times);
}

QString workedTimeText(double hours)
{
    return TimeConversion::toHourTime(hours);
}

QString lengthText(qint64 minutes)
{
    const qint64 hours = minutes / 60;
    const qint64 rest = ((minutes % 60) + 60) % 60;
    return lengthPart(hours) + u"ц "_s + lengthPart(rest) + u"м"_s;
}

QString hoursText(double hours)
{
    // NaN and infinity count as 0, since converting them to qint64 is undefined; halves round away
    // from zero, so 7.5 gives 8.
    const double rounded = std::isfinite(hours) ? std::round(hours) : 0.0;
    return QString::number(qint64(rounded)) + u"цаг"_s;
}

QString periodSalaryText(double salary)
{
    if (salary == 0) {
        return u"Цалин бодогдоогүй байна"_s;
    }
    return ExtendedDouble::toMoneyWithCurrency(salary);
}

QString dateToString(const std::optional<QDateTime> &date)
{
    if (!date) {
        return QString();
    }
    const QDate day = date->date();
    return u"%1-%2-%3"_s.arg(day.year()).arg(day.month()).arg(day.day());
}

bool isSheetTime(const QString &text)
{
    if (text.isEmpty()) {
        return false;
    }
    const std::optional<std::chrono::minutes> duration = ExtendedString::toDurationHHmm(text);
    if (!duration) {
        return false;
    }
    // A text the parser takes but the formatter writes differently is refused here, and so is
    // 24:00 itself.
    return ExtendedDuration::toHHmm(*duration) == text && *duration < std::chrono::hours(24);
}

void PeriodRange::setDates(const std::optional<QDateTime> &day, int index)
{
    // With both ends set, a further report begins a new choice: both are dropped first, so index 2
    // then leaves the start empty.
    if (start && end) {
        start.reset();
        end.reset();
    }
    if (index == 1) {
        start = day;
    } else if (index == 2) {
        end = day;
    }
    // The ends may be picked in either order: the 10th as start, then the 5th as end, becomes the
    // 5th to the 10th.
    if (start && end && *start > *end) {
        std::swap(start, end);
    }
    if (start && end && *start == *end) {
        end = QDateTime(start->date().addDays(1), QTime(0, 0));
    }
}

void PeriodRange::complete(const QDateTime &now)
{
    if (!start && !end) {
        start = now;
        end = now;
        return;
    }
    // At most one end is missing from here on, so no more than one of the two branches runs.
    if (!start) {
        start = now;
    }
    if (!end) {
        end = QDateTime(start->date().addDays(1), QTime(0, 0));
    }
}

PeriodRange PeriodRange::fromDays(QDate first, QDate last)
{
    PeriodRange range;
    // The range is fresh, so the second call clears nothing, and days given in reverse are
    // swapped.
    range.setDates(QDateTime(first, QTime(0, 0)), 1);
    range.setDates(QDateTime(last, QTime(0, 0)), 2);
    return range;
}

}  // namespace attendanceTimes
