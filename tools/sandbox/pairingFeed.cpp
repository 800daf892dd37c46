/*
 * Waits for an unpaired device's Join on the device hub, then, one timer interval later, binds the
 * kiosk role to its code in the world and pushes the resulting member rows to the device's group.
 */
#include "pairingFeed.h"

#include "demoId.h"
#include "demoWorld.h"

#include "support/fakeHub.h"

#include <QDebug>
#include <QJsonArray>

using namespace Qt::StringLiterals;
using kelmtest::FakeHub;

namespace sandbox {

PairingFeed::PairingFeed(DemoWorld &world, FakeHub &hub, std::chrono::milliseconds delay, QObject *parent)
    : QObject(parent), m_world(world), m_hub(hub)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    connect(&m_timer, &QTimer::timeout, this, &PairingFeed::pair);
    connect(&hub, &FakeHub::invoked, this, &PairingFeed::onInvoked);
}

void PairingFeed::onInvoked(const kelmtest::HubInvocation &invocation)
{
    const QString code = invocation.arguments.at(0).toString();
    // One pairing runs at a time, since m_deviceCode holds a single code: a Join that arrives
    // while the timer runs is passed over, as is one from a device that already has a role.
    if (invocation.hub != u"deviceHub"_s || invocation.target != u"Join"_s || code.isEmpty()
        || m_world.roleOf(code) != DemoRole::unpaired || m_timer.isActive()) {
        return;
    }
    m_deviceCode = code;
    qInfo().noquote() << "sandbox: the device joined; the owner pairs it as a kiosk in"
                      << m_timer.interval() / 1000 << "s";
    m_timer.start();
}

void PairingFeed::pair()
{
    // The role is bound before the push, so a device that asks again on hearing it is already a
    // kiosk.
    m_world.setRole(m_deviceCode, DemoRole::kiosk);
    const QJsonArray members =
        m_world.staff.members(DemoRole::kiosk, demoId(u"device"_s, m_deviceCode), m_world.business);
    m_hub.sendToGroup(u"deviceHub"_s, m_deviceCode, u"OnDeviceChanged"_s,
                      QJsonArray{FakeHub::eventData(members)});
    qInfo().noquote() << "sandbox: the device is paired as a kiosk";
}

}  // namespace sandbox
