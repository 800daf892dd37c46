#pragma once
// A running sandbox for one role with the program's settings pointed at it (through the
// settings file it writes) and a private encrypted store, as the program would run beside it.

#include "core/config.h"
#include "core/enums.h"
#include "sandbox.h"

#include <QTemporaryDir>

#include <memory>

namespace sandboxtest {

class SandboxFixture {
public:
    // Starts the sandbox, writes its settings into a temporary folder and installs them.
    explicit SandboxFixture(sandbox::DemoRole role);
    ~SandboxFixture();

    bool started() const;
    sandbox::Sandbox &sandbox();
    QString settingsPath() const;
    QString folder() const;

private:
    QTemporaryDir dir;
    std::unique_ptr<sandbox::Sandbox> server;
    bool ok = false;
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
