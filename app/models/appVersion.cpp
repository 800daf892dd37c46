/*
 * Fetches the back office's version list, reads it into entries and acts on them. checkForUpdate()
 * awaits the request, parses the reply and hands the entries to applyVersions(), which stores the
 * phone and drive settings, switches pinning and returns the desktop entry when it is later than
 * this program. The two stored settings last as long as the process, and a change to either is
 * announced through one shared notifier. Entries are told apart by their platform text, and the
 * first match in list order wins.
 */
#include "models/appVersion.h"

#include "core/connection.h"
#include "core/json.h"
#include "core/update.h"
#include "core/utils.h"
#include "main.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace {

// A later list without the matching entry leaves the stored value as it was.
std::optional<QString> supportPhoneValue;
std::optional<QString> driveFolderValue;

// Compares two runs of digits of any length by value.
int compareVersionDigits(QStringView a, QStringView b)
{
    // Leading zeros go first, down to one digit, so that the longer run is surely the larger
    // number: "010" becomes "10" and beats "9" by length, where comparing texts would put "9"
    // ahead. Nothing is converted to an integer, so long runs cannot overflow.
    while (a.size() > 1 && a.front() == u'0') {
        a = a.mid(1);
    }
    while (b.size() > 1 && b.front() == u'0') {
        b = b.mid(1);
    }
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b);
}

// Pass `platform` in lower case, since only the entry's side is lowered. The pointer aims into
// `versions` and is valid only as long as that list.
const AppVersion *firstEntryOfPlatform(const QList<AppVersion> &versions, const QString &platform)
{
    for (const AppVersion &entry : versions) {
        if (entry.platform.toLower() == platform) {
            return &entry;
        }
    }
    return nullptr;
}

// A key that only one entry's archive needs: absent or null gives none, and so does a value of
// another type, which sets `mistyped` instead of failing the whole list.
template <typename T>
std::optional<T> leniently(const QJsonObject &json, const char *key, bool &mistyped)
{
    const QJsonValue value = json.value(QLatin1StringView(key));
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    Parsed<T> read = json::read<T>(value);
    if (!read) {
        mistyped = true;
        return std::nullopt;
    }
    return std::move(read).value();
}

void setVersionListSetting(std::optional<QString> &setting, const QString &value,
                void (AppVersionNotifier::*changed)())
{
    // An unset value differs from every text, so the first one received is always stored and
    // announced.
    if (setting == value) {
        return;
    }
    // Stored before the signal, so that a slot reading the setting already gets the new value.
    setting = value;
    Q_EMIT(AppVersion::notifier()->*changed)();
}

}  // namespace

Parsed<AppVersion> AppVersion::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    AppVersion entry;
    entry.platform = r.required<QString>("platform");
    entry.version = r.required<QString>("version");
    entry.force = r.required<bool>("force");
    entry.trackViewUrl = r.nullable<QString>("trackViewUrl");
    entry.archive.size = leniently<qint64>(json, "size", entry.archive.mistyped);
    entry.archive.sha256 = leniently<QString>(json, "sha256", entry.archive.mistyped);
    return r.finish(std::move(entry));
}

QCoro::Task<MyResult> AppVersion::request()
{
    return Utils::request(utils::myUrl(u"version"_s));
}

bool AppVersion::isCurrent() const
{
    return platform.toLower() == u"windows"_s;
}

bool AppVersion::isUpdateVersion(const QString &current, const QString &other)
{
    // Only dotted whole numbers: the text later names a file and goes to an installer.
    if (!Update::isVersionText(current) || !Update::isVersionText(other)) {
        return false;
    }
    const QStringList ours = current.split(u'.');
    const QStringList theirs = other.split(u'.');
    const QString zero = u"0"_s;
    for (qsizetype i = 0; i < std::max(ours.size(), theirs.size()); ++i) {
        // `other` comes first, so a positive order means it is later. "1.2" against "1.2.1"
        // compares "0" with "1" in the third place and gives true; "1.2" against "1.2.0" ties
        // throughout and gives false.
        const int order = compareVersionDigits(i < theirs.size() ? theirs.at(i) : zero,
                                        i < ours.size() ? ours.at(i) : zero);
        if (order != 0) {
            return order > 0;
        }
    }
    return false;
}

bool AppVersion::isUpdate() const
{
    return isUpdateVersion(appVersionText(), version);
}

QCoro::Task<std::optional<AppVersion>> AppVersion::checkForUpdate()
{
    const MyResult result = co_await request();
    if (!result.status) {
        co_return std::nullopt;
    }
    const Parsed<QList<AppVersion>> versions = dataToAppVersions(result);
    if (!versions) {
        qWarning().noquote() << "Version list not read:" << versions.error().message();
        co_return std::nullopt;
    }
    co_return applyVersions(*versions);
}

std::optional<AppVersion> AppVersion::applyVersions(const QList<AppVersion> &versions)
{
    // Settings are applied before the desktop entry is looked at, so they take effect even when
    // there is no update to offer.
    if (const AppVersion *phone = firstEntryOfPlatform(versions, u"phone"_s)) {
        setVersionListSetting(supportPhoneValue, phone->version,
                              &AppVersionNotifier::supportPhoneChanged);
    }
    if (const AppVersion *drive = firstEntryOfPlatform(versions, u"drive"_s)) {
        setVersionListSetting(driveFolderValue, drive->version,
                              &AppVersionNotifier::driveFolderIdChanged);
    }
    // Only "false", in any letter case, passes false; any other text passes true.
    if (const AppVersion *pinning = firstEntryOfPlatform(versions, u"pinning"_s)) {
        // Drops the connection only when the value changes.
        Connection::switchPinning(pinning->version.toLower() != u"false"_s);
    }
    const AppVersion *desktop = firstEntryOfPlatform(versions, u"windows"_s);
    if (!desktop || !desktop->isUpdate()) {
        return std::nullopt;
    }
    // A copy, because `desktop` points into the caller's list.
    return *desktop;
}

std::optional<QString> AppVersion::supportPhone()
{
    return supportPhoneValue;
}

std::optional<QString> AppVersion::driveFolderId()
{
    return driveFolderValue;
}

AppVersionNotifier *AppVersion::notifier()
{
    // Made on the first call and owned by this function, so callers must not delete it.
    static AppVersionNotifier notifier;
    return &notifier;
}

Parsed<QList<AppVersion>> dataToAppVersions(const MyResult &result)
{
    return result.dataToList<AppVersion>();
}
