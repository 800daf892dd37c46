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
//
// A Reader also reads a `Node` of a body parsed by the fast parser (core/jsonDom.h), with the same
// calls and the same results; a record written once over `json::Reader` reads both.

#include "core/enums.h"
#include "core/parsed.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QVarLengthArray>

#include <array>
#include <concepts>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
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

// What a value holds, digested: the same types, keys in their order, texts and numbers as
// written give the same fingerprint, and any difference a reader could see another one (but
// for a chance of about one in 2^128).
struct Fingerprint {
    quint64 high = 0;
    quint64 low = 0;

    bool operator==(const Fingerprint &) const = default;
};

inline size_t qHash(const Fingerprint &fingerprint, size_t seed = 0)
{
    return size_t(fingerprint.low ^ seed);
}

// One value of a body parsed by the fast parser (core/jsonDom.h), or nothing (a key that is
// absent). Cheap to copy; valid while the json::Dom it came from lives.
class Node {
public:
    enum class Type : quint8 { undefined, null, flag, integer, bigInteger, real, text, list, object };

    Node() = default;

    Type type() const { return m_type; }
    bool isUndefined() const { return m_type == Type::undefined; }
    bool isNull() const { return m_type == Type::null; }
    bool isBool() const { return m_type == Type::flag; }
    // Any number, as QJsonValue::isDouble.
    bool isDouble() const { return m_type == Type::integer || m_type == Type::bigInteger || m_type == Type::real; }
    bool isString() const { return m_type == Type::text; }
    bool isArray() const { return m_type == Type::list; }
    bool isObject() const { return m_type == Type::object; }

    QString toString() const;
    bool toBool() const;
    // Any number as a double; a negative zero reads as zero, as in Qt's parser.
    double toDouble() const;
    // A number written as an integer that fits 64 bits signed, exactly; else toDouble's value
    // cut to an integer.
    qint64 toInteger() const;
    // A list's elements in order.
    QList<Node> elements() const;
    // The same appended to `into`: a short list (a product's icons) takes no memory of its own.
    template <qsizetype Prealloc>
    void appendElements(QVarLengthArray<Node, Prealloc> &into) const
    {
        appendElementsTo(&into, [](void *list, const Node &node) {
            static_cast<QVarLengthArray<Node, Prealloc> *>(list)->append(node);
        });
    }
    // The value as Qt's parser gives it.
    QJsonValue toJsonValue() const;
    Fingerprint fingerprint() const;

private:
    friend struct NodeAccess;

    void appendElementsTo(void *list, void (*append)(void *list, const Node &node)) const;

    // simdjson's element (a place in the parsed body), opaque so that its header stays in one
    // source.
    alignas(8) std::array<std::byte, 16> m_element{};
    Type m_type = Type::undefined;
};

template <typename T>
concept NodeRecord = requires(const Node &node) {
    { T::fromNode(node) } -> std::same_as<Parsed<T>>;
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
// The same rules over a Node; a failure is worded as over the value Qt's parser gives.
Parsed<qint64> readInteger(const Node &value, qint64 min, qint64 max);
Parsed<QDateTime> readDateTime(const Node &value);

}  // namespace detail

template <typename T>
Parsed<T> read(const QJsonValue &value);
template <typename T>
Parsed<T> read(const Node &value);

