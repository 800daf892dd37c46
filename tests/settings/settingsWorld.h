#pragma once
// The settings tests' world: the window with the root navigator, the device hub and the theme
// holder made current, the fake back office and local receipt service on loopback, and a
// member signed in (or not) in an app mode.
//
//     SettingsWorld world;
//     world.signIn(AppMode::kiosk);
//     Settings *page = world.open();

#include "core/enums.h"
#include "support/screenFixture.h"

#include <QJsonArray>
#include <QStringList>

class DeviceHub;
class Settings;
class ThemeChanger;

namespace settingsTest {

class SettingsWorld : public kelmtest::ScreenFixture {
public:
    SettingsWorld();
    ~SettingsWorld();

    // Signed in as "m-1" (named `name`, phone 99001122) with the token "token-1", in `mode`.
    void signIn(AppMode mode, bool hasMaster = false, const QString &name = QStringLiteral("Данзан"));
    // Signed out, in `mode`.
    void signOut(AppMode mode);
    // The device's roles as the back office lists them; read by the device hub at once.
    void setMembers(const QJsonArray &members);
    // The settings page as the top page, as the kiosk opens it (back button, branch "b-1") or
    // as the shell lists it.
    Settings *open(bool showBack = false);
    // The texts shown on the top route.
    QStringList topTexts() const;

    DeviceHub *deviceHub = nullptr;
    ThemeChanger *theme = nullptr;
};

}  // namespace settingsTest
