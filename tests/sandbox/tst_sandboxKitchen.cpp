// The demo kitchen: a newly paid order reaches the kitchen hub's list live, and the kitchen's
// status changes move it on; the program itself, killed mid-order and started again, prints
// every paid line once.

#include "kitchenDevice.h"
#include "sandboxFixture.h"

#include "core/utils.h"
#include "providers/chefHub.h"
#include "providers/dataProvider.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::KitchenDevice;
using sandboxtest::SandboxFixture;

namespace {

constexpr int paidStatus = 5;

}  // namespace

class TestSandboxKitchen : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxFixture> fixture;
    std::unique_ptr<DataProvider> provider;

    // The labels the sandbox's printer has saved.
    qsizetype savedLabels() const
    {
        return QDir(fixture->folder() + u"/labels"_s).entryList({u"label-*.png"_s}, QDir::Files).size();
    }

    // Lines of the paid orders: one label each.
    qsizetype paidLines() const
    {
        qsizetype lines = 0;
        for (const QJsonValue sale : fixture->sandbox().world().sales) {
            for (const QJsonValue line : sale[u"items"_s].toArray()) {
                lines += line[u"orderStatus"_s].toInt() == paidStatus ? 1 : 0;
            }
        }
        return lines;
    }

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

    // The kitchen PC as a person runs it: the program, started three times against the same
    // back office. Killed between two labels of an order, it prints the rest of that order when
    // started again, with no new order paid; each later start joins the kitchen hub as the
    // kitchen member, so a newly paid order is pushed to it and prints. Every paid line prints
    // once in all.
    void restartedKitchenPrintsEveryLineOnce()
    {
        fixture->sandbox().kitchenFeed()->stopPaying();
        KitchenDevice device(fixture->settingsPath());
        const QString chefId = fixture->sandbox().world().staff.chef().member.value(u"id"_s).toString();
        kelmtest::FakeHub &hub = fixture->sandbox().hub();

        // Joined as the kitchen member: the only member of its group, and not a connection of
        // an earlier start.
        QStringList earlier;
        const auto joined = [&] {
            const QStringList members = hub.groupMembers(u"chefHub"_s, chefId);
            return members.size() == 1 && !earlier.contains(members.first());
        };
        QVERIFY(device.start());
        QTRY_VERIFY_WITH_TIMEOUT(joined(), 30000);
        earlier = hub.groupMembers(u"chefHub"_s, chefId);
        // The first order of the day's first run: stopped once its first label is out.
        QTRY_VERIFY_WITH_TIMEOUT(device.betweenTwoLabels(), 30000);
        device.kill();
        const qsizetype cutOff = savedLabels();
        QVERIFY(cutOff < paidLines());

        for (int start = 2; start <= 3; ++start) {
            QVERIFY(device.start());
            QTRY_VERIFY_WITH_TIMEOUT(joined(), 30000);
            earlier += hub.groupMembers(u"chefHub"_s, chefId);
            if (start == 2) {  // no order paid since the kill
                QTRY_COMPARE_WITH_TIMEOUT(savedLabels(), paidLines(), 30000);
            }
            fixture->sandbox().kitchenFeed()->payNextOrder();
            QTRY_COMPARE_WITH_TIMEOUT(savedLabels(), paidLines(), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(device.idle(), 10000);
            device.stop();
        }
        QCOMPARE(savedLabels(), paidLines());
        QCOMPARE(device.labelsSentTwice(), QStringList());
    }

    // The sandbox started again beside the device (scripts/run does so with the program) is
    // the same back office: today's sales are still there, and a new order gets a new number.
    void todaysSalesOutliveTheSandbox()
    {
        fixture->sandbox().kitchenFeed()->payNextOrder();
        const QJsonArray sales = fixture->sandbox().world().sales;
        QTemporaryDir device;
        QVERIFY(QFile::copy(QDir(fixture->folder()).filePath(u"sandbox-sales.json"_s),
                            device.filePath(u"sandbox-sales.json"_s)));
        sandbox::Sandbox again(DemoRole::chef);
        QVERIFY(again.start());
        QString error;
        QVERIFY2(again.writeSettings(device.filePath(u"settings.json"_s), &error), qPrintable(error));
        QCOMPARE(again.world().sales.size(), sales.size());
        QCOMPARE(again.world().sales.last()[u"id"_s], sales.last()[u"id"_s]);
        // The pictures are the new server's.
        const QString picture = again.world().sales.last()[u"items"_s][0][u"imageUrl"_s].toString();
        QVERIFY2(picture.startsWith(again.backOffice().baseUrl()), qPrintable(picture));
        again.kitchenFeed()->payNextOrder();
        QCOMPARE(again.world().sales.last()[u"no"_s].toInt(), sales.last()[u"no"_s].toInt() + 1);
        QVERIFY(again.world().sales.last()[u"id"_s] != sales.last()[u"id"_s]);
    }
};

KELM_TEST(TestSandboxKitchen)
#include "tst_sandboxKitchen.moc"