namespace detail {

// An integer type's value, or an enum's from its index; over Qt's values or a Node.
template <typename T, typename Value>
Parsed<T> readWhole(const Value &value)
{
    if constexpr (std::integral<T>) {
        Parsed<qint64> number = readInteger(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        if (!number) {
            return number.error();
        }
        return static_cast<T>(*number);
    } else {
        Parsed<qint64> index =
            readInteger(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
        if (!index) {
            return index.error();
        }
        if (const std::optional<T> item = enumFromIndex<T>(*index)) {
            return *item;
        }
        return outsideEnum(*index, enumTypeName<T>(), enumCount<T>());
    }
}

}  // namespace detail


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

template <typename T>
Parsed<QList<T>> readList(const Node &value)
{
    if (!value.isArray()) {
        return detail::readArray(value.toJsonValue()).error();
    }
    QVarLengthArray<Node, 16> elements;
    value.appendElements(elements);
    QList<T> items;
    items.reserve(elements.size());
    for (qsizetype i = 0; i < elements.size(); ++i) {
        Parsed<T> item = read<T>(elements.at(i));
        if (!item) {
            return item.error().under(detail::itemKey(i));
        }
        items.append(std::move(item).value());
    }
    return items;
}

// None or null gives an empty list; anything else is read as by readList (over Qt's values or a
// Node).
template <typename T>
Parsed<QList<T>> readOptionalList(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull()) {
        return QList<T>();
    }
    return readList<T>(value);
}

template <typename T>
Parsed<QList<T>> readOptionalList(const Node &value)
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
    } else if constexpr (std::integral<T> || KelmEnum<T>) {
        return detail::readWhole<T>(value);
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

// As read over Qt's values, and worded alike when it fails.
template <typename T>
Parsed<T> read(const Node &value)
{
    if constexpr (std::is_same_v<T, QString>) {
        return value.isString() ? Parsed<T>(value.toString()) : detail::readText(value.toJsonValue());
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.isBool() ? Parsed<T>(value.toBool()) : detail::readFlag(value.toJsonValue());
    } else if constexpr (std::is_same_v<T, double>) {
        return value.isDouble() ? Parsed<T>(value.toDouble()) : detail::readNumber(value.toJsonValue());
    } else if constexpr (std::integral<T> || KelmEnum<T>) {
        return detail::readWhole<T>(value);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return detail::readDateTime(value);
    } else if constexpr (detail::IsList<T>::value) {
        return readList<typename T::value_type>(value);
    } else if constexpr (NodeRecord<T>) {
        if (!value.isObject()) {
            return detail::readObject(value.toJsonValue()).error();
        }
        return T::fromNode(value);
    } else {
        // JSON values as they stand, and records that read only Qt's values.
        return read<T>(value.toJsonValue());
    }
}

// A key a record asks for. Made where the record names it, so that the compiler counts a
// literal's length there and no read counts it again.
struct Key {
    Key(const char *text) : text(text), size(std::char_traits<char>::length(text)) {}

    const char *text;
    std::size_t size;
};

// Reads the keys of one object. After the first failure the reads return empty values and the
// failure is kept for `finish`; calling a read without using its value only validates the key.
class Reader {
public:
    explicit Reader(const QJsonObject &object) : m_object(object) {}
    // An object of a body parsed by the fast parser.
    explicit Reader(const Node &object);

    // Present with a value of type T; absent or null fails.
    template <typename T>
    T required(Key key)
    {
        return m_fromNode ? requiredFrom<T>(key.text, nodeValue(key)) : requiredFrom<T>(key.text, qtValue(key));
    }

    // Absent or null gives none; any other value must be a T.
    template <typename T>
    std::optional<T> nullable(Key key)
    {
        return m_fromNode ? nullableFrom<T>(key.text, nodeValue(key)) : nullableFrom<T>(key.text, qtValue(key));
    }

    // Absent or null gives `fallback`; any other value must be a T.
    template <typename T>
    T defaulted(Key key, T fallback)
    {
        return m_fromNode ? defaultedFrom(key.text, std::move(fallback), nodeValue(key))
                          : defaultedFrom(key.text, std::move(fallback), qtValue(key));
    }

    // As defaulted, with the value read by `readValue` (a long list read on every processor).
    template <typename T, typename ReadValue>
    T defaultedWith(Key key, T fallback, ReadValue readValue)
    {
        const QJsonValue value = m_fromNode ? nodeValue(key).toJsonValue() : qtValue(key);
        if (!ok() || value.isUndefined() || value.isNull()) {
            return fallback;
        }
        return take(key.text, Parsed<T>(readValue(value)), std::move(fallback));
    }

    // For a record's own rules: fails the read at `key` unless an earlier key failed already.
    void fail(const char *key, const QString &reason);

    bool ok() const { return !m_error.has_value(); }
    // The object read; empty when the reader reads a Node.
    const QJsonObject &object() const { return m_object; }
    // The key's value when the reader reads a Node: undefined when absent, the last one when
    // the key is there twice (as in Qt's parser).
    Node node(const char *key) const;

    // The record when every read succeeded, else the first failure: a partly read record never
    // reaches the caller.
    template <typename T>
    Parsed<std::remove_cvref_t<T>> finish(T &&record) const
    {
        if (m_error) {
            return *m_error;
        }
        return Parsed<std::remove_cvref_t<T>>(std::forward<T>(record));
    }

private:
    QJsonValue qtValue(Key key) const { return m_object.value(QLatin1StringView(key.text, qsizetype(key.size))); }
    Node nodeValue(Key key) const { return node(key.text, key.size); }
    Node node(const char *key, std::size_t size) const;

    template <typename T, typename Value>
    T requiredFrom(const char *key, const Value &value)
    {
        if (value.isUndefined()) {
            fail(key, QStringLiteral("required key is missing"));
        }
        return ok() ? take(key, read<T>(value), T{}) : T{};
    }

    template <typename T, typename Value>
    std::optional<T> nullableFrom(const char *key, const Value &value)
    {
        if (!ok() || value.isUndefined() || value.isNull()) {
            return std::nullopt;
        }
        return take<std::optional<T>>(key, read<T>(value), std::nullopt);
    }

    template <typename T, typename Value>
    T defaultedFrom(const char *key, T fallback, const Value &value)
    {
        if (!ok() || value.isUndefined() || value.isNull()) {
            return fallback;
        }
        return take(key, read<T>(value), std::move(fallback));
    }

    template <typename R, typename T>
    R take(const char *key, Parsed<T> parsed, R otherwise)
    {
        if (parsed) {
            return std::move(parsed).value();
        }
        m_error = parsed.error().under(QString::fromLatin1(key));
        return otherwise;
    }

    // A Node's keys, in the order sent.
    struct Field {
        const char *key = nullptr;
        qsizetype size = 0;
        Node value;
    };

    QJsonObject m_object;
    bool m_fromNode = false;
    bool m_twice = false;  // a key is there twice: looked for from the end
    // The keys' hashes in 256 bits: most keys a record may be sent without are known absent
    // from their bit, without a look at every key.
    std::array<quint64, 4> m_keyBits{};
    // From 9 to 48 keys: each key's place (+1) in an open table of 64 slots by the key's hash, so
    // a key sent in any order is found with about one comparison; fewer or more keys are looked
    // for in turn.
    static constexpr qsizetype smallRecord = 8;
    static constexpr qsizetype indexedKeys = 48;
    std::array<quint8, 64> m_index{};
    bool m_indexed = false;
    // Where the next key is looked for first: records ask for keys in about the order sent.
    mutable qsizetype m_next = 0;
    QVarLengthArray<Field, 40> m_fields;
    std::optional<ParseError> m_error;
};

}  // namespace json
