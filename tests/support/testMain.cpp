// Runs every registered test class of this executable. A first argument naming a class runs
// only that class; the remaining arguments go to QTest (e.g. a function name, -v2).

#include "inventory/models/creatingRoutes.h"
#include "models/creating/creatingTables.h"
#include "providers/memberHooks.h"
#include "support/loopbackConfig.h"
#include "support/testKeyring.h"
#include "testRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <array>
#include <map>
#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace kelmtest {

namespace {
std::map<QString, TestFactory> &registry()
{
    static std::map<QString, TestFactory> tests;
    return tests;
}
#ifdef Q_OS_UNIX
// QtTest's crash handler hands a signal on to the handler it found installed. A later class's
// run would find the earlier run's handler and hand the signal to itself for ever, so a crash
// hung until the ctest time-out: each run finds the process's own handlers instead.
class FatalSignalActions {
public:
    FatalSignalActions()
    {
        // As Qt's sockets set it at their first write, before any class runs: a peer that hung
        // up ends a write, not the process.
        std::signal(SIGPIPE, SIG_IGN);
        for (std::size_t i = 0; i < caught.size(); ++i) {
            sigaction(caught[i], nullptr, &m_actions[i]);
        }
    }
    void restore() const
    {
        for (std::size_t i = 0; i < caught.size(); ++i) {
            sigaction(caught[i], &m_actions[i], nullptr);
        }
    }

private:
    static constexpr std::array caught{SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP,
                                       SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGPIPE, SIGTERM};
    std::array<struct sigaction, caught.size()> m_actions{};
};
#else
struct FatalSignalActions {
    void restore() const {}
};
#endif

}  // namespace

bool registerTest(const char *name, TestFactory factory)
{
    registry().emplace(QString::fromLatin1(name), std::move(factory));
    return true;
}

}  // namespace kelmtest

int main(int argc, char **argv)
{
    // Keep tests out of the user's real application folders.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kelm"));
    // Test executables run side by side: each keeps its own application folders (preferences,
    // caches), or one's saved preferences land in the middle of another's check.
    app.setOrganizationName(QStringLiteral("KelmTest-") + QFileInfo(app.applicationFilePath()).baseName());

    kelmtest::refusePublicSettings();
    KeyStoreBackend::install(kelmtest::restingKeyring());
    // As the application does at start: the member store keeps the current holders in step.
    installMemberHooks();
    // As the application does at start: creates are looked for before they go again.
    installCreatingRoutes();
    installInventoryCreatingRoutes();

    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && kelmtest::registry().count(args.at(1))) {
        only = args.takeAt(1);
    }

    const kelmtest::FatalSignalActions ownHandlers;
    int failures = 0;
    for (const auto &[name, factory] : kelmtest::registry()) {
        if (!only.isEmpty() && name != only) {
            continue;
        }
        // Whatever the previous class left installed, nothing here reaches a public host.
        Config::install(kelmtest::loopbackConfig());
        ownHandlers.restore();
        std::unique_ptr<QObject> test(factory());
        failures += QTest::qExec(test.get(), args);
    }
    return failures == 0 ? 0 : 1;
}
