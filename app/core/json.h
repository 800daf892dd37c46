#pragma once
// Strict readers of the JSON that the back office, the hubs and the local service send.
//
// A record reads itself with a `Reader` over its object, one line per key, and hands the result
// back through `finish`, so any missing or mistyped key fails the whole record (and the list
// that holds it) with a message that names the key:
//
//   Parsed<Kiosk> Kiosk::fromJson(const QJsonObject &json)
//   {
//       json::Reader r(json);
//       Kiosk kiosk;
//       kiosk.id = r.required<QString>("id");
//       kiosk.floorNo = r.required<int>("floorNo");
//       kiosk.host = r.nullable<QString>("host");
//       kiosk.isKass = r.defaulted<bool>("isKass", false);
//       kiosk.paymentMethods = r.defaulted<QList<PaymentMethod>>("paymentMethods", {});
//       r.nullable<QString>("devport");  // validated, not kept
//       return r.finish(std::move(kiosk));
//   }
//
// Types: QString, bool, double, integers, KELM_ENUM enums (as their index), QDateTime (ISO-8601
// text), records with `static Parsed<T> fromJson(const QJsonObject &)`, QList of any of these,
// and QJsonObject / QJsonArray / QJsonValue as they stand. JSON numbers carry no integer/floating
// distinction once decoded, so a floating value takes any number (1500 and 1500.0) while an
// integer takes only a whole number that fits its type.

#include "core/enums.h"
#include "core/parsed.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <concepts>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace json {

// A body holding exactly one JSON value (an object, a list, a text, a number, a flag or null).
Parsed<QJsonValue> parse(const QByteArray &body);

// ISO-8601 date, date-time or date-time with zone ("Z", "+08:00", "+0800"); a space may stand
// for the "T" and the fraction may have any number of digits. Without a zone the time is local;
// with an offset it is converted to UTC.
std::optional<QDateTime> parseDateTime(const QString &text);

template <typename T>
concept Record = requires(const QJsonObject &object) {
    { T::fromJson(object) } -> std::same_as<Parsed<T>>;
};

namespace detail {

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<QList<T>> : std::true_type {};

template <typename T>
inline constexpr bool unsupported = false;

Parsed<QString> readText(const QJsonValue &value);
Parsed<bool> readFlag(const QJsonValue &value);
Parsed<double> readNumber(const QJsonValue &value);
Parsed<qint64> readInteger(const QJsonValue &value, qint64 min, qint64 max);
Parsed<QDateTime> readDateTime(const QJsonValue &value);
Parsed<QJsonObject> readObject(const QJsonValue &value);
Parsed<QJsonArray> readArray(const QJsonValue &value);
ParseError outsideEnum(qint64 index, const QString &enumName, int count);
QString itemKey(qsizetype index);

}  // namespace detail

template <typename T>
Parsed<T> read(const QJsonValue &value);

// Every element read as a T, in order, duplicates kept; one bad element fails the whole list.
template <typename T>
Parsed<QList<T>> readList(const QJsonValue &value)
{
    Parsed<QJsonArray> array = detail::readArray(value);
    if (!array) {
        return array.error();
    }
    QList<T> items;
    items.reserve(array->size());
    for (qsizetype i = 0; i < array->size(); ++i) {
        Parsed<T> item = read<T>(array->at(i));
        if (!item) {
            return item.error().under(detail::itemKey(i));
        }
        items.append(std::move(item).value());
    }
    return items;
}

// None or null gives an empty list; anything else is read as by readList.
template <typename T>
Parsed<QList<T>> readOptionalList(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull()) {
        return QList<T>();
    }
    return readList<T>(value);
}

