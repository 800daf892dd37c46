#pragma once
// Which device the sandbox plays for: each role binds the demo back office's answers (the
// device's branch members, which branch a kiosk serves, who is signed in) to one device.

#include <QString>
#include <QStringList>

#include <optional>

namespace sandbox {

enum class DemoRole { kiosk, kioskPickup, chef, manager, waiter, owner, unpaired };

// "kiosk", "kiosk-pickup", "chef", "manager", "waiter", "owner", "unpaired".
QString roleName(DemoRole role);
std::optional<DemoRole> roleFromName(const QString &name);
QStringList roleNames();

}  // namespace sandbox
