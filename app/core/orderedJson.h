#pragma once
// A JSON value written exactly as the peers expect it: object keys stay in the order they were
// put in, integers and reals are kept apart (a real always carries a fraction or an exponent, so
// 12500.0 stays 12500.0), and texts are escaped as JSON requires with everything else written as
// UTF-8. Qt's own writer sorts keys and writes whole reals as integers, which the peers refuse.
//
//   OrderedJson body = OrderedJson::object({{u"id"_s, id}, {u"price"_s, 12500.0}});
//   body.insert(u"branchId"_s, branchId);   // appended after "price"
//   body.toJson();                          // {"id":"p-1","price":12500.0,"branchId":"b-1"}

#include "core/parsed.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class OrderedJson {
public:
    enum class Type { undefined, null, flag, integer, real, text, array, object };
    using Member = std::pair<QString, OrderedJson>;

    // Nothing: as a request body, no body at all.
    OrderedJson() = default;
    OrderedJson(std::nullptr_t) : m_type(Type::null) {}
    template <std::same_as<bool> T>
    OrderedJson(T flag) : m_type(Type::flag), m_flag(flag)
    {
    }
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    OrderedJson(T number) : m_type(Type::integer), m_integer(static_cast<qint64>(number))
    {
    }
    template <std::floating_point T>
    OrderedJson(T number) : m_type(Type::real), m_real(static_cast<double>(number))
    {
    }
    OrderedJson(const QString &text) : m_type(Type::text), m_text(text) {}
    OrderedJson(const char *text) = delete;  // would otherwise become a flag
    // None is JSON null.
    template <typename T>
    OrderedJson(const std::optional<T> &value) : OrderedJson(value ? OrderedJson(*value) : nullptr)
    {
    }
    // Values built with Qt's types: keys come in Qt's (sorted) order and a number is written
    // as an integer when it is whole. Explicit, so that no body built with Qt's types becomes
    // one of these unseen: only a value whose order and reals do not matter is converted.
    explicit OrderedJson(const QJsonValue &value);
    explicit OrderedJson(const QJsonObject &object);
    explicit OrderedJson(const QJsonArray &array);

    static OrderedJson object(std::initializer_list<Member> members = {});
    static OrderedJson array(std::initializer_list<OrderedJson> items = {});
    // Each element of `items` turned into a value by `toValue`, in order.
    template <typename List, typename F>
    static OrderedJson arrayOf(const List &items, F toValue)
    {
        OrderedJson list = array();
        for (const auto &item : items) {
            list.append(toValue(item));
        }
        return list;
    }

    Type type() const { return m_type; }
    bool isUndefined() const { return m_type == Type::undefined; }
    bool isNull() const { return m_type == Type::null; }
    bool isObject() const { return m_type == Type::object; }
    bool isArray() const { return m_type == Type::array; }

    // Object: sets `key`, appended after the keys already there (a present key keeps its place).
    void insert(const QString &key, OrderedJson value);
    // Object: the value of `key`, undefined when absent.
    OrderedJson value(const QString &key) const;
    // Object: the keys in order.
    QList<QString> keys() const;
    // Array: adds at the end.
    void append(OrderedJson item);
    // Array or object: the number of elements or keys.
    qsizetype size() const { return static_cast<qsizetype>(m_items.size()); }

    // The compact JSON text; an undefined value writes nothing.
    QByteArray toJson() const;
    // The same, or an error naming the first real that JSON cannot hold (NaN, infinity)
    // instead of writing it as null.
    Parsed<QByteArray> toFiniteJson() const;
    // The same value in Qt's types (keys sorted, reals as doubles), for reading it back.
    QJsonValue toJsonValue() const;

    friend bool operator==(const OrderedJson &a, const OrderedJson &b) = default;

private:
    explicit OrderedJson(Type type) : m_type(type) {}
    void write(QByteArray &out) const;
    std::optional<ParseError> firstNonFinite() const;

    Type m_type = Type::undefined;
    bool m_flag = false;
    qint64 m_integer = 0;
    double m_real = 0;
    QString m_text;
    std::vector<QString> m_keys;      // object: one per element of m_items
    std::vector<OrderedJson> m_items;  // array elements or object values
};

namespace orderedJson {

// A real as JSON: the shortest text that reads back to the same value, always with a fraction
// or an exponent (12500.0, 0.1, 1e+21); null for a value JSON cannot hold (NaN, infinity).
QByteArray realText(double value);
// A text as a JSON string literal, quotes included.
QByteArray quoted(const QString &text);

}  // namespace orderedJson
