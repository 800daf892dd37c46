/*
 * Keeps the settings as one JSON object in memory and mirrors it to a file. Reads are answered
 * from memory alone, while a change goes through save(), which rewrites the whole object to the
 * path that open() set last. Edits made to the file from outside are not seen until open() runs
 * again, and the next save overwrites them.
 */
#include "core/preferences.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
#include <limits>

QString Preferences::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("shared_preferences.json"));
}

Preferences::Preferences()
{
    open();
}

Preferences &Preferences::instance()
{
    static Preferences preferences;
    return preferences;
}

bool Preferences::open(const QString &path)
{
    // Path and values are reset before reading, so each early return leaves an empty store tied to
    // the new path, with nothing carried over from the former file.
    m_path = path;
    m_values = {};

    QFile file(path);
    if (!file.exists()) {
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "preferences: cannot read" << path << ":" << file.errorString();
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        qWarning().noquote() << "preferences: ignoring malformed" << path;
        return false;
    }
    m_values = document.object();
    return true;
}

QString Preferences::path() const
{
    return m_path;
}

bool Preferences::contains(const QString &key) const
{
    return m_values.contains(key);
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    const QJsonValue value = m_values.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

std::optional<bool> Preferences::getBool(const QString &key) const
{
    const QJsonValue value = m_values.value(key);
    return value.isBool() ? std::optional(value.toBool()) : std::nullopt;
}

std::optional<int> Preferences::getInt(const QString &key) const
{
    const QJsonValue value = m_values.value(key);
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    // The range is checked before the cast, because casting a double that int cannot hold is
    // undefined. 3.0 gives 3, while 3.5 and 3000000000 give nothing.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()
        || number != std::trunc(number)) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

bool Preferences::setString(const QString &key, const QString &value)
{
    return set(key, value);
}

bool Preferences::setBool(const QString &key, bool value)
{
    return set(key, value);
}

bool Preferences::setInt(const QString &key, int value)
{
    return set(key, value);
}

bool Preferences::remove(const QString &key)
{
    // An absent key is no error: the file is written all the same, and the answer tells only
    // whether that worked.
    m_values.remove(key);
    return save();
}

bool Preferences::set(const QString &key, const QJsonValue &value)
{
    m_values.insert(key, value);
    return save();
}

bool Preferences::save()
{
    // The value stays in memory even when the disk refuses it: the session goes on with it.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves the old file as it was.
    QSaveFile file(m_path);
    if (file.open(QIODevice::WriteOnly)
        && file.write(QJsonDocument(m_values).toJson(QJsonDocument::Compact)) >= 0 && file.commit()) {
        return true;
    }
    qWarning().noquote() << "preferences: cannot write" << m_path << ":" << file.errorString();
    return false;
}
