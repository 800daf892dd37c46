// The demo kitchen: a newly paid order reaches the kitchen hub's list live and its labels reach
// the sandbox's label printer once, also after a restart; the kitchen's status changes move it
// on.

#include "sandboxFixture.h"

#include "core/utils.h"
#include "models/device.h"
#include "providers/chefHub.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::SandboxFixture;

class TestSandboxKitchen : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxFixture> fixture;
    std::unique_ptr<DataProvider> provider;

private Q_SLOTS:
    void initTestCase()
    {
        fixture = std::make_unique<SandboxFixture>(DemoRole::chef);
        QVERIFY(fixture->started());
        QVERIFY(fixture->sandbox().kitchenFeed());
        provider = std::make_unique<DataProvider>();
        DataProvider::setCurrent(provider.get());
        Member chef;
        chef.id = fixture->sandbox().world().staff.chef().member.value(u"id"_s).toString();
        provider->setMember(chef);
        Utils::setToken(u"demo-token"_s);
    }

    void cleanupTestCase()
    {
        Utils::setToken(QString());
        DataProvider::setCurrent(nullptr);
        provider.reset();
        fixture.reset();
    }

    void paidOrderArrivesLiveAndIsMadeReady()
    {
        ChefHub hub;
        QCoro::waitFor(hub.start());
        const MyResult first = QCoro::waitFor(hub.reqOrders(OrderStatus::paid));
        QVERIFY(first.status);
        const qsizetype before = hub.orders().size();

        fixture->sandbox().kitchenFeed()->payNextOrder();
        QTRY_COMPARE_WITH_TIMEOUT(hub.orders().size(), before + 1, kelmtest::peerTimeout);
        const ChefOrder order = hub.orders().last();
        QVERIFY(order.located().startsWith(u"ТТ: "_s));
        QVERIFY(!order.displayRoots().isEmpty());

        QVERIFY(QCoro::waitFor(order.requestMenuUpdateStatus()).status);
        QVERIFY(QCoro::waitFor(hub.reqOrders(OrderStatus::paid)).status);
        QCOMPARE(hub.orders().size(), before);
        QVERIFY(QCoro::waitFor(hub.reqOrders(OrderStatus::ready)).status);
        QVERIFY(std::any_of(hub.orders().cbegin(), hub.orders().cend(),
                            [&order](const ChefOrder &o) { return o.memberSaleId == order.memberSaleId; }));
    }

    void newOrderLabelsPrintOnceAcrossARestart()
    {
        // The kitchen PC's role, as the device hub hands it over.
        DeviceHub deviceHub;
        DeviceHub::setCurrent(&deviceHub);
        QCoro::waitFor(deviceHub.start());
        const MyResult roles = QCoro::waitFor(Device::requestMembers(u"demo-chef-pc"_s));
        fixture->sandbox().hub().sendToAll(u"deviceHub"_s, u"OnDeviceChanged"_s,
                                           QJsonArray{kelmtest::FakeHub::eventData(roles.data)});
        QTRY_COMPARE_WITH_TIMEOUT(deviceHub.branchMembers().size(), 1, kelmtest::peerTimeout);

        QTemporaryDir ledgerDir;
        const auto startKitchen = [&ledgerDir] {
            auto hub = std::make_unique<ChefHub>();
            auto *ledger = new PrintLedger(ledgerDir.filePath(u"shared"_s), ledgerDir.filePath(u"journal"_s), hub.get());
            ledger->setTimings({std::chrono::milliseconds(1), std::chrono::milliseconds(1), std::chrono::milliseconds(1)});
            hub->setPrintRun([ledger](QList<ChefOrder> orders, QString printer) {
                return ledger->checkAndPrintNewOrders(std::move(orders), std::move(printer));
            });
            QCoro::waitFor(hub->start());
            return hub;
        };
        const QDir labels(QDir(fixture->folder()).filePath(u"labels"_s));
        const auto savedLabels = [&labels] { return labels.entryList({u"*.png"_s}, QDir::Files).size(); };

        auto kitchen = startKitchen();
        const qsizetype before = savedLabels();
        fixture->sandbox().kitchenFeed()->payNextOrder();
        QTRY_VERIFY_WITH_TIMEOUT(!kitchen->orders().isEmpty() && !kitchen->isProcessing(), kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(savedLabels() > before, kelmtest::peerTimeout);
        kelmtest::settle();
        const qsizetype printedOnce = savedLabels();  // every paid order's labels, once

        kitchen = startKitchen();  // the program started again
        fixture->sandbox().kitchenFeed()->payNextOrder();
        QTRY_VERIFY_WITH_TIMEOUT(!kitchen->orders().isEmpty() && !kitchen->isProcessing(), kelmtest::peerTimeout);
        const ChefOrder newest = kitchen->orders().last();
        QTRY_COMPARE_WITH_TIMEOUT(savedLabels(), printedOnce + newest.items.size(), kelmtest::peerTimeout);  // only the new order's
        kitchen.reset();
        DeviceHub::setCurrent(nullptr);
    }
};

KELM_TEST(TestSandboxKitchen)
#include "tst_sandboxKitchen.moc"
