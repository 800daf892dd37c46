/*
 * Writes numbers, durations and date-times as text, reads numbers and durations back from text,
 * and finds the edges of weeks, months and years. Every amount ends in the one shared formatter,
 * whether it starts as a double, an integer or a text. The text readers report failure by a
 * neutral value or an empty optional and do not throw. The calendar getters build on each other:
 * weeks on their Monday, months on their first day.
 */
#include "core/myTextFormats.h"

#include "core/formats.h"
#include "localize/currentLanguage.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ExtendedDouble {

QString toMoney(double value)
{
    return utils::formatter.format(value);
}

QString toMoneyWithCurrency(double value)
{
    return toMoney(value) + u"₮"_s;
}

QString toMoneyWithPercent(double value)
{
    return toMoney(value) + u'%';
}

QString toExpand1K(double value)
{
    if (value == 0) {
        return u"0к"_s;
    }
    return toMoney(value / 1000) + u"к"_s;
}

QString to3digitsTopComma(double value)
{
    return toMoney(value).replace(u',', u'\'');
}

}  // namespace ExtendedDouble

namespace ExtendedInt {

QString toMoney(qint64 value)
{
    return utils::formatter.format(double(value));
}

QString toTimeFormat(qint64 value)
{
    return QString::number(value).rightJustified(2, u'0');
}

QList<int> upTo(int from, int last)
{
    QList<int> values;
    // The counter is wider than int so that the loop can end when last is 2147483647: an int
    // counter would overflow at the final increment.
    for (qint64 value = from; value <= last; ++value) {
        values.append(int(value));
    }
    return values;
}

}  // namespace ExtendedInt

namespace ExtendedString {

qint64 toInt(const QString &text)
{
    bool ok = false;
    // remove() edits in place, hence the copy. A fraction such as "12.5" or a number beyond 64
    // bits clears ok and gives 0.
    const qint64 value = QString(text).remove(u',').toLongLong(&ok, 10);
    return ok ? value : 0;
}

double toDouble(const QString &text)
{
    bool ok = false;
    const double value = QString(text).remove(u',').toDouble(&ok);
    // "nan" and "inf" read as numbers but are no amount.
    return ok && std::isfinite(value) ? value : 0;
}

bool parseBool(const QString &text)
{
    // The text is not trimmed, and "1" or "yes" count as false.
    return text.toLower() == u"true"_s;
}

QString toCapitalize(const QString &text)
{
    if (text.isEmpty()) {
        return text;
    }
    // Only the first character changes; the rest keeps its case, so "aBC" becomes "ABC".
    return text.left(1).toUpper() + text.mid(1);
}

QString toMoney(const QString &text)
{
    return ExtendedDouble::toMoney(toDouble(text));
}

std::optional<std::chrono::minutes> toDurationHHmm(const QString &text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() < 2) {
        return std::nullopt;
    }
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = parts.at(0).toInt(&hoursOk);
    const int minutes = parts.at(1).toInt(&minutesOk);
    if (!hoursOk || !minutesOk) {
        return std::nullopt;
    }
    // Widened before multiplying, so a large hour count cannot overflow int. The parts are not
    // held to clock ranges: "25:70" gives 25 * 60 + 70 = 1570 minutes.
    return std::chrono::minutes(qint64(hours) * 60 + minutes);
}

}  // namespace ExtendedString

namespace ExtendedDuration {

QString toHHmm(std::chrono::microseconds duration)
{
    // Both casts cut off instead of rounding: 1 h 30 min 59 s gives "01:30".
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(duration);
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(duration - hours);
    return ExtendedInt::toTimeFormat(hours.count()) + u':'
           + ExtendedInt::toTimeFormat(minutes.count());
}

}  // namespace ExtendedDuration

