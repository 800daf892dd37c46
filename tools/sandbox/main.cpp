// kelm_sandbox: the demo back office and hub server on 127.0.0.1 for the devices of one demo
// restaurant, one device per role. Writes each device's settings file, prints one line starting
// with "ready" once it serves, and serves until it is stopped.
//
//   kelm_sandbox --role kiosk --settings build/sandbox/kiosk/settings.json
//   kelm_sandbox --role kiosk --settings build/sandbox/kiosk/settings.json \
//                --role chef --settings build/sandbox/chef/settings.json
//
// Started with the owner's device's XDG folders (with the program's own when the owner's is the
// only device), so that the owner role can leave the owner signed in in the store the program
// opens.

#include "localServicePeer.h"
#include "ownerSeed.h"
#include "quitOnSignals.h"
#include "receiptPrinterPeer.h"
#include "sandbox.h"

#include "core/config.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoroTask>
#include <QTextStream>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace sandbox;

namespace {

struct Device {
    DemoRole role = DemoRole::kiosk;
    QString settingsPath;
};

struct Options {
    QList<Device> devices;
    std::optional<int> expireTokenAfter;  // seconds
    std::optional<int> idleTickMs;
    int pairingFailures = 0;
};

std::optional<Options> parse(const QApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"The Kelm sandbox back office for the devices of one demo restaurant."_s);
    parser.addHelpOption();
    parser.addOption({u"role"_s,
                      u"A device's role: %1. Once for each device, each role once, each followed by its "
                      u"--settings."_s.arg(roleNames().join(u", "_s)),
                      u"role"_s});
    parser.addOption({u"settings"_s, u"Where to write the device's settings file."_s, u"file"_s});
    parser.addOption({u"expire-token-after"_s,
                      u"After this many seconds, answer the next signed-in request 401 once."_s, u"seconds"_s});
    parser.addOption({u"idle-tick-ms"_s,
                      u"The kiosk's idle ticks this many milliseconds apart instead of a second "
                      u"(its automatic answer after ten ticks)."_s,
                      u"ms"_s});
    parser.addOption({u"fail-pairing"_s,
                      u"Answer this many of the unpaired device's pairing-code requests 503."_s, u"count"_s});
    parser.process(application);
    const QStringList roles = parser.values(u"role"_s);
    const QStringList settings = parser.values(u"settings"_s);
    Options options{{}, std::nullopt, std::nullopt, 0};
    for (qsizetype i = 0; i < roles.size() && roles.size() == settings.size(); ++i) {
        const std::optional<DemoRole> role = roleFromName(roles.at(i));
        const bool again = std::any_of(options.devices.cbegin(), options.devices.cend(),
                                       [&role](const Device &device) { return role && device.role == *role; });
        if (!role || again || settings.at(i).isEmpty()) {
            break;
        }
        options.devices.append({*role, settings.at(i)});
    }
    if (options.devices.isEmpty() || options.devices.size() != roles.size() || roles.size() != settings.size()) {
        qCritical().noquote() << "kelm_sandbox: give --role" << roleNames().join(u'|')
                              << "and --settings <file> for each device, each role once";
        return std::nullopt;
    }
    if (parser.isSet(u"expire-token-after"_s)) {
        bool isNumber = false;
        const int seconds = parser.value(u"expire-token-after"_s).toInt(&isNumber);
        if (!isNumber || seconds < 0) {
            qCritical("kelm_sandbox: --expire-token-after takes a number of seconds");
            return std::nullopt;
        }
        options.expireTokenAfter = seconds;
    }
    if (parser.isSet(u"idle-tick-ms"_s)) {
        bool isNumber = false;
        const int tick = parser.value(u"idle-tick-ms"_s).toInt(&isNumber);
        if (!isNumber || tick <= 0) {
            qCritical("kelm_sandbox: --idle-tick-ms takes a number of milliseconds above 0");
            return std::nullopt;
        }
        options.idleTickMs = tick;
    }
    if (parser.isSet(u"fail-pairing"_s)) {
        bool isNumber = false;
        options.pairingFailures = parser.value(u"fail-pairing"_s).toInt(&isNumber);
        if (!isNumber || options.pairingFailures < 0) {
            qCritical("kelm_sandbox: --fail-pairing takes a number of requests");
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char **argv)
{
    // The sandbox shows no window; it paints the menu's pictures offscreen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // The program's names, so that the program's store and preferences resolve to its folders.
    QApplication::setApplicationName(u"Kelm"_s);
    QApplication::setOrganizationName(u"Kelm"_s);
    quitOnSignals(&application);

    const std::optional<Options> options = parse(application);
    if (!options) {
        return 2;
    }
    QList<DemoRole> roles;
    for (const Device &device : options->devices) {
        roles.append(device.role);
    }
    Sandbox sandbox(roles);
    if (!sandbox.start()) {
        return 1;
    }
    // Each device has its own local service (its receipts, its card terminal) and receipt
    // printer; every purchase reaches the one bank. The PC's print queue is the first device's.
    std::vector<std::unique_ptr<LocalServicePeer>> localServices;
    std::vector<std::unique_ptr<ReceiptPrinterPeer>> receiptPrinters;
    for (const Device &device : options->devices) {
        auto localService = std::make_unique<LocalServicePeer>();
        if (!localService->start(device.settingsPath)) {
            return 1;
        }
        sandbox.addSettings(device.role, localService->settings());
        localService->onPurchase([&sandbox](const QString &saleId, int paymentType, double amount) {
            sandbox.recordCardPayment(saleId, paymentType, amount);
        });
        localServices.push_back(std::move(localService));
        auto receiptPrinter = std::make_unique<ReceiptPrinterPeer>();
        if (!receiptPrinter->start(device.settingsPath, receiptPrinters.empty())) {
            return 1;
        }
        receiptPrinters.push_back(std::move(receiptPrinter));
    }
    sandbox.world().pairingFailures = options->pairingFailures;
    if (options->idleTickMs) {
        sandbox.addSettings({{u"kioskIdleTickMs"_s, *options->idleTickMs},
                             {u"kioskIdleAnswerMs"_s, *options->idleTickMs * 10}});
    }
    QString error;
    for (const Device &device : options->devices) {
        if (!sandbox.writeSettings(device.role, device.settingsPath, &error)) {
            qCritical().noquote() << "kelm_sandbox:" << error;
            return 1;
        }
    }
    const auto owner = std::find_if(options->devices.cbegin(), options->devices.cend(),
                                    [](const Device &device) { return device.role == DemoRole::owner; });
    if (owner != options->devices.cend()) {
        // The seed writes the program's store as the program will read it: with the settings
        // just written (the key file beside the store), not whatever was read before they
        // existed.
        Config::install(Config::load(owner->settingsPath));
        if (!QCoro::waitFor(seedOwnerSignIn(sandbox.world()))) {
            qCritical("kelm_sandbox: the owner could not be signed in in the program's store");
            return 1;
        }
    }
    if (options->expireTokenAfter) {
        QTimer::singleShot(std::chrono::seconds(*options->expireTokenAfter), &sandbox, &Sandbox::expireTokenOnce);
    }
    // Each request the program sends, and whether it was signed; the query stays out (it can
    // carry a password).
    QObject::connect(&sandbox.backOffice(), &kelmtest::FakeBackOffice::requestReceived, &sandbox,
                     [&sandbox](const kelmtest::RecordedRequest &request) {
                         QTextStream(stdout) << "request: " << request.method << ' ' << request.path << " ("
                                             << sandbox.world().signIns.tokenNote(request) << ')' << Qt::endl;
                     });
    QStringList names;
    QStringList settingsPaths;
    for (const Device &device : options->devices) {
        names.append(roleName(device.role));
        settingsPaths.append(device.settingsPath);
    }
    QTextStream(stdout) << "ready: " << (names.size() == 1 ? "role " : "roles ") << names.join(u' ')
                        << ", back office " << sandbox.backOffice().baseUrl() << ", settings "
                        << settingsPaths.join(u' ') << Qt::endl;
    return quitRequested() ? 0 : application.exec();
}
