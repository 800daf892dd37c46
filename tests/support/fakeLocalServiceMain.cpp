// kelm_fake_local_service: the fake local service as a program of its own, for tests and the
// sandbox to use as the service program that the client restarts. Takes the argument " start "
// like the real service and ignores it.
//
// Environment: KELM_LOCAL_SERVICE_PORT (else localServicePort of the settings file named by
// KELM_SETTINGS, else the default) is where it listens. Received receipts are written to
// KELM_FAKE_LOCAL_SERVICE_RECEIPTS, else to "receipts" beside the settings file.
// KELM_FAKE_LOCAL_SERVICE_OWNER: a process id; the service ends once that process has.
// Each card purchase is told as a line "purchase <sale id> <payment type> <amount>" appended to
// the file KELM_FAKE_LOCAL_SERVICE_PURCHASES, else to "purchases" beside the settings file, so
// that the sandbox records the payment as the bank's service would, whichever copy took it (the
// one the sandbox started, or one the program started again with its own environment).

#include "fakeLocalService.h"

#include "core/config.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QtDebug>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <signal.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The path the environment names, else `name` beside the settings file; empty without either.
QString besideSettings(const char *variable, const QString &name)
{
    if (qEnvironmentVariableIsSet(variable)) {
        return qEnvironmentVariable(variable);
    }
    const QString settings = qEnvironmentVariable("KELM_SETTINGS");
    return settings.isEmpty() ? QString() : QFileInfo(settings).absoluteDir().filePath(name);
}

// One whole line per purchase, appended at once: copies of the service may share the file.
void tellPurchase(const QString &file, const kelmtest::RecordedRequest &request)
{
    const QByteArray line = "purchase " + request.header("saleId") + ' ' + request.header("paymentType") + ' '
        + request.header("amount") + '\n';
    QFile purchases(file);
    if (file.isEmpty() || !purchases.open(QIODevice::WriteOnly | QIODevice::Append)
        || purchases.write(line) != line.size()) {
        qWarning().noquote() << "fake local service: purchase not told:" << line.trimmed();
    }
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
    service.setReceiptFolder(besideSettings("KELM_FAKE_LOCAL_SERVICE_RECEIPTS", u"receipts"_s));
    const QString purchases = besideSettings("KELM_FAKE_LOCAL_SERVICE_PURCHASES", u"purchases"_s);
    if (!service.start(static_cast<quint16>(config.localServicePort))) {
        return 1;
    }
    endWithOwner(application);
    QObject::connect(&service, &kelmtest::FakeLocalService::requestReceived, [purchases](const kelmtest::RecordedRequest &request) {
        const kelmtest::LocalServiceOperation operation = kelmtest::localServiceOperation(request);
        if (operation == kelmtest::LocalServiceOperation::purchaseGolomt
            || operation == kelmtest::LocalServiceOperation::purchaseKhaan) {
            tellPurchase(purchases, request);
        }
    });
    QTextStream(stdout) << "ready: local service on 127.0.0.1:" << service.port() << Qt::endl;
    return application.exec();
}