namespace TimeConversion {

QString toHourTime(double hours)
{
    // Converting NaN or infinity to an integer is undefined, so both are shown as zero hours.
    if (!std::isfinite(hours)) {
        hours = 0;
    }
    qint64 whole = qint64(std::floor(hours));
    // For 1.995 hours the rest is 0.995 * 60 = 59.7, which rounds to 60; the step below turns that
    // into 2 hours and 0 minutes.
    qint64 minutes = std::llround((hours - double(whole)) * 60);
    if (minutes == 60) {
        ++whole;
        minutes = 0;
    }
    return QString::number(whole) + u"ц : "_s + QString::number(minutes) + u"м"_s;
}

}  // namespace TimeConversion

namespace ExtendedDateTime {

namespace {

QLocale interfaceLocale()
{
    // Built anew on each call, so a text written after a language change uses the new language.
    return QLocale(currentLanguageCode());
}

QDateTime midnight(QDate date)
{
    // Without a time zone argument QDateTime takes local time, whatever zone the date was read in.
    return QDateTime(date, QTime(0, 0));
}

}  // namespace

QString toyyyyMMdd(const QDateTime &value)
{
    return value.toString(u"yyyy.MM.dd"_s);
}

QString toyyyyMMddHHmmss(const QDateTime &value)
{
    return value.toString(u"yyyy.MM.dd HH:mm:ss"_s);
}

QString toHHmm(const QDateTime &value)
{
    return value.toString(u"HH:mm"_s);
}

QString toHHmmss(const QDateTime &value)
{
    return value.toString(u"HH:mm:ss"_s);
}

QString toyyyyMMddMidline(const QDateTime &value)
{
    return value.toString(u"yyyy-MM-dd"_s);
}

QString toyyyyMMddHHmmMidline(const QDateTime &value)
{
    return value.toString(u"yyyy-MM-dd HH:mm"_s);
}

QString toMMddHHmm(const QDateTime &value)
{
    return value.toString(u"MM.dd HH:mm"_s);
}

QString toMMddHHmmSlash(const QDateTime &value)
{
    return interfaceLocale().toString(value, u"MM-dd | HH:mm"_s);
}

QString toyyyyMMddHHmmE(const QDateTime &value)
{
    return interfaceLocale().toString(value, u"yyyy-MM-dd (ddd) HH:mm"_s);
}

QDateTime thisWeekFirstDay(const QDateTime &value)
{
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday: a Wednesday goes back 2 days, a Sunday
    // 6.
    return value.addDays(-(value.date().dayOfWeek() - 1));
}

QDateTime thisWeekLastDay(const QDateTime &value)
{
    return thisWeekFirstDay(value).addDays(6);
}

QDateTime lastWeekFistDay(const QDateTime &value)
{
    return thisWeekFirstDay(value).addDays(-7);
}

QDateTime thisMonthFirstDay(const QDateTime &value)
{
    const QDate date = value.date();
    return midnight(QDate(date.year(), date.month(), 1));
}

QDateTime lastMonthFirstDay(const QDateTime &value)
{
    // Going through the first of the month keeps the step free of month lengths: 31 March becomes
    // 1 March, then 1 February.
    return midnight(thisMonthFirstDay(value).date().addMonths(-1));
}

QDateTime lastMonthLastDay(const QDateTime &value)
{
    // The day before the first is the last of the month before, leap years included: 15 March 2024
    // gives 29 February.
    return midnight(thisMonthFirstDay(value).date().addDays(-1));
}

QDateTime thisYearFirstDay(const QDateTime &value)
{
    return midnight(QDate(value.date().year(), 1, 1));
}

QDateTime thisYearLastDay(const QDateTime &value)
{
    // This is the start of 31 December, so a range ending at this moment leaves out the hours of
    // that day.
    return midnight(QDate(value.date().year(), 12, 31));
}

QDateTime lastYearFirstDay(const QDateTime &value)
{
    return midnight(QDate(value.date().year() - 1, 1, 1));
}

QDateTime lastYearLastDay(const QDateTime &value)
{
    return midnight(QDate(value.date().year() - 1, 12, 31));
}

}  // namespace ExtendedDateTime
