/*
 * Writes date-times, amounts and chart values as text, using fixed patterns and separators rather
 * than the user's locale. The date-time functions all end in stampText and differ only in the
 * separator and in what a missing date becomes.
 */
#include "core/formats.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace utils {

namespace {

QString stampText(const QDateTime &time, int microseconds, QChar separator)
{
    QString text = time.toString(u"yyyy-MM-dd"_s) + separator + time.toString(u"HH:mm:ss.zzz"_s);
    if (microseconds != 0) {
        // Padded to three digits so that it extends the milliseconds: .123 with 7 microseconds
        // reads .123007.
        text += u"%1"_s.arg(microseconds, 3, 10, QLatin1Char('0'));
    }
    // A time in any other zone or offset carries no mark of it in the text.
    if (time.timeSpec() == Qt::UTC) {
        text += u'Z';
    }
    return text;
}

}  // namespace

QString isoDateTimeText(const QDateTime &time, int microseconds)
{
    return stampText(time, microseconds, u'T');
}

QString standardDateTimeText(const QDateTime &time, int microseconds)
{
    return stampText(time, microseconds, u' ');
}

QString isoDateTimeOrEmpty(const std::optional<QDateTime> &time)
{
    return time ? isoDateTimeText(*time) : QString();
}

QString standardDateTimeOrNull(const std::optional<QDateTime> &time)
{
    return time ? standardDateTimeText(*time) : u"null"_s;
}

QString NumberFormat::format(double value) const
{
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    }
    // Halves round away from zero.
    const double rounded = std::round(std::abs(value) * 100) / 100;
    // Always two decimals here, so the last three characters are the point and the fraction; the
    // split below relies on that.
    const QString digits = QString::number(rounded, 'f', 2);
    QString whole = digits.left(digits.size() - 3);
    QString fraction = digits.right(2);
    while (fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    // Works from the right so that earlier insertions do not shift later positions: 1234567
    // becomes 1234,567 and then 1,234,567.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) {
        whole.insert(at, QLatin1Char(','));
    }
    // A small negative such as -0.001 rounds to zero and is written "0", not "-0".
    const QString sign = value < 0 && rounded != 0 ? QStringLiteral("-") : QString();
    return sign + whole + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
}

}  // namespace utils

namespace NumberFormatting {

QString toShortKMB(qint64 value)
{
    const auto scaled = [value](double unit, QChar suffix) {
        return QString::number(double(value) / unit, 'f', 1) + suffix;
    };
    // The largest unit is tested first, so what reaches the last line lies between 1000 and
    // 999,999.
    if (value > 999'999'999) {
        return scaled(1e9, u'B');
    }
    if (value > 999'999) {
        return scaled(1e6, u'M');
    }
    if (value < 1000) {
        return QString::number(value);
    }
    return scaled(1e3, u'K');
}

}  // namespace NumberFormatting
