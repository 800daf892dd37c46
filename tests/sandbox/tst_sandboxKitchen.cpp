// The demo kitchen: a newly paid order reaches the kitchen hub's list live, and the kitchen's
// status changes move it on in the sandbox.

#include "sandboxFixture.h"

#include "core/utils.h"
#include "providers/chefHub.h"
#include "providers/dataProvider.h"
#include "support/testRegistry.h"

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
        QTRY_COMPARE(hub.orders().size(), before + 1);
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
};

KELM_TEST(TestSandboxKitchen)
#include "tst_sandboxKitchen.moc"
