#pragma once
// The owner's devices of one business: each with its user, branch and platform, this computer
// marked, a filter by one branch, a device's settings on a tap and the pairing of a new one.

#include "components/screen.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class DataProvider;
class DeviceRowsModel;
class PageAppBar;
class PullToRefresh;
class ScreenState;

class Devices : public QWidget {
    Q_OBJECT
public:
    Devices(QString masterId, DataProvider &provider, QWidget *parent = nullptr);

    DeviceRowsModel *rows() const { return m_rows; }
    PullToRefresh *pull() const { return m_pull; }
    ScreenState *state() const { return m_state; }
    // The widget of the row with that id; null when it is not shown.
    QWidget *rowWidget(const QString &id) const;

private:
    // Every load through the pull lists all branches; only the filter asks for one.
    QCoro::Task<void> load(std::optional<QString> branchId);
    QCoro::Task<void> filter();
    QCoro::Task<void> openDevice(QString id);
    QCoro::Task<void> addDevice();
    // A page answered "refresh": all branches again, with the pull's spinner.
    void reloadAfter(const QVariant &answer);
    QWidget *makeRow(int row);

    QString m_masterId;
    DataProvider &m_provider;
    PageAppBar *m_bar = nullptr;
    PullToRefresh *m_pull = nullptr;
    ScreenState *m_state = nullptr;
    DeviceRowsModel *m_rows = nullptr;
    std::shared_ptr<const QList<QWidget *>> m_rowWidgets;
    screen::RequestSlot m_requests{this};
};

// Pushes the devices list of the business.
QCoro::Task<void> openDevices(QString masterId, DataProvider &provider);
// The restaurant page's add-device entry: the scan, then the read device's page with
// `branchId` (the business's only branch, else empty) chosen.
QCoro::Task<void> pairDevice(QString masterId, QString branchId, DataProvider &provider);
