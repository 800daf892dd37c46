#pragma once
// What an installation shows while no role is bound to it: the QR code of its device code and
// the pairing code the back office keeps for it, for the owner's phone to read or type. Once the
// device hub brings a role for the app mode in force, a new root shell takes over.

#include "components/screen.h"
#include "models/device.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

struct Config;
class DeviceHub;
class PinCodeFields;
class PullToRefresh;
class QLineEdit;
class QrCodeView;

class QrScreen : public QWidget {
    Q_OBJECT
public:
    // `deviceHub` starts first and brings the roles that end the pairing.
    explicit QrScreen(DeviceHub &deviceHub, QWidget *parent = nullptr);

    PinCodeFields *codeFields() const { return m_codeFields; }
    QrCodeView *qrView() const { return m_qr; }
    PullToRefresh *pull() const { return m_pull; }

    // Describes this machine and asks the back office for its pairing code: the pull's work,
    // started through the pull once after the first frame (so a failed request is repeated by
    // pulling).
    QCoro::Task<void> refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> start();
    QWidget *makeColumn();
    QWidget *makeBadge(const QString &image, const QString &name, QString Config::*url);
    // The QR code of the device described last, and the pairing code in the cells.
    void showDevice(const QString &pairingCode);
    void leaveWhenPaired();

    QPointer<DeviceHub> m_deviceHub;
    screen::RequestSlot m_requests{this};
    Device m_device;  // this machine, as the last refresh described it
    QLineEdit *m_codeInput;
    PinCodeFields *m_codeFields = nullptr;
    QrCodeView *m_qr = nullptr;
    PullToRefresh *m_pull = nullptr;
    bool m_started = false;
    bool m_navigated = false;
};
