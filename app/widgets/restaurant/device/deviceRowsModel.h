#pragma once
// The rows of the owner's devices list, keyed by the device's id and already in the words the
// list shows, so a reload redraws only the rows whose texts moved.

#include "components/lists/keyedListModel.h"
#include "models/device.h"

#include <QList>
#include <QString>

struct DeviceRow {
    QString id;
    QString title;       // the name, with " (Current)" on this computer's row
    QString subTitle;    // the user's name, or "—"
    QString branchName;  // empty: no third line
    QString platform;
    bool current = false;  // this computer: the only row with a leading icon
    bool operator==(const DeviceRow &) const = default;
};

class DeviceRowsModel : public KeyedListModel<DeviceRow> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the title.
    enum Role { SubTitleRole = Qt::UserRole + 1, BranchRole, PlatformRole, CurrentRole };

    using KeyedListModel::KeyedListModel;

    // The rows of `devices` in their order; `currentCode` is this computer's device code.
    static QList<DeviceRow> rowsOf(const QList<Device> &devices, const QString &currentCode);
    static QString platformName(DevicePlatform platform);

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const DeviceRow &row) const override { return row.id; }
    QVariant value(const DeviceRow &row, int role) const override;
};
