#pragma once
// The rules of time registration that need no screen: reading the typed "HH:mm" times, placing
// them on the days of a period, the texts of lengths, hours and salaries, and the range of days
// the periods screen lists. Screens and tests call them alike.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace attendanceTimes {

// A typed time of day. Hours 24 to 29, which the field's mask lets through, are the first hours
// of the next day (a night shift typed as 18:00 to 26:00).
struct TypedTime {
    int hour = 0;
    int minute = 0;
    bool operator==(const TypedTime &) const = default;
};

// What a time field gives: a time, no time ("00:00", untouched), or a refusal with the
// translation key of its reason.
struct ReadTime {
    std::optional<TypedTime> time;
    QString errorKey;  // empty: read
};

// "HH:mm" (completed as the field completes it when left); "00:00" and "" are no time. An hour
// of 30 or more or a minute of 60 or more is refused.
ReadTime readTime(const QString &text);

// A log's start and end, or why they are refused.
struct LogTimes {
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    QString errorKey;  // empty: accepted
};

// Both times on `day` (local time), hours from 24 on the next day; an end earlier than the
// start is the next day's (18:00 to 02:00 ends on the morning after).
LogTimes onDay(QDate day, const QString &startText, const QString &endText);

// Which calendar day a period's log times go on: D is the day the period starts, N the day
// after. A same-day period starts and ends on one date. Hours below 12 are the morning.
struct Placement {
    bool startOnNextDay = false;
    bool endOnNextDay = false;
    bool operator==(const Placement &) const = default;
};
Placement placement(bool sameDay, int startHour, int endHour);

// Both times on the days of the period from `periodStart` to `periodEnd` by `placement`; hours
// from 24 that land on D go on N. A time alone: a start on D, except a morning start before
// the hour a spanning period begins, which goes on N; an end on N only in a spanning period
// and in the morning. An end the table still puts before the start is refused.
LogTimes inPeriod(const QDateTime &periodStart, const QDateTime &periodEnd, const QString &startText,
                  const QString &endText);

// Worked hours as "7ц : 30м".
QString workedTimeText(double hours);
// A period's length from whole minutes: hours and minutes each padded with blanks to two
// places, " 9ц 30м", "10ц  0м".
QString lengthText(qint64 minutes);
// Hours rounded to whole hours, followed by "цаг": "8цаг".
QString hoursText(double hours);
// A salary sum in the money format with "₮"; zero is "Цалин бодогдоогүй байна".
QString periodSalaryText(double salary);
// "2024-3-5"; empty for no date.
QString dateToString(const std::optional<QDateTime> &date);

// The new-period sheet's check of a typed time: "HH:mm" that reads back the same, below 24 h.
bool isSheetTime(const QString &text);

// The range of days the periods screen lists, as the range dialog leaves it.
struct PeriodRange {
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;

    // A report of the range dialog: index 1 a new start, 2 a new end (none: the end is open).
    void setDates(const std::optional<QDateTime> &day, int index);
    // When the dialog closes: nothing chosen is now to now, a start alone (or a start equal to
    // the end) runs to 00:00 of the next day, no start starts now.
    void complete(const QDateTime &now);
    // One day D is D to 00:00 of the next day.
    static PeriodRange fromDays(QDate first, QDate last);
};

}  // namespace attendanceTimes
