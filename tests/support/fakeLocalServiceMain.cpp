// kelm_fake_local_service: the fake local service as a program of its own, for tests and the
// sandbox to use as the service program that the client restarts. Takes the argument " start "
// like the real service and ignores it.
//
// Environment: KELM_LOCAL_SERVICE_PORT (else localServicePort of the settings file named by
// KELM_SETTINGS, else the default) is where it listens. Received receipts are written to
// KELM_FAKE_LOCAL_SERVICE_RECEIPTS, else to "receipts" beside the settings file.
// KELM_FAKE_LOCAL_SERVICE_OWNER: a process id; the service ends once that process has.
// Each card purchase is told on standard output as "purchase <sale id> <payment type> <amount>",
// so that the sandbox can record the payment as the bank's service would.

#include "fakeLocalService.h"

#include "core/config.h"

#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <signal.h>
#endif

using namespace Qt::StringLiterals;

namespace {

QString receiptFolder()
{
    if (qEnvironmentVariableIsSet("KELM_FAKE_LOCAL_SERVICE_RECEIPTS")) {
        return qEnvironmentVariable("KELM_FAKE_LOCAL_SERVICE_RECEIPTS");
    }
    const QString settings = qEnvironmentVariable("KELM_SETTINGS");
    return settings.isEmpty() ? QString() : QFileInfo(settings).absoluteDir().filePath(u"receipts"_s);
}

void endWithOwner(QCoreApplication &application)
{
#ifdef Q_OS_UNIX
    bool isNumber = false;
    const qint64 owner = qEnvironmentVariable("KELM_FAKE_LOCAL_SERVICE_OWNER").toLongLong(&isNumber);
    if (!isNumber || owner <= 0) {
        return;
    }
    auto *watch = new QTimer(&application);
    QObject::connect(watch, &QTimer::timeout, &application, [owner] {
        if (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH) {
            QCoreApplication::quit();
        }
    });
    watch->start(500);
#else
    Q_UNUSED(application);
#endif
}

}  // namespace

int main(int argc, char **argv)
{
    // Receipts are drawn offscreen: the service needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    const Config config = Config::load(qEnvironmentVariable("KELM_SETTINGS"));
    kelmtest::FakeLocalService service;
    service.setReceiptFolder(receiptFolder());
    if (!service.start(static_cast<quint16>(config.localServicePort))) {
        return 1;
    }
    endWithOwner(application);
    QObject::connect(&service, &kelmtest::FakeLocalService::requestReceived, [](const kelmtest::RecordedRequest &request) {
        const kelmtest::LocalServiceOperation operation = kelmtest::localServiceOperation(request);
        if (operation == kelmtest::LocalServiceOperation::purchaseGolomt
            || operation == kelmtest::LocalServiceOperation::purchaseKhaan) {
            QTextStream(stdout) << "purchase " << request.header("saleId") << ' ' << request.header("paymentType")
                                << ' ' << request.header("amount") << Qt::endl;
        }
    });
    QTextStream(stdout) << "ready: local service on 127.0.0.1:" << service.port() << Qt::endl;
    return application.exec();
}