// One JSON value as a T. Null fails like any other mismatch: whether a key may be null is
// decided by the `Reader` call that asks for it.
template <typename T>
Parsed<T> read(const QJsonValue &value)
{
    if constexpr (std::is_same_v<T, QString>) {
        return detail::readText(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return detail::readFlag(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return detail::readNumber(value);
    } else if constexpr (std::integral<T>) {
        Parsed<qint64> number = detail::readInteger(value, std::numeric_limits<T>::min(),
                                                    std::numeric_limits<T>::max());
        if (!number) {
            return number.error();
        }
        return static_cast<T>(*number);
    } else if constexpr (KelmEnum<T>) {
        Parsed<qint64> index = detail::readInteger(value, std::numeric_limits<qint64>::min(),
                                                   std::numeric_limits<qint64>::max());
        if (!index) {
            return index.error();
        }
        if (const std::optional<T> item = enumFromIndex<T>(*index)) {
            return *item;
        }
        return detail::outsideEnum(*index, enumTypeName<T>(), enumCount<T>());
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return detail::readDateTime(value);
    } else if constexpr (std::is_same_v<T, QJsonObject>) {
        return detail::readObject(value);
    } else if constexpr (std::is_same_v<T, QJsonArray>) {
        return detail::readArray(value);
    } else if constexpr (std::is_same_v<T, QJsonValue>) {
        return value;
    } else if constexpr (detail::IsList<T>::value) {
        return readList<typename T::value_type>(value);
    } else if constexpr (Record<T>) {
        Parsed<QJsonObject> object = detail::readObject(value);
        if (!object) {
            return object.error();
        }
        return T::fromJson(*object);
    } else {
        static_assert(detail::unsupported<T>, "no JSON reader for this type");
    }
}

// Reads the keys of one object. After the first failure the reads return empty values and the
// failure is kept for `finish`; calling a read without using its value only validates the key.
class Reader {
public:
    explicit Reader(const QJsonObject &object) : m_object(object) {}

    // Present with a value of type T; absent or null fails.
    template <typename T>
    T required(const char *key)
    {
        const QJsonValue value = m_object.value(QLatin1StringView(key));
        if (value.isUndefined()) {
            fail(key, QStringLiteral("required key is missing"));
        }
        return ok() ? take(key, read<T>(value), T{}) : T{};
    }

    // Absent or null gives none; any other value must be a T.
    template <typename T>
    std::optional<T> nullable(const char *key)
    {
        const QJsonValue value = m_object.value(QLatin1StringView(key));
        if (!ok() || value.isUndefined() || value.isNull()) {
            return std::nullopt;
        }
        return take<std::optional<T>>(key, read<T>(value), std::nullopt);
    }

    // Absent or null gives `fallback`; any other value must be a T.
    template <typename T>
    T defaulted(const char *key, T fallback)
    {
        return defaultedWith(key, std::move(fallback), [](const QJsonValue &value) { return read<T>(value); });
    }

    // As defaulted, with the value read by `readValue` (a long list read on every processor).
    template <typename T, typename ReadValue>
    T defaultedWith(const char *key, T fallback, ReadValue readValue)
    {
        const QJsonValue value = m_object.value(QLatin1StringView(key));
        if (!ok() || value.isUndefined() || value.isNull()) {
            return fallback;
        }
        return take(key, Parsed<T>(readValue(value)), std::move(fallback));
    }

    // For a record's own rules: fails the read at `key` unless an earlier key failed already.
    void fail(const char *key, const QString &reason);

    bool ok() const { return !m_error.has_value(); }
    const QJsonObject &object() const { return m_object; }

    // The record when every read succeeded, else the first failure: a partly read record never
    // reaches the caller.
    template <typename T>
    Parsed<T> finish(T record) const
    {
        if (m_error) {
            return *m_error;
        }
        return record;
    }

private:
    template <typename R, typename T>
    R take(const char *key, Parsed<T> parsed, R otherwise)
    {
        if (parsed) {
            return std::move(parsed).value();
        }
        m_error = parsed.error().under(QString::fromLatin1(key));
        return otherwise;
    }

    QJsonObject m_object;
    std::optional<ParseError> m_error;
};

}  // namespace json
