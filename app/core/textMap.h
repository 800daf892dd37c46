#pragma once
// A small name-to-text map that keeps its names in the order they were first set, read from
// and written as one compact JSON object.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class TextMap {
public:
    // None unless `json` is a JSON object whose every value is a text.
    static std::optional<TextMap> fromJson(const QByteArray &json);
    QByteArray toJson() const;

    std::optional<QString> value(const QString &name) const;
    // A new name goes last; an existing one keeps its place.
    void set(const QString &name, const QString &value);
    void remove(const QString &name);
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    QList<std::pair<QString, QString>> m_entries;
};
