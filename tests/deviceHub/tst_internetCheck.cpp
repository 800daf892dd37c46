// The real-internet check on loopback: the host looked up, the resolver connected to when the
// lookup fails, and how the device hub follows the operating system's connectivity reports.

#include "core/config.h"
#include "core/internetCheck.h"
#include "deviceHubTestBed.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"
#include "support/unusedPort.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using devicehubtest::TestBed;

namespace {

constexpr std::chrono::milliseconds checkInterval{30};

// Points the check at `host` and at the loopback resolver port.
void checkAgainst(const QString &host, quint16 resolverPort)
{
    Config config = Config::current();
    config.internetCheckHost = host;
    config.internetCheckResolver = u"127.0.0.1"_s;
    config.internetCheckResolverPort = resolverPort;
    Config::install(config);
}

}  // namespace

class TestInternetCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<TestBed> bed;
    std::unique_ptr<DeviceHub> hub;
    QTcpServer resolver;

private Q_SLOTS:
    void init()
    {
        bed = std::make_unique<TestBed>();
        hub = bed->makeHub();
        hub->setInternetCheckTimings(checkInterval, 2s);
        QVERIFY(resolver.listen(QHostAddress::LocalHost));
    }

    void cleanup()
    {
        resolver.close();
        hub.reset();
        bed.reset();
    }

    void reachesInternet_data()
    {
        QTest::addColumn<QString>("host");  // empty: a lookup that finds nothing
        QTest::addColumn<bool>("resolverListens");
        QTest::addColumn<bool>("reaches");
        QTest::newRow("the host resolves") << u"localhost"_s << false << true;
        QTest::newRow("an address needs no lookup") << u"127.0.0.1"_s << false << true;
        QTest::newRow("lookup fails, the resolver answers") << QString() << true << true;
        QTest::newRow("lookup fails, the resolver's port is closed") << QString() << false << false;
    }

    void reachesInternet()
    {
        QFETCH(QString, host);
        QFETCH(bool, resolverListens);
        checkAgainst(host, resolverListens ? resolver.serverPort() : kelmtest::unusedPort());
        QTEST(QCoro::waitFor(internetCheck::reachesInternet(2s)), "reaches");
        if (resolverListens) {
            // The connection is opened and closed at once.
            QTRY_VERIFY_WITH_TIMEOUT(resolver.hasPendingConnections(), kelmtest::peerTimeout);
        }
    }

    void noneMeansNoInternetAtOnce()
    {
        checkAgainst(u"localhost"_s, kelmtest::unusedPort());
        QVERIFY(!hub->hasInternet());
        QCoro::waitFor(hub->changeConnectionStatus(ConnectionKind::wifi));
        QVERIFY(hub->hasInternet());

        QSignalSpy changed(hub.get(), &DeviceHub::changed);
        // Completes without waiting for any check, and no tick brings the internet back.
        QCoro::waitFor(hub->changeConnectionStatus(ConnectionKind::none));
        QVERIFY(!hub->hasInternet());
        QCOMPARE(changed.size(), 1);
        // A check from now on would reach the resolver.
        QSignalSpy checks(&resolver, &QTcpServer::newConnection);
        checkAgainst(QString(), resolver.serverPort());
        kelmtest::letTimerTicksPass(checkInterval, 4);
        QCOMPARE(checks.size(), 0);
        QVERIFY(!hub->hasInternet());
        QCOMPARE(changed.size(), 1);
    }

    void ticksFollowTheResolver()
    {
        const quint16 closed = kelmtest::unusedPort();
        checkAgainst(QString(), closed);
        QSignalSpy changed(hub.get(), &DeviceHub::changed);
        // Every check that finds no host connects to the resolver.
        QSignalSpy checks(&resolver, &QTcpServer::newConnection);
        QCoro::waitFor(hub->changeConnectionStatus(ConnectionKind::ethernet));
        QVERIFY(!hub->hasInternet());
        QCOMPARE(changed.size(), 1);

        checkAgainst(QString(), resolver.serverPort());
        QTRY_VERIFY_WITH_TIMEOUT(hub->hasInternet(), kelmtest::peerTimeout);
        QCOMPARE(changed.size(), 2);
        // An unchanged answer tells nobody: two more checks found the resolver.
        const qsizetype seen = checks.size();
        QTRY_VERIFY_WITH_TIMEOUT(checks.size() >= seen + 2, kelmtest::peerTimeout);
        QCOMPARE(changed.size(), 2);

        checkAgainst(QString(), closed);
        QTRY_VERIFY_WITH_TIMEOUT(!hub->hasInternet(), kelmtest::peerTimeout);
        QCOMPARE(changed.size(), 3);

        hub->stopInternetCheckTimer();
        checkAgainst(QString(), resolver.serverPort());
        const qsizetype stoppedAt = checks.size();
        kelmtest::letTimerTicksPass(checkInterval, 4);
        QCOMPARE(checks.size(), stoppedAt);
        QVERIFY(!hub->hasInternet());
    }
};

KELM_TEST(TestInternetCheck)
#include "tst_internetCheck.moc"
