#pragma once
// The host program's run: arguments, the window, the first showing, the event loop and the
// exit code. `main` runs it with the application's entry point; tests run it with their own.

#include <QStringList>

#include <functional>

class QWidget;

// Builds the root view into the (hidden) window; throws when it cannot.
using RootFactory = std::function<void(QWidget *window, const QStringList &arguments)>;

// Creates the QApplication and runs the window until it closes: 0 after a close, 1 (one line on
// stderr, nothing shown) when the root view cannot be built.
int runHost(int argc, char **argv, const RootFactory &rootFactory);

// The same within an existing QApplication.
int runHostWindow(const QStringList &arguments, const RootFactory &rootFactory);
