#pragma once
// A running sandbox for one role, or for a restaurant of several devices, with the program's
// settings pointed at it (through the settings file it writes for the first role's device) and a
// private encrypted store, as the program would run beside it.

#include "core/config.h"
#include "core/enums.h"
#include "sandbox.h"
#include "staff.h"
#include "support/screenFixture.h"

#include <QTemporaryDir>

#include <memory>

class PaymentHub;

namespace sandboxtest {

class SandboxFixture {
public:
    // Starts the sandbox, writes its settings into a temporary folder and installs them.
    explicit SandboxFixture(sandbox::DemoRole role);
    // One device per role; each role's settings in its own folder ("<role>/settings.json").
    explicit SandboxFixture(const QList<sandbox::DemoRole> &roles);
    ~SandboxFixture();

    bool started() const;
    sandbox::Sandbox &sandbox();
    // The first role's device's.
    QString settingsPath() const;
    QString folder() const;
    // A role's device's, in a restaurant of several.
    QString settingsPath(sandbox::DemoRole role) const;
    QString folder(sandbox::DemoRole role) const;
    // Installs a role's device's settings, as the program of that device reads them.
    bool installSettings(sandbox::DemoRole role);
    // The demo restaurant's dine-in branch.
    QString dineInId();
    // Signs the program in as the demo account, as its device's start does.
    void signInAs(const sandbox::Account &account);

private:
    QTemporaryDir dir;
    std::unique_ptr<sandbox::Sandbox> server;
    bool shared = false;
    bool ok = false;
};

// The program's window with the payment hub, as the cart and payment screens need it, talking to
// the sandbox that the test started.
class ProgramWindow : public kelmtest::ScreenFixture {
public:
    ProgramWindow();
    ~ProgramWindow();

    bool opened = false;
    PaymentHub *hub = nullptr;
};

// Sets the app mode (and order type) for as long as it lives.
class ModeScope {
public:
    explicit ModeScope(AppMode mode, OrderType orderType = OrderType::none);
    ~ModeScope();

private:
    AppMode mode;
    OrderType orderType;
};

}  // namespace sandboxtest
