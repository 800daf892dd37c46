#include "runHost.h"

#include "arguments.h"
#include "hostWindow.h"
#include "localTime.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <memory>

#ifdef Q_OS_WIN
#include "win32/win32.h"

#include <objbase.h>
#endif

namespace {

std::vector<std::string> programArguments(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // argv is in the ANSI code page there; the command line itself is UTF-16.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return win32::commandLineArgumentsUtf8();
#else
    return copyArguments(argc, argv);
#endif
}

void reportUnbuiltRootView(const char *reason)
{
    std::fprintf(stderr, "Kelm: the main window cannot be opened: %s\n", reason);
}

// The window with the root view built, hidden, its first showing scheduled; null when the
// root view cannot be built.
std::unique_ptr<HostWindow> openHostWindow(const QStringList &arguments, const RootFactory &rootFactory)
{
    auto window = std::make_unique<HostWindow>();
    try {
        rootFactory(window.get(), arguments);
    } catch (const std::exception &error) {
        reportUnbuiltRootView(error.what());
        return nullptr;
    } catch (...) {
        reportUnbuiltRootView("unknown error");
        return nullptr;
    }
    window->showWhenReady();
    return window;
}

}  // namespace

int runHostWindow(const QStringList &arguments, const RootFactory &rootFactory)
{
    const std::unique_ptr<HostWindow> window = openHostWindow(arguments, rootFactory);
    return window ? QApplication::exec() : 1;
}

int runHost(int argc, char **argv, const RootFactory &rootFactory, const CommandRunner &command)
{
    // Taken before QApplication exists: it removes the options it knows from argv.
    const QStringList arguments = decodeArguments(programArguments(argc, argv));
    prepareLocalTime();
#ifdef Q_OS_WIN
    win32::prepareConsole();
#endif
    // A command needs no display: it runs before Qt looks for one.
    if (command) {
        if (const std::optional<int> exitCode = command(arguments)) {
            return *exitCode;
        }
    }
#ifdef Q_OS_WIN
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelm"));
    QApplication::setOrganizationName(QStringLiteral("Kelm"));
    std::unique_ptr<HostWindow> window = openHostWindow(arguments, rootFactory);
    if (!window) {
        // COM stays initialised: the process ends now anyway.
        return 1;
    }
    const int exitCode = QApplication::exec();
    window.reset();
#ifdef Q_OS_WIN
    CoUninitialize();
#endif
    return exitCode;
}
