/*
 * Reads and writes a flat JSON object of texts without losing the order of its names. QJsonObject
 * sorts its names, so fromJson() uses Qt's parser to validate the input and look up values, and a
 * second scan over the raw bytes to recover the order. Lookups walk the list from the front, which
 * suits small maps.
 */
#include "core/textMap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

qsizetype skipSpace(const QByteArray &json, qsizetype at)
{
    while (at < json.size() &&
           (json[at] == ' ' || json[at] == '\t' || json[at] == '\n' || json[at] == '\r')) {
        ++at;
    }
    return at;
}

// From the opening quote of a JSON text to just past its closing quote.
qsizetype skipText(const QByteArray &json, qsizetype at)
{
    for (++at; at < json.size() && json[at] != '"'; ++at) {
        if (json[at] == '\\') {
            ++at;
        }
    }
    return at + 1;
}

QString decodeText(const QByteArray &token)
{
    // QJsonDocument takes just an array or an object at the top level, hence the brackets around
    // the token.
    return QJsonDocument::fromJson('[' + token + ']').array().at(0).toString();
}

// The object's names in the order they appear. `json` is already known to be an object of
// texts, so every member is a text, a colon and a text.
QStringList namesInOrder(const QByteArray &json)
{
    QStringList names;
    qsizetype at = skipSpace(json, json.indexOf('{') + 1);
    while (at < json.size() && json[at] == '"') {
        const qsizetype end = skipText(json, at);
        names.append(decodeText(json.mid(at, end - at)));
        // In {"a":"1","b":"2"} the first name spans 1 to 4, the colon is at 4 and the value ends
        // at 8; stepping over the comma there puts the next name at 9.
        at = skipSpace(json, skipText(json, skipSpace(json, skipSpace(json, end) + 1)));
        at = skipSpace(json, at + 1);  // past the comma or the closing brace
    }
    return names;
}

QByteArray encodeText(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

}  // namespace

std::optional<TextMap> TextMap::fromJson(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    if (std::any_of(object.begin(), object.end(),
                    [](const QJsonValue &value) { return !value.isString(); })) {
        return std::nullopt;
    }
    TextMap map;
    for (const QString &name : namesInOrder(json)) {
        // A name written twice stays one entry in its first place, because set() overwrites it.
        map.set(name, object.value(name).toString());
    }
    return map;
}

QByteArray TextMap::toJson() const
{
    QByteArray json = "{";
    for (const auto &[name, value] : m_entries) {
        // Just the opening brace so far means no entry precedes this one, so no comma.
        if (json.size() > 1) {
            json += ',';
        }
        json += encodeText(name) + ':' + encodeText(value);
    }
    return json + '}';
}

std::optional<QString> TextMap::value(const QString &name) const
{
    for (const auto &[key, value] : m_entries) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

void TextMap::set(const QString &name, const QString &value)
{
    for (auto &[key, stored] : m_entries) {
        if (key == name) {
            stored = value;
            return;
        }
    }
    m_entries.append({name, value});
}

void TextMap::remove(const QString &name)
{
    m_entries.removeIf([&name](const auto &entry) { return entry.first == name; });
}
