#pragma once
// Settings that point every host of the program at 127.0.0.1 port 1, where nothing listens:
// a test that forgets to aim a request at its own peer fails at once instead of reaching a
// public server. The test runner installs them before each test class.

#include "core/config.h"

#include <QProcessEnvironment>

namespace kelmtest {

Config loopbackConfig();

// For a Kelm started as a process: this environment with its settings, preferences and store
// under `home`, every server at 127.0.0.1 port 1 and no keyring of the user's.
QProcessEnvironment loopbackProcessEnvironment(const QString &home);

}  // namespace kelmtest
