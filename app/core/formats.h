#pragma once
// Shared text formats of dates, times and amounts, and the weekday names (Monday first).

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace utils {

inline const QStringList weekdays = {
    QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
    QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
inline const QStringList weekdaysMon = {
    QStringLiteral("Да"), QStringLiteral("Мя"), QStringLiteral("Лх"), QStringLiteral("Пү"),
    QStringLiteral("Ба"), QStringLiteral("Бя"), QStringLiteral("Ня")};
inline const QStringList weekdaysFullMon = {
    QStringLiteral("Даваа"), QStringLiteral("Мягмар"), QStringLiteral("Лхагва"),
    QStringLiteral("Пүрэв"), QStringLiteral("Баасан"), QStringLiteral("Бямба"),
    QStringLiteral("Ням")};

// Patterns of QDateTime/QDate/QTime::toString, which write a value's own fields (no time-zone
// conversion) with the same digits in every locale.
inline const QString datetimeFormatter = QStringLiteral("yyyy-MM-dd HH:mm:ss");
inline const QString dateFormatter = QStringLiteral("yyyy-MM-dd");
inline const QString timeFormatter = QStringLiteral("HH:mm");

// Date-times as the back office reads them in queries and bodies: "yyyy-MM-ddTHH:mm:ss.mmm" in
// the value's own zone, "Z" after a time in UTC. `microseconds` is the part below a millisecond
// (0-999), which QDateTime cannot hold; when it is not zero it adds three digits.
QString isoDateTimeText(const QDateTime &time, int microseconds = 0);
// The same with a blank instead of the "T".
QString standardDateTimeText(const QDateTime &time, int microseconds = 0);
// Query values where a date may be missing: the empty text, or the four letters null.
QString isoDateTimeOrEmpty(const std::optional<QDateTime> &time);
QString standardDateTimeOrNull(const std::optional<QDateTime> &time);

// "#,###.##": groups of three digits separated by ",", at most two decimals, no trailing
// zeros and no decimal point for a whole number (1234.5 → "1,234.5", 1500 → "1,500").
struct NumberFormat {
    QString format(double value) const;
};
inline const NumberFormat formatter;

}  // namespace utils

namespace NumberFormatting {

// A chart axis value in a few characters: "999", "1.5K", "2.0M", "3.1B" (one decimal, cut by
// the next unit only past 999,999 and 999,999,999, so 999,999 reads "1000.0K"). Below 1000,
// negative values too, the plain number. 64-bit: a year's revenue passes 2^31.
QString toShortKMB(qint64 value);

}  // namespace NumberFormatting
