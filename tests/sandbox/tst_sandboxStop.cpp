// Stopped the way scripts/run stops it (SIGTERM) or by Ctrl+C, the sandbox program ends what it
// started: its private print server, the local service, and the print server's folder.

#include "support/peerTimeout.h"
#include "support/testPaths.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

struct ChildProcess {
    qint64 pid = 0;
    QStringList arguments;  // the program first
};

// The running processes whose parent is `parent`.
QList<ChildProcess> childrenOf(qint64 parent)
{
    QList<ChildProcess> children;
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile stat(u"/proc/%1/stat"_s.arg(entry));
        // Entries that are not numbers are no processes, and a process may end between the listing
        // and this read; both are passed over.
        if (!isPid || !stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold spaces, so read after its ")".
        const QByteArray line = stat.readAll();
        // The last ")" is the one that ends the name, even if the name holds one itself: "42 (a b)
        // S 7 ..." leaves "S 7 ...", so field 0 is the state and field 1 the parent.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2 || fields.at(1).toLongLong() != parent) {
            continue;
        }
        QFile cmdline(u"/proc/%1/cmdline"_s.arg(entry));
        ChildProcess child{pid, {}};
        // A child whose command line cannot be read is still listed, with no arguments.
        if (cmdline.open(QIODevice::ReadOnly)) {
            for (const QByteArray &argument : cmdline.readAll().split('\0')) {
                child.arguments.append(QString::fromLocal8Bit(argument));
            }
        }
        children.append(child);
    }
    return children;
}

// Running, and not a zombie waiting to be reaped.
bool running(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    // No stat file means the process is gone altogether.
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray line = stat.readAll();
    return !line.mid(line.lastIndexOf(')') + 2).startsWith('Z');
}

}  // namespace

// Runs the real sandbox program once for each signal, notes its children and the print server's
// folder while it is up, then signals it and checks that they are gone.
class TestSandboxStop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void endsWhatItStarted_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM, as scripts/run stops it") << SIGTERM;
        QTest::newRow("SIGINT, Ctrl+C") << SIGINT;
    }

    void endsWhatItStarted()
    {
        QFETCH(int, signal);
        if (QStandardPaths::findExecutable(u"cupsd"_s, {u"/usr/sbin"_s, u"/sbin"_s}).isEmpty()) {
            QSKIP("no CUPS scheduler on this machine");
        }
        // Declared before the process, so the folder is removed only after QProcess's destructor
        // has ended a program that a failed check left running.
        QTemporaryDir dir;
        QProcess sandbox;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"KELM_FAKE_LOCAL_SERVICE_OWNER"_s);
        // Settings, data and cache go under the temporary folder, away from those of the user
        // running the test.
        for (const QString &name : {u"XDG_CONFIG_HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_CACHE_HOME"_s}) {
            environment.insert(name, dir.filePath(name));
        }
        sandbox.setProcessEnvironment(environment);
        sandbox.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sandbox.start(kelmtest::paths::sandboxProgram(),
                      {u"--role"_s, u"kiosk"_s, u"--settings"_s, dir.filePath(u"settings.json"_s)});
        QByteArray output;
        // Each poll adds what has arrived, so a "ready" split over two reads is still found; it
        // counts only at the start of a line.
        QTRY_VERIFY_WITH_TIMEOUT((output += sandbox.readAllStandardOutput()).startsWith("ready")
                                     || output.contains("\nready"),
                                 60000);

        // Taken before the signal: once the sandbox exits, its children get another parent and
        // could no longer be found this way.
        const QList<ChildProcess> children = childrenOf(sandbox.processId());
        const auto find = [&children](const QString &program) {
            for (const ChildProcess &child : children) {
                if (!child.arguments.isEmpty() && child.arguments.first().endsWith(program)) {
                    return child;
                }
            }
            return ChildProcess{};
        };
        const ChildProcess scheduler = find(u"/cupsd"_s);
        const ChildProcess service = find(QFileInfo(kelmtest::paths::fakeLocalService()).fileName());
        QVERIFY2(scheduler.pid, output.constData());
        QVERIFY2(service.pid, output.constData());
        // With "cupsd -c /x/cupsd.conf" the index is 1 and the server's folder is /x; a missing
        // "-c" gives -1 and fails the check below.
        const qsizetype config = scheduler.arguments.indexOf(u"-c"_s);
        QVERIFY(config > 0 && config + 1 < scheduler.arguments.size());
        const QString serverFolder = QFileInfo(scheduler.arguments.at(config + 1)).absolutePath();
        QVERIFY(QDir(serverFolder).exists());

        QCOMPARE(::kill(pid_t(sandbox.processId()), signal), 0);
        QVERIFY(sandbox.waitForFinished(20000));
        // A program that merely died of the signal would report a crash exit here, so this shows
        // it handled the signal and left by itself.
        QCOMPARE(sandbox.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sandbox.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!running(scheduler.pid), kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!running(service.pid), kelmtest::peerTimeout);
        QVERIFY(!QDir(serverFolder).exists());
    }
};

KELM_TEST(TestSandboxStop)
#include "tst_sandboxStop.moc"
