/*
 * Translates between device roles and their text names through one shared table, so both
 * directions and the list of names agree.
 */
#include "demoRole.h"

#include <array>
#include <utility>

namespace sandbox {

namespace {

// A new role needs a row here and a larger array size; without a row, roleName returns an empty
// string for it.
const std::array<std::pair<DemoRole, const char *>, 7> names = {{
    {DemoRole::kiosk, "kiosk"},
    {DemoRole::kioskPickup, "kiosk-pickup"},
    {DemoRole::chef, "chef"},
    {DemoRole::manager, "manager"},
    {DemoRole::waiter, "waiter"},
    {DemoRole::owner, "owner"},
    {DemoRole::unpaired, "unpaired"},
}};

}  // namespace

QString roleName(DemoRole role)
{
    for (const auto &[value, name] : names) {
        if (value == role) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

// The match is exact and case-sensitive; an unknown name gives no value.
std::optional<DemoRole> roleFromName(const QString &name)
{
    for (const auto &[value, text] : names) {
        if (name == QLatin1String(text)) {
            return value;
        }
    }
    return std::nullopt;
}

QStringList roleNames()
{
    QStringList list;
    for (const auto &[value, name] : names) {
        list.append(QString::fromLatin1(name));
    }
    return list;
}

}  // namespace sandbox
