// The service program itself: the fake service built as a program stands in for it, copied to a
// folder of this test so that ending "every copy" cannot reach another test's service.

#include "core/config.h"
#include "core/serviceProcess.h"
#include "models/localServices.h"
#include "receiptSamples.h"
#include "support/loopbackConfig.h"
#include "support/peerTimeout.h"
#include "support/printedReceipt.h"
#include "support/testPaths.h"
#include "support/testRegistry.h"
#include "support/unusedPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

using namespace Qt::StringLiterals;

namespace {

bool acceptsConnections(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(200);
}

bool processRuns(qint64 pid)
{
    // A copy that has ended may linger as a zombie of its parent; it has no executable then.
    return QFileInfo(u"/proc/%1/exe"_s.arg(pid)).canonicalFilePath().size() > 0;
}

// The running processes of `program`.
int copiesOf(const QString &program)
{
    const QString canonical = QFileInfo(program).canonicalFilePath();
    int copies = 0;
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        copies += QFileInfo(u"/proc/"_s + entry + u"/exe"_s).canonicalFilePath() == canonical ? 1 : 0;
    }
    return copies;
}

// A copy of `program` started by someone else, listening on `port`.
qint64 startCopy(const QString &program, quint16 port)
{
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KELM_LOCAL_SERVICE_PORT"_s, QString::number(port));
    copy.setProcessEnvironment(environment);
    copy.setProgram(program);
    copy.setArguments({u" start "_s});
    copy.setStandardOutputFile(QProcess::nullDevice());
    qint64 pid = 0;
    return copy.startDetached(&pid) ? pid : 0;
}

}  // namespace

class TestServiceRestart : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    quint16 port = 0;

    QString program() const { return dir.filePath(u"service/Kelm.Local.Client"_s); }
    QString receipts() const { return dir.filePath(u"receipts"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDir(dir.path()).mkpath(u"service"_s));
        QVERIFY(QFile::copy(kelmtest::paths::fakeLocalService(), program()));
        port = kelmtest::unusedPort();
        QVERIFY(port != 0);
        // The copies inherit these: where to listen and keep receipts, and to end with this test.
        qputenv("KELM_LOCAL_SERVICE_PORT", QByteArray::number(port));
        qputenv("KELM_FAKE_LOCAL_SERVICE_RECEIPTS", receipts().toUtf8());
        qputenv("KELM_FAKE_LOCAL_SERVICE_OWNER", QByteArray::number(QCoreApplication::applicationPid()));
        Config config = kelmtest::loopbackConfig();
        config.localServicePort = port;
        config.localServiceProgram = program();
        Config::install(config);
        // Time for a loaded machine to bring the program up.
        ServiceProcess::setStartDelay(std::chrono::milliseconds(3000));
    }

    void cleanup() { QVERIFY(!QCoro::waitFor(ServiceProcess::kill())); }

    void cleanupTestCase()
    {
        ServiceProcess::setStartDelay(std::chrono::milliseconds(700));
        qunsetenv("KELM_LOCAL_SERVICE_PORT");
        qunsetenv("KELM_FAKE_LOCAL_SERVICE_RECEIPTS");
        qunsetenv("KELM_FAKE_LOCAL_SERVICE_OWNER");
        Config::install(kelmtest::loopbackConfig());
    }

    void relativeProgramIsTakenFromTheApplicationFolder()
    {
        Config config = Config::current();
        config.localServiceProgram = u"../service/x"_s;
        Config::install(config);
        const QString resolved = ServiceProcess::program();
        config.localServiceProgram = program();
        Config::install(config);
        QCOMPARE(resolved, QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/../service/x"_s));
    }

    void restartEndsTheRunningCopyAndStartsAnother()
    {
        QProcess first;
        first.setProgram(program());
        first.setArguments({u" start "_s});
        first.setStandardOutputFile(QProcess::nullDevice());
        qint64 firstPid = 0;
        QVERIFY(first.startDetached(&firstPid));
        QTRY_VERIFY_WITH_TIMEOUT(acceptsConnections(port), kelmtest::peerTimeout);

        const MyResult restarted = QCoro::waitFor(LocalService::restart());
        QVERIFY(restarted.status);
        QVERIFY(!processRuns(firstPid));
        // The new copy may still be starting on a busy machine: the start delay is only a guess.
        QTRY_VERIFY_WITH_TIMEOUT(acceptsConnections(port), kelmtest::peerTimeout);
        QCOMPARE(QCoro::waitFor(LocalService::getVersion()), u"2.4.1"_s);
    }

    // Another device or checkout on this PC runs its own copy of the program on another port: a
    // restart ends only this device's copy (the one on the configured port) and starts one new
    // copy, also when a second restart is asked while the first runs.
    void restartLeavesOtherCopiesAlone()
    {
        const quint16 otherPort = kelmtest::unusedPort();
        QVERIFY(otherPort != 0 && otherPort != port);
        const qint64 foreign = startCopy(program(), otherPort);
        const qint64 own = startCopy(program(), port);
        QVERIFY(foreign != 0 && own != 0);
        const auto endForeign = qScopeGuard([foreign] { ::kill(pid_t(foreign), SIGKILL); });
        QTRY_VERIFY_WITH_TIMEOUT(acceptsConnections(otherPort) && acceptsConnections(port), kelmtest::peerTimeout);

        int done = 0;
        const auto restartTwice = [&done]() -> QCoro::Task<void> {
            QCoro::Task<MyResult> first = LocalService::restart();
            QCoro::Task<MyResult> second = LocalService::restart();
            const MyResult firstResult = co_await std::move(first);
            const MyResult secondResult = co_await std::move(second);
            done = int(firstResult.status) + int(secondResult.status);
        };
        QCoro::waitFor(restartTwice());
        QCOMPARE(done, 2);

        QVERIFY(processRuns(foreign));
        QVERIFY(!processRuns(own));
        QTRY_VERIFY_WITH_TIMEOUT(acceptsConnections(port), kelmtest::peerTimeout);
        QCOMPARE(copiesOf(program()), 2);
        QVERIFY(ServiceProcess::startedProcess() && processRuns(*ServiceProcess::startedProcess()));
        QCOMPARE(QCoro::waitFor(LocalService::getVersion()), u"2.4.1"_s);
        QVERIFY(acceptsConnections(otherPort));
    }

    void printBringsAStoppedServiceUp()
    {
        QVERIFY(!acceptsConnections(port));
        const MyResult result =
            QCoro::waitFor(LocalService::print(receiptSamples::paidSale(), u"Pos80"_s));
        QVERIFY2(result.status, qPrintable(result.message.value_or(QString())));
        QFile receipt(QDir(receipts()).filePath(u"1.json"_s));
        QVERIFY(receipt.open(QIODevice::ReadOnly));
        QCOMPARE(receipt.readAll(), receiptSamples::paidSalePayload());
        // Drawn beside it as the printer would print it, from the payload read back whole.
        const Parsed<PrintData> read = kelmtest::readPrintPayload(receiptSamples::paidSalePayload(), "Pos80", "false");
        QVERIFY(read);
        QCOMPARE(read->toJson().valueOr({}), receiptSamples::paidSalePayload());
        QTRY_COMPARE_WITH_TIMEOUT(QImage(QDir(receipts()).filePath(u"1.png"_s)).width(), 630, kelmtest::peerTimeout);
    }
};

KELM_TEST(TestServiceRestart)
#include "tst_serviceRestart.moc"
