#pragma once
// The host program's run: arguments, the window, the first showing, the event loop and the
// exit code. `main` runs it with the application's entry point; tests run it with their own.

#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// Builds the root view into the (hidden) window; throws when it cannot.
using RootFactory = std::function<void(QWidget *window, const QStringList &arguments)>;

// A command the arguments may ask for instead of the window (it prints what it has to say):
// its exit code, or none when they ask for the window.
using CommandRunner = std::function<std::optional<int>(const QStringList &arguments)>;

// Runs the command the arguments ask for, if any, without a window or a QApplication.
// Otherwise creates the QApplication and runs the window until it closes: 0 after a close, 1
// (one line on stderr, nothing shown) when the root view cannot be built.
int runHost(int argc, char **argv, const RootFactory &rootFactory, const CommandRunner &command = {});

// The same within an existing QApplication.
int runHostWindow(const QStringList &arguments, const RootFactory &rootFactory);
