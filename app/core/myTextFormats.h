#pragma once
// Texts of numbers, dates and durations, grouped by the type they apply to. Every amount uses
// the one pattern "#,###.##" (utils::formatter). Date-times are written in their own time zone:
// local stays local, UTC stays UTC.

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace ExtendedDouble {
QString toMoney(double value);
QString toMoneyWithCurrency(double value);  // 1500 → "1,500₮"
QString toMoneyWithPercent(double value);   // 12.5 → "12.5%"
QString toExpand1K(double value);           // in thousands: 1500 → "1.5к", 0 → "0к"
QString to3digitsTopComma(double value);    // 1234567 → "1'234'567"
}  // namespace ExtendedDouble

namespace ExtendedInt {
QString toMoney(qint64 value);
QString toTimeFormat(qint64 value);  // at least two digits: 5 → "05", 123 → "123"
// from, from + 1, ..., last; empty when last < from.
QList<int> upTo(int from, int last);
}  // namespace ExtendedInt

namespace ExtendedString {
// "," is dropped first (a grouped "1,000" reads as 1000); empty or unreadable text gives 0.
qint64 toInt(const QString &text);
double toDouble(const QString &text);
bool parseBool(const QString &text);  // "true" in any case
QString toCapitalize(const QString &text);
QString toMoney(const QString &text);
// "hours:minutes[:...]"; nothing unless the first two parts are whole numbers.
std::optional<std::chrono::minutes> toDurationHHmm(const QString &text);
}  // namespace ExtendedString

namespace ExtendedDuration {
// Whole hours, not wrapped at 24, and the minutes left: 26 h 5 min → "26:05".
QString toHHmm(std::chrono::microseconds duration);
}  // namespace ExtendedDuration

namespace TimeConversion {
// A number of hours as "1ц : 30м". Minutes that round up to 60 carry into the hour.
QString toHourTime(double hours);
}  // namespace TimeConversion

namespace ExtendedDateTime {
QString toyyyyMMdd(const QDateTime &value);             // "yyyy.MM.dd"
QString toyyyyMMddHHmmss(const QDateTime &value);       // "yyyy.MM.dd HH:mm:ss"
QString toHHmm(const QDateTime &value);                 // "HH:mm"
QString toHHmmss(const QDateTime &value);               // "HH:mm:ss"
QString toyyyyMMddMidline(const QDateTime &value);      // "yyyy-MM-dd"
QString toyyyyMMddHHmmMidline(const QDateTime &value);  // "yyyy-MM-dd HH:mm"
QString toMMddHHmm(const QDateTime &value);             // "MM.dd HH:mm"
// In the interface language: "MM-dd | HH:mm" and "yyyy-MM-dd (E) HH:mm" (E the short weekday).
QString toMMddHHmmSlash(const QDateTime &value);
QString toyyyyMMddHHmmE(const QDateTime &value);

// Weeks start on Monday. The week getters keep the time of day; the month and year getters
// give midnight, local time.
QDateTime thisWeekFirstDay(const QDateTime &value);
QDateTime thisWeekLastDay(const QDateTime &value);
QDateTime lastWeekFistDay(const QDateTime &value);
QDateTime thisMonthFirstDay(const QDateTime &value);
QDateTime lastMonthFirstDay(const QDateTime &value);
QDateTime lastMonthLastDay(const QDateTime &value);
QDateTime thisYearFirstDay(const QDateTime &value);
QDateTime thisYearLastDay(const QDateTime &value);
QDateTime lastYearFirstDay(const QDateTime &value);
QDateTime lastYearLastDay(const QDateTime &value);
}  // namespace ExtendedDateTime
