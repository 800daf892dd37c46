#pragma once
// The outcome of reading outside data (an answer, a stored value, a typed text): the value, or
// why it could not be read. Readers hand this back instead of throwing, so a malformed answer
// reaches the caller as a failure and never crashes the program or leaves half a record.

#include <QString>

#include <utility>
#include <variant>

struct ParseError {
    // Where in the input the problem is, e.g. items[2].price; empty when it is the input itself.
    QString path;
    QString reason;

    // `"items[2].price": expected a number, found a text`, or just the reason without a path.
    QString message() const;
    // The same error seen from one level up: `key` (or `[index]`) is put in front of the path.
    ParseError under(const QString &key) const;
};

template <typename T>
class [[nodiscard]] Parsed {
public:
    Parsed(const T &value) : m_state(std::in_place_index<0>, value) {}
    // Moved straight into place: a big record is not moved twice.
    Parsed(T &&value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Parsed(ParseError error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok(); asking a failure for its value is a programming error.
    const T &value() const & { return std::get<0>(m_state); }
    T &value() & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    const T &operator*() const & { return value(); }
    T &&operator*() && { return std::move(*this).value(); }
    const T *operator->() const { return &value(); }

    T valueOr(T fallback) && { return ok() ? std::move(*this).value() : std::move(fallback); }

    // Only when !ok().
    const ParseError &error() const { return std::get<1>(m_state); }

private:
    std::variant<T, ParseError> m_state;
};
