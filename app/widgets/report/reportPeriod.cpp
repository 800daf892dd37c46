/*
 * Turns a preset's index and the current moment into a first and last day, then widens these to
 * full days. withTimes works separately, on a period that already exists, and replaces its clock
 * times.
 */
#include "widgets/report/reportPeriod.h"

using namespace Qt::StringLiterals;

namespace reportPeriod {

namespace {

QDateTime reportDayStart(QDate day)
{
    return QDateTime(day, QTime(0, 0));
}

QDateTime reportDayEnd(QDate day)
{
    return QDateTime(day, QTime(23, 59, 59));
}

Period dayRange(QDate first, QDate last)
{
    return {reportDayStart(first), reportDayEnd(last)};
}

}  // namespace

const QStringList &presetKeys()
{
    // The order is tied to the case numbers in presetPeriod and to the constants allDay and today.
    static const QStringList keys{u"all_day"_s,     u"today"_s,      u"yesterday"_s,
                                  u"this_7_days"_s, u"prev_7_days"_s, u"this_month"_s,
                                  u"prev_month"_s,  u"this_year"_s,   u"prev_year"_s};
    return keys;
}

QDate thisMonthLastDay(QDate date)
{
    // Starting from the 1st makes the step to the next month exact: 10 February 2024 gives 1
    // March, less a day, 29 February.
    return QDate(date.year(), date.month(), 1).addMonths(1).addDays(-1);
}

std::optional<Period> presetPeriod(int index, const QDateTime &now)
{
    const QDate day = now.date();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday goes back 2 days and a
    // Sunday 6.
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    const QDate monthFirst(day.year(), day.month(), 1);
    switch (index) {
    case 1: return dayRange(day, day);
    case 2: return dayRange(day.addDays(-1), day.addDays(-1));
    case 3: return dayRange(monday, monday.addDays(6));
    case 4: return dayRange(monday.addDays(-7), monday.addDays(-1));
    case 5: return dayRange(monthFirst, thisMonthLastDay(day));
    case 6: return dayRange(monthFirst.addMonths(-1), monthFirst.addDays(-1));
    case 7: return dayRange(QDate(day.year(), 1, 1), QDate(day.year(), 12, 31));
    case 8: return dayRange(QDate(day.year() - 1, 1, 1), QDate(day.year() - 1, 12, 31));
    default: return std::nullopt;
    }
}

TimedPeriod withTimes(const Period &period, TimeOfDay start, TimeOfDay end)
{
    TimedPeriod timed;
    timed.period.first = QDateTime(period.first.date(), QTime(start.hour, start.minute));
    timed.period.second = QDateTime(period.second.date(), QTime(end.hour, end.minute));
    // Full date-times are compared, so an earlier clock time on a later date is fine, and equal
    // ends stay as they are. On one date, 23:30 to 10:00 becomes 23:30 to 00:30 the next day.
    if (timed.period.second < timed.period.first) {
        timed.period.second = timed.period.first.addSecs(3600);
        timed.endMoved = true;
    }
    return timed;
}

}  // namespace reportPeriod
