// Runs every registered test class of this executable. A first argument naming a class runs
// only that class; the remaining arguments go to QTest (e.g. a function name, -v2).

#include "providers/memberHooks.h"
#include "support/loopbackConfig.h"
#include "support/testKeyring.h"
#include "testRegistry.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include <map>
#include <memory>

namespace kelmtest {

namespace {
std::map<QString, TestFactory> &registry()
{
    static std::map<QString, TestFactory> tests;
    return tests;
}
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
    app.setOrganizationName(QStringLiteral("KelmTest"));

    kelmtest::refusePublicSettings();
    KeyStoreBackend::install(kelmtest::restingKeyring());
    // As the application does at start: the member store keeps the current holders in step.
    installMemberHooks();

    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && kelmtest::registry().count(args.at(1))) {
        only = args.takeAt(1);
    }

    int failures = 0;
    for (const auto &[name, factory] : kelmtest::registry()) {
        if (!only.isEmpty() && name != only) {
            continue;
        }
        // Whatever the previous class left installed, nothing here reaches a public host.
        Config::install(kelmtest::loopbackConfig());
        std::unique_ptr<QObject> test(factory());
        failures += QTest::qExec(test.get(), args);
    }
    return failures == 0 ? 0 : 1;
}
