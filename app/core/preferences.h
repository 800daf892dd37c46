#pragma once
// The key-value preferences store: one JSON object in the application's data folder. Every
// change is written to disk at once, atomically, so a crash never leaves half a file.

#include <QJsonObject>
#include <QString>

#include <optional>

// The keys the program stores.
namespace preferenceKeys {
inline const QString language = QStringLiteral("language");
inline const QString isDark = QStringLiteral("isDark");
inline const QString cartAnimation = QStringLiteral("cartAnimation");
inline const QString appMode = QStringLiteral("appMode");
inline const QString isFullScreen = QStringLiteral("isFullScreen");
inline const QString isVertical = QStringLiteral("isVertical");
// This machine's identifier, made up once where the system gives none.
inline const QString deviceCode = QStringLiteral("deviceCode");
}  // namespace preferenceKeys

class Preferences {
public:
    // "shared_preferences.json" in the application's data folder.
    static QString defaultPath();

    // The process-wide store, opened on `defaultPath()` at first use: start-up repairs the
    // file before anything touches the store.
    static Preferences &instance();

    // (Re-)reads the store from `path`. A missing file is an empty store; an unreadable or
    // malformed one also starts empty (and is replaced at the next change) and answers false.
    bool open(const QString &path = defaultPath());
    QString path() const;

    bool contains(const QString &key) const;
    // Each getter answers nothing when the key is absent or holds a value of another type.
    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<int> getInt(const QString &key) const;

    // Each change takes effect at once and answers whether it reached the disk.
    bool setString(const QString &key, const QString &value);
    bool setBool(const QString &key, bool value);
    bool setInt(const QString &key, int value);
    bool remove(const QString &key);

private:
    Preferences();
    Q_DISABLE_COPY_MOVE(Preferences)
    bool set(const QString &key, const QJsonValue &value);
    bool save();

    QString m_path;
    QJsonObject m_values;
};
