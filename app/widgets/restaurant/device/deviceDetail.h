#pragma once
// How the devices list and the restaurant page open a device's settings: by its id, or by the
// value read from its pairing QR code or typed from its pairing code.

#include <QCoroTask>
#include <QString>
#include <QVariant>

struct DeviceDetailArgs {
    QString deviceId{};  // empty when opened by `qr`
    QString qr{};
    QString masterId{};
    QString branchId{};
    bool selectFirstBranch = false;
};

// Pushes the device's page; completes with what it closed with ("refresh" after a change).
QCoro::Task<QVariant> openDeviceDetail(DeviceDetailArgs args);
