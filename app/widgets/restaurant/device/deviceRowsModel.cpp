/*
 * Turns device records into finished display rows and serves them to the view role by role. A load
 * builds the rows with rowsOf and assigns them to the model; value then picks ready texts and
 * formats nothing. The names in roleNames and the cases in value have to cover the same roles.
 */
#include "widgets/restaurant/device/deviceRowsModel.h"

using namespace Qt::StringLiterals;

QList<DeviceRow> DeviceRowsModel::rowsOf(const QList<Device> &devices, const QString &currentCode)
{
    QList<DeviceRow> rows;
    rows.reserve(devices.size());
    for (const Device &device : devices) {
        // An unknown code (a device not registered yet) marks nothing.
        const bool current = !currentCode.isEmpty() && device.code == currentCode;
        // Trimming only tests for a blank: a user name of two spaces shows as "—", while " Bo "
        // keeps its spaces.
        rows.append({.id = device.id,
                     .title = current ? device.name + u" (Current)"_s : device.name,
                     .subTitle = device.userName.trimmed().isEmpty() ? u"—"_s : device.userName,
                     .branchName = device.branchName,
                     .platform = platformName(device.platform),
                     .current = current});
    }
    return rows;
}

QString DeviceRowsModel::platformName(DevicePlatform platform)
{
    // Without a default label the compiler can warn when a platform is added; a value outside the
    // list still ends at "Other".
    switch (platform) {
    case DevicePlatform::android:
        return u"Android"_s;
    case DevicePlatform::iOS:
        return u"IOS"_s;
    case DevicePlatform::macOS:
        return u"MacOS"_s;
    case DevicePlatform::windows:
        return u"Windows"_s;
    case DevicePlatform::web:
        return u"Web"_s;
    case DevicePlatform::other:
        break;
    }
    return u"Other"_s;
}

QHash<int, QByteArray> DeviceRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"},
            {SubTitleRole, "subTitle"},
            {BranchRole, "branchName"},
            {PlatformRole, "platform"},
            {CurrentRole, "current"}};
}

QVariant DeviceRowsModel::value(const DeviceRow &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return row.title;
    case SubTitleRole:
        return row.subTitle;
    case BranchRole:
        return row.branchName;
    case PlatformRole:
        return row.platform;
    case CurrentRole:
        return row.current;
    default:
        return {};
    }
}
