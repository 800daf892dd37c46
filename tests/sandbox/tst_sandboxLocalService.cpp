// The sandbox's local service: the fake service program, started beside the sandbox, answers
// the client as the device's service and keeps every receipt in the device's folder.

#include "core/config.h"
#include "kelmTestPaths.h"
#include "localServicePeer.h"
#include "models/localServices.h"
#include "models/memberSale.h"
#include "support/loopbackConfig.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSandboxLocalService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void servesTheDeviceAndKeepsReceipts()
    {
        QTemporaryDir dir;
        const QString settingsPath = dir.filePath(u"kiosk/settings.json"_s);
        sandbox::LocalServicePeer peer;
        QVERIFY(peer.start(settingsPath));
        const QJsonObject settings = peer.settings();
        QCOMPARE(settings.value(u"localServiceProgram"_s).toString(),
                 QStringLiteral(KELM_FAKE_LOCAL_SERVICE));

        Config config = kelmtest::loopbackConfig();
        config.localServicePort = settings.value(u"localServicePort"_s).toInt();
        Config::install(config);
        QCOMPARE(QCoro::waitFor(LocalService::getVersion()), u"2.4.1"_s);

        MemberSale sale;
        sale.no = 12;
        sale.tableNo = u"3"_s;
        const MyResult printed = QCoro::waitFor(LocalService::print(sale, u"Pos80"_s));
        Config::install(kelmtest::loopbackConfig());
        QVERIFY(printed.status);
        QFile receipt(dir.filePath(u"kiosk/receipts/1.json"_s));
        QVERIFY(receipt.open(QIODevice::ReadOnly));
        const QJsonObject payload = QJsonDocument::fromJson(receipt.readAll()).object();
        QCOMPARE(payload.value(u"Number"_s).toString(), u"12"_s);
        QCOMPARE(payload.value(u"TableNumber"_s).toString(), u"3"_s);
    }
};

KELM_TEST(TestSandboxLocalService)
#include "tst_sandboxLocalService.moc"
