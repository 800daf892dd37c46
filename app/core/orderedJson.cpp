/*
 * Builds JSON values that keep their object keys in insertion order and writes them as compact
 * UTF-8 text. An object is two parallel lists, m_keys and m_items, where an index means the same
 * member in both; an array uses m_items alone. Values come in through the factories, insert and
 * append, or from Qt's JSON types, and go out through write, which recurses over the items and
 * leaves reals and strings to realText and quoted. realText turns a non-finite number into null,
 * so toFiniteJson looks for one first and returns an error instead.
 */
#include "core/orderedJson.h"

#include <array>
#include <charconv>
#include <cmath>

namespace orderedJson {

QByteArray realText(double value)
{
    if (!std::isfinite(value)) {
        return QByteArrayLiteral("null");
    }
    // Plain digits for everyday magnitudes, an exponent only for the very large or small.
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
    std::array<char, 400> buffer{};
    // Without a precision, to_chars gives the shortest digits that read back to the same double:
    // 0.1 stays 0.1, and 1e21 takes the exponent form 1e+21.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            plain ? std::chars_format::fixed
                                                  : std::chars_format::scientific);
    QByteArray text(buffer.data(), end - buffer.data());
    // A real keeps looking like one: 3.0 comes out of to_chars as 3 and is written 3.0, while
    // 1e+21 is left alone.
    if (!text.contains('.') && !text.contains('e')) {
        text += ".0";
    }
    return text;
}

QByteArray quoted(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

}  // namespace orderedJson

OrderedJson::OrderedJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        m_type = Type::null;
        break;
    case QJsonValue::Bool:
        *this = OrderedJson(value.toBool());
        break;
    case QJsonValue::Double: {
        // Qt keeps no kind: a whole number that fits is written as an integer, as Qt writes it.
        const double number = value.toDouble();
        // Below 2^53 a double holds every whole number exactly, so toInteger loses nothing. 2.0
        // becomes the integer 2; 2.5 and 1e300 stay real.
        const bool whole = std::isfinite(number) && number == std::trunc(number)
            && std::fabs(number) < 9007199254740992.0;
        *this = whole ? OrderedJson(value.toInteger()) : OrderedJson(number);
        break;
    }
    case QJsonValue::String:
        *this = OrderedJson(value.toString());
        break;
    case QJsonValue::Array:
        *this = OrderedJson(value.toArray());
        break;
    case QJsonValue::Object:
        *this = OrderedJson(value.toObject());
        break;
    case QJsonValue::Undefined:
        break;
    }
}

OrderedJson::OrderedJson(const QJsonObject &object) : m_type(Type::object)
{
    // QJsonObject keeps its keys sorted and unique, so the order of the source text is not
    // recovered here, and insert's search for duplicates is not needed.
    for (auto it = object.begin(); it != object.end(); ++it) {
        m_keys.push_back(it.key());
        m_items.emplace_back(QJsonValue(it.value()));
    }
}

OrderedJson::OrderedJson(const QJsonArray &array) : m_type(Type::array)
{
    for (const QJsonValue &item : array) {
        m_items.emplace_back(item);
    }
}

OrderedJson OrderedJson::object(std::initializer_list<Member> members)
{
    OrderedJson result(Type::object);
    for (const Member &member : members) {
        // A repeated key goes through insert: a=1, b=2, a=3 gives a=3, b=2.
        result.insert(member.first, member.second);
    }
    return result;
}

OrderedJson OrderedJson::array(std::initializer_list<OrderedJson> items)
{
    OrderedJson result(Type::array);
    for (const OrderedJson &item : items) {
        result.append(item);
    }
    return result;
}

// The search is linear in the number of keys. An existing key gets its new value in its old place;
// a new one is added to both lists, which keeps them the same length.
void OrderedJson::insert(const QString &key, OrderedJson value)
{
    Q_ASSERT(isObject());
    if (value.isUndefined()) {
        value = nullptr;  // an element always writes something
    }
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            m_items[i] = std::move(value);
            return;
        }
    }
    m_keys.push_back(key);
    m_items.push_back(std::move(value));
}

OrderedJson OrderedJson::value(const QString &key) const
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            return m_items[i];
        }
    }
    return {};
}

QList<QString> OrderedJson::keys() const
{
    return QList<QString>(m_keys.begin(), m_keys.end());
}

void OrderedJson::append(OrderedJson item)
{
    Q_ASSERT(isArray());
    if (item.isUndefined()) {
        item = nullptr;
    }
    m_items.push_back(std::move(item));
}

QByteArray OrderedJson::toJson() const
{
    QByteArray out;
    write(out);
    return out;
}

Parsed<QByteArray> OrderedJson::toFiniteJson() const
{
    if (std::optional<ParseError> error = firstNonFinite()) {
        return *error;
    }
    return toJson();
}

std::optional<ParseError> OrderedJson::firstNonFinite() const
{
    if (m_type == Type::real && !std::isfinite(m_real)) {
        return ParseError{QString(), QStringLiteral("not a finite number")};
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (std::optional<ParseError> error = m_items[i].firstNonFinite()) {
            // The path is built on the way back up: a NaN at index 1 of the array under key a
            // passes through under with [1] first, then with a.
            return error->under(isObject() ? m_keys[i] : QStringLiteral("[%1]").arg(i));
        }
    }
    return std::nullopt;
}

void OrderedJson::write(QByteArray &out) const
{
    switch (m_type) {
    case Type::undefined:
        // An undefined value on its own writes nothing, so toJson returns an empty QByteArray.
        break;
    case Type::null:
        out += "null";
        break;
    case Type::flag:
        out += m_flag ? "true" : "false";
        break;
    case Type::integer:
        out += QByteArray::number(m_integer);
        break;
    case Type::real:
        out += orderedJson::realText(m_real);
        break;
    case Type::text:
        out += orderedJson::quoted(m_text);
        break;
    case Type::array:
        out += '[';
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            out += i == 0 ? "" : ",";
            m_items[i].write(out);
        }
        out += ']';
        break;
    case Type::object:
        out += '{';
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            out += i == 0 ? "" : ",";
            out += orderedJson::quoted(m_keys[i]);
            out += ':';
            m_items[i].write(out);
        }
        out += '}';
        break;
    }
}

QJsonValue OrderedJson::toJsonValue() const
{
    switch (m_type) {
    case Type::undefined:
        return QJsonValue(QJsonValue::Undefined);
    case Type::null:
        return QJsonValue(QJsonValue::Null);
    case Type::flag:
        return m_flag;
    case Type::integer:
        return m_integer;
    case Type::real:
        return m_real;
    case Type::text:
        return m_text;
    case Type::array: {
        QJsonArray array;
        for (const OrderedJson &item : m_items) {
            array.append(item.toJsonValue());
        }
        return array;
    }
    case Type::object: {
        QJsonObject object;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            // QJsonObject sorts by key, so the insertion order ends here; toJson is the way to
            // keep it.
            object.insert(m_keys[i], m_items[i].toJsonValue());
        }
        return object;
    }
    }
    return {};
}
