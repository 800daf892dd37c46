#pragma once
// The back office's version list. Besides the latest desktop version it carries settings the
// back office changes without a release: certificate pinning, the support phone and the cloud
// drive folder of product pictures. The check applies them and names the version to offer;
// what the user is shown is the caller's choice.

#include "core/myResult.h"
#include "core/parsed.h"
#include "core/update.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// Tells the screens that show them when the support phone or the drive folder change.
class AppVersionNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void supportPhoneChanged();
    void driveFolderIdChanged();
};

struct AppVersion {
    QString platform;  // "windows", "pinning", "phone", "drive"; compared lower-cased
    QString version;   // the desktop version, or the setting's value
    bool force = false;
    std::optional<QString> trackViewUrl;
    // "size" and "sha256", published for the archive of a desktop version (both or neither).
    // A mistyped one fails only this entry's archive, not the list: the update then refuses it.
    ArchiveCheck archive;

    static Parsed<AppVersion> fromJson(const QJsonObject &json);

    static QCoro::Task<MyResult> request();

    // The desktop entry.
    bool isCurrent() const;
    // True when `other` is a strictly later version than `current`. Versions are dotted whole
    // numbers, missing parts counting as 0; anything else is never later.
    static bool isUpdateVersion(const QString &current, const QString &other);
    // Later than this program's version.
    bool isUpdate() const;

    // Reads the list, applies its settings and completes with the desktop entry to offer, if
    // any. A failed request or a malformed list applies nothing and offers nothing.
    static QCoro::Task<std::optional<AppVersion>> checkForUpdate();
    // Applies the settings of a list already read; the desktop entry to offer, if any.
    static std::optional<AppVersion> applyVersions(const QList<AppVersion> &versions);

    // Set from the list; none until it has said otherwise.
    static std::optional<QString> supportPhone();
    static std::optional<QString> driveFolderId();
    static AppVersionNotifier *notifier();
};

Parsed<QList<AppVersion>> dataToAppVersions(const MyResult &result);
