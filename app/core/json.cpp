/*
 * Turns bytes into a JSON value and checks single values against the type a record asks for. The
 * readers in detail return either the converted value or a ParseError that names no key; the
 * templates in the header add the key or list index as the error travels up. Reader keeps the
 * first such error until the record is finished.
 */
#include "core/json.h"

#include "core/jsonParallel.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

#include <cmath>

namespace json {

namespace {

// A mistyped text is not echoed: the key may hold a credential.
QString describe(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

ParseError mismatch(const QString &expected, const QJsonValue &found)
{
    return {QString(), QStringLiteral("expected %1, found %2").arg(expected, describe(found))};
}

}  // namespace

Parsed<QJsonValue> parse(const QByteArray &body)
{
    // A branch's whole menu runs to megabytes: its product list is parsed on every processor.
    constexpr qsizetype bigSlice = 512 * 1024;
    // Starts at 1 MiB, enough for two slices of 512 KiB. When the sliced parse gives no value, the
    // ordinary parse below decides, and also supplies the error text.
    if (body.size() >= 2 * bigSlice) {
        if (std::optional<QJsonValue> value = detail::parseInSlices(body, bigSlice)) {
            return *std::move(value);
        }
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (document.isObject()) {
        return QJsonValue(document.object());
    }
    if (document.isArray()) {
        return QJsonValue(document.array());
    }
    // A document holds only objects and lists: a single text or number reads as a list of one.
    const QJsonArray wrapped = QJsonDocument::fromJson('[' + body + ']').array();
    // An empty body wraps to an empty list and "1,2" to two elements; neither is one value, so
    // both are refused.
    if (wrapped.size() == 1) {
        return wrapped.at(0);
    }
    // The error is from the first, unwrapped parse, so the offset counts from the start of the
    // body itself.
    return ParseError{QString(), QStringLiteral("not JSON: %1 at offset %2")
                                     .arg(error.errorString())
                                     .arg(error.offset)};
}

std::optional<QDateTime> parseDateTime(const QString &text)
{
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        return std::nullopt;
    }
    // For example, 08:00 at "+08:00" becomes 00:00 UTC, while a time without a zone stays local.
    return time.timeSpec() == Qt::OffsetFromUTC ? time.toUTC() : time;
}

namespace detail {

Parsed<QString> readText(const QJsonValue &value)
{
    // QJsonValue's conversions return a default on a wrong type instead of failing, so the type is
    // tested before the value is used, here and in the readers below.
    if (!value.isString()) {
        return mismatch(QStringLiteral("a text"), value);
    }
    return value.toString();
}

Parsed<bool> readFlag(const QJsonValue &value)
{
    if (!value.isBool()) {
        return mismatch(QStringLiteral("true or false"), value);
    }
    return value.toBool();
}

Parsed<double> readNumber(const QJsonValue &value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble())) {
        return mismatch(QStringLiteral("a number"), value);
    }
    return value.toDouble();
}

Parsed<qint64> readInteger(const QJsonValue &value, qint64 min, qint64 max)
{
    const double number = value.toDouble();
    // A text would convert to 0 and look whole, hence the type test. NaN differs from itself and
    // fails here too; infinity passes and is stopped by the range check.
    if (!value.isDouble() || number != std::trunc(number)) {
        return mismatch(QStringLiteral("a whole number"), value);
    }
    // max + 1.0 is exact for every bound we use (2^31, and 2^63 after rounding).
    if (number < static_cast<double>(min) || number >= static_cast<double>(max) + 1.0) {
        // With int, 2147483647 passes and 2147483648 is refused. With qint64 the maximum already
        // rounds up to 2^63 as a double, so ">=" is what keeps 2^63 itself out.
        return mismatch(QStringLiteral("a whole number from %1 to %2").arg(min).arg(max), value);
    }
    // toInteger() is exact beyond 2^53 where the decoded text was an integer.
    return value.toInteger();
}

Parsed<QDateTime> readDateTime(const QJsonValue &value)
{
    if (!value.isString()) {
        return mismatch(QStringLiteral("an ISO-8601 date-time text"), value);
    }
    if (const std::optional<QDateTime> time = parseDateTime(value.toString())) {
        return *time;
    }
    return ParseError{QString(), QStringLiteral("expected an ISO-8601 date-time, found \"%1\"")
                                     .arg(value.toString().left(40))};
}

Parsed<QJsonObject> readObject(const QJsonValue &value)
{
    if (!value.isObject()) {
        return mismatch(QStringLiteral("an object"), value);
    }
    return value.toObject();
}

Parsed<QJsonArray> readArray(const QJsonValue &value)
{
    if (!value.isArray()) {
        return mismatch(QStringLiteral("a list"), value);
    }
    return value.toArray();
}

ParseError outsideEnum(qint64 index, const QString &enumName, int count)
{
    // The last valid index is one less than the count: index 5 of an enum of 3 reads "(0 to 2)".
    return {QString(), QStringLiteral("index %1 is outside %2 (0 to %3)")
                           .arg(QString::number(index), enumName, QString::number(count - 1))};
}

QString itemKey(qsizetype index)
{
    return QStringLiteral("[%1]").arg(index);
}

}  // namespace detail

void Reader::fail(const char *key, const QString &reason)
{
    // Only the first failure is kept, since reads after it return empty values and a record's own
    // rules could then fail merely as a consequence.
    if (ok()) {
        m_error = ParseError{QString::fromLatin1(key), reason};
    }
}

}  // namespace json
