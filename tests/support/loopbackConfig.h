#pragma once
// Settings that point every host of the program at 127.0.0.1 port 1, where nothing listens:
// a test that forgets to aim a request at its own peer fails at once instead of reaching a
// public server. The test runner installs them before each test class, and refuses to install
// any settings that name a host beyond this machine.

#include "core/config.h"

#include <QProcessEnvironment>

namespace kelmtest {

class FakeBackOffice;
class FakeHub;
class FakeLabelPrinter;
class FakeLocalService;

Config loopbackConfig();

// The peers a test runs; each one given is what its settings point at.
struct Peers {
    const FakeBackOffice *office = nullptr;  // API base and the trusted CA
    const FakeHub *hub = nullptr;            // hub base
    const FakeLocalService *localService = nullptr;
    const FakeLabelPrinter *printer = nullptr;
};

// loopbackConfig() aimed at started peers: the one way a test builds its settings.
//     Config::install(peerConfig({.office = &office, .hub = &hub}));
Config peerConfig(const Peers &peers);

// The settings' hosts that are neither loopback nor a name reserved for tests ("localhost",
// "*.test", "*.invalid", "*.example"), as "key host"; empty when there are none.
QStringList publicHosts(const Config &config);

// From now on, installing settings with such a host ends the process with their names.
void refusePublicSettings();

// For a Kelm started as a process: this environment with its settings, preferences and store
// under `home`, every server at 127.0.0.1 port 1 and no keyring of the user's.
QProcessEnvironment loopbackProcessEnvironment(const QString &home);

}  // namespace kelmtest
