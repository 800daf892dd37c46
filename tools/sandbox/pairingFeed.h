#pragma once
// The demo owner pairing an unpaired device: some time after the device joins its device-hub
// group, the back office binds a kiosk role to it and tells the device, as a real pairing does.

#include <QObject>
#include <QTimer>

#include <chrono>

namespace kelmtest {
class FakeHub;
struct HubInvocation;
}

namespace sandbox {

struct DemoWorld;

class PairingFeed : public QObject {
    Q_OBJECT
public:
    PairingFeed(DemoWorld &world, kelmtest::FakeHub &hub, std::chrono::milliseconds delay,
                QObject *parent = nullptr);

    // Binds the kiosk role to the device that joined and pushes its roles.
    void pair();

private:
    void onInvoked(const kelmtest::HubInvocation &invocation);

    DemoWorld &m_world;
    kelmtest::FakeHub &m_hub;
    QTimer m_timer;
    QString m_deviceCode;
};

}  // namespace sandbox
