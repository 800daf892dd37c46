// The sandbox's local service: the fake service program, started beside the sandbox, answers
// the client as the device's service and keeps every receipt in the device's folder; the card
// purchases of every copy of it reach the sandbox, also of a copy the program started again.

#include "core/config.h"
#include "localServicePeer.h"
#include "models/localServices.h"
#include "models/memberSale.h"
#include "support/loopbackConfig.h"
#include "support/peerTimeout.h"
#include "support/testPaths.h"
#include "support/testRegistry.h"
#include "support/unusedPort.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs the fake service program through a LocalServicePeer and talks to it with the program's own
// LocalService client. Each test has its own peer and temporary folder; the peer's settings give
// the port, which goes into the installed Config before a call. Config is shared by the whole
// process, so the plain loopback one is installed again after the calls. Receipts are checked as
// files on disk, purchases through the peer's callback.
class TestSandboxLocalService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void servesTheDeviceAndKeepsReceipts()
    {
        QTemporaryDir dir;
        // The receipts are looked for beside this file, in kiosk/receipts, so the two paths have
        // to change together.
        const QString settingsPath = dir.filePath(u"kiosk/settings.json"_s);
        sandbox::LocalServicePeer peer;
        QVERIFY(peer.start(settingsPath));
        const QJsonObject settings = peer.settings();
        QCOMPARE(settings.value(u"localServiceProgram"_s).toString(),
                 kelmtest::paths::fakeLocalService());

        Config config = kelmtest::loopbackConfig();
        config.localServicePort = settings.value(u"localServicePort"_s).toInt();
        Config::install(config);
        QCOMPARE(QCoro::waitFor(LocalService::getVersion()), u"2.4.1"_s);

        MemberSale sale;
        sale.no = 12;
        sale.tableNo = u"3"_s;
        const MyResult printed = QCoro::waitFor(LocalService::print(sale, u"Pos80"_s));
        // Put back before the result is checked: a failing QVERIFY returns at once and would leave
        // this service's port installed for later tests.
        Config::install(kelmtest::loopbackConfig());
        QVERIFY(printed.status);
        QFile receipt(dir.filePath(u"kiosk/receipts/1.json"_s));
        QVERIFY(receipt.open(QIODevice::ReadOnly));
        const QJsonObject payload = QJsonDocument::fromJson(receipt.readAll()).object();
        // The number is set as the integer 12 but must be text in the receipt: toString() gives an
        // empty string for a JSON number.
        QCOMPARE(payload.value(u"Number"_s).toString(), u"12"_s);
        QCOMPARE(payload.value(u"TableNumber"_s).toString(), u"3"_s);
    }

    // The program starts the service again with its own environment, which names only its
    // settings file: that copy's purchases reach the sandbox as the first copy's do.
    void purchasesOfEveryCopyReachTheSandbox()
    {
        QTemporaryDir dir;
        const QString settingsPath = dir.filePath(u"kiosk/settings.json"_s);
        sandbox::LocalServicePeer peer;
        QStringList purchases;
        // Registered before the start, so no purchase can come in unheard. Each becomes one line
        // of sale, payment type and amount; the double 2600 is written without decimals, as in
        // "s-first 24 2600".
        peer.onPurchase([&purchases](const QString &saleId, int paymentType, double amount) {
            purchases.append(u"%1 %2 %3"_s.arg(saleId).arg(paymentType).arg(amount));
        });
        QVERIFY(peer.start(settingsPath));
        const quint16 port = quint16(peer.settings().value(u"localServicePort"_s).toInt());

        // A port of its own lets this copy run at the same time as the peer's.
        const quint16 restartedPort = kelmtest::unusedPort();
        QProcess restarted;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The environment begins as a copy of this process's, so both variables are taken out in
        // case they are set here. The copy is then left with the settings path to find the sandbox
        // by.
        environment.remove(u"KELM_FAKE_LOCAL_SERVICE_PURCHASES"_s);
        environment.remove(u"KELM_FAKE_LOCAL_SERVICE_RECEIPTS"_s);
        environment.insert(u"KELM_SETTINGS"_s, settingsPath);
        environment.insert(u"KELM_LOCAL_SERVICE_PORT"_s, QString::number(restartedPort));
        environment.insert(u"KELM_FAKE_LOCAL_SERVICE_OWNER"_s, QString::number(QCoreApplication::applicationPid()));
        restarted.setProcessEnvironment(environment);
        restarted.start(kelmtest::paths::fakeLocalService(), {u" start "_s});
        // The first output is taken as the sign that the copy is up; a purchase sent earlier could
        // find nobody listening.
        QVERIFY(restarted.waitForReadyRead(kelmtest::peerTimeout));
        // Runs on each way out from here, a failed check included. Waiting after the kill lets the
        // process end before its QProcess and the temporary folder go.
        const auto end = qScopeGuard([&restarted] {
            restarted.kill();
            restarted.waitForFinished();
        });

        // Pays by card at the service on the given port and returns the status. It checks nothing
        // itself, because QVERIFY cannot be used in a function that returns a value; so the
        // loopback Config is back before the caller's check can fail.
        const auto purchase = [](quint16 servicePort, const QString &saleId) {
            Config config = kelmtest::loopbackConfig();
            config.localServicePort = servicePort;
            Config::install(config);
            CardPurchase card;
            card.terminalId = u"12345678"_s;
            card.devport = u"COM3"_s;
            card.amount = 2600;
            card.saleId = saleId;
            card.saleNo = 12;
            card.paymentType = 24;
            const MyResult paid = QCoro::waitFor(LocalService::pay(khaanPurchaseHeaders(card)));
            Config::install(kelmtest::loopbackConfig());
            return paid.status;
        };
        QVERIFY(purchase(port, u"s-first"_s));
        QVERIFY(purchase(restartedPort, u"s-again"_s));
        // The callback may run after the payment has been answered, so the list is polled. The
        // order counts too: the peer's own copy paid first.
        QTRY_COMPARE_WITH_TIMEOUT(purchases, (QStringList{u"s-first 24 2600"_s, u"s-again 24 2600"_s}),
                                  kelmtest::peerTimeout);
    }
};

KELM_TEST(TestSandboxLocalService)
#include "tst_sandboxLocalService.moc"
