// kelm_sandbox: the demo back office and hub server on 127.0.0.1 for one device role. Writes the
// program's settings file, prints one line starting with "ready" once it serves, and serves
// until it is stopped.
//
//   kelm_sandbox --role kiosk --settings build/sandbox/kiosk/settings.json
//
// Started with the program's own XDG folders, so that the owner role can leave the owner
// signed in in the store the program opens.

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

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace sandbox;

namespace {

struct Options {
    DemoRole role = DemoRole::kiosk;
    QString settingsPath;
    std::optional<int> expireTokenAfter;  // seconds
    std::optional<int> idleTickMs;
    int pairingFailures = 0;
};

std::optional<Options> parse(const QApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"The Kelm sandbox back office for one device role."_s);
    parser.addHelpOption();
    parser.addOption({u"role"_s, u"The device role: %1."_s.arg(roleNames().join(u", "_s)), u"role"_s, u"kiosk"_s});
    parser.addOption({u"settings"_s, u"Where to write the program's settings file."_s, u"file"_s});
    parser.addOption({u"expire-token-after"_s,
                      u"After this many seconds, answer the next signed-in request 401 once."_s, u"seconds"_s});
    parser.addOption({u"idle-tick-ms"_s,
                      u"The kiosk's idle ticks this many milliseconds apart instead of a second "
                      u"(its automatic answer after ten ticks)."_s,
                      u"ms"_s});
    parser.addOption({u"fail-pairing"_s,
                      u"Answer this many of the unpaired device's pairing-code requests 503."_s, u"count"_s});
    parser.process(application);
    const std::optional<DemoRole> role = roleFromName(parser.value(u"role"_s));
    if (!role || parser.value(u"settings"_s).isEmpty()) {
        qCritical().noquote() << "kelm_sandbox: give --role" << roleNames().join(u'|') << "and --settings <file>";
        return std::nullopt;
    }
    Options options{*role, parser.value(u"settings"_s), std::nullopt, std::nullopt, 0};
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
    Sandbox sandbox(options->role);
    if (!sandbox.start()) {
        return 1;
    }
    LocalServicePeer localService;
    if (!localService.start(options->settingsPath)) {
        return 1;
    }
    sandbox.addSettings(localService.settings());
    localService.onPurchase([&sandbox](const QString &saleId, int paymentType, double amount) {
        sandbox.recordCardPayment(saleId, paymentType, amount);
    });
    sandbox.world().pairingFailures = options->pairingFailures;
    if (options->idleTickMs) {
        sandbox.addSettings({{u"kioskIdleTickMs"_s, *options->idleTickMs},
                             {u"kioskIdleAnswerMs"_s, *options->idleTickMs * 10}});
    }
    ReceiptPrinterPeer receiptPrinter;
    if (!receiptPrinter.start(options->settingsPath)) {
        return 1;
    }
    QString error;
    if (!sandbox.writeSettings(options->settingsPath, &error)) {
        qCritical().noquote() << "kelm_sandbox:" << error;
        return 1;
    }
    // The seed writes the program's store as the program will read it: with the settings just
    // written (the key file beside the store), not whatever was read before they existed.
    Config::install(Config::load(options->settingsPath));
    if (options->role == DemoRole::owner && !QCoro::waitFor(seedOwnerSignIn(sandbox.world()))) {
        qCritical("kelm_sandbox: the owner could not be signed in in the program's store");
        return 1;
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
    QTextStream(stdout) << "ready: role " << roleName(options->role) << ", back office "
                        << sandbox.backOffice().baseUrl() << ", settings " << options->settingsPath
                        << Qt::endl;
    return quitRequested() ? 0 : application.exec();
}
