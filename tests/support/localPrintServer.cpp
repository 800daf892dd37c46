/*
 * Runs a private cupsd on a loopback port with its configuration, spool and output under one
 * folder. Starting it picks a port, writes the configuration, launches the scheduler and waits
 * until it accepts connections. Jobs then go through the capture backend, either into one file per
 * queue, which printed reads, or to a printer port on loopback. Printing goes on in other
 * processes, so a caller has to wait for the output to appear.
 */
#include "localPrintServer.h"

#include "support/peerTimeout.h"
#include "support/unusedPort.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// The backend: "capture:<file>" appends the job to the file, "capture:tcp:<port>" sends it to
// that loopback port.
constexpr auto captureBackend = R"(#!/bin/bash
[ $# -eq 0 ] && { echo 'direct capture "Unknown" "Capture"'; exit 0; }
job=${6:-/dev/stdin}
out=${DEVICE_URI#capture:}
if [[ $out == tcp:* ]]; then
  exec 3<>"/dev/tcp/127.0.0.1/${out#tcp:}" && cat "$job" >&3
else
  cat "$job" >> "$out"
fi
)";

// A short write counts as a failure. Permissions are set last and explicitly, because the backend
// script has to be executable while the configuration files keep the default.
bool writePrintServerFile(const QString &path, const QByteArray &text,
                          QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner
                                                           | QFile::ReadGroup | QFile::ReadOther)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size()
           && file.setPermissions(permissions);
}

}  // namespace

LocalPrintServer::LocalPrintServer() = default;

LocalPrintServer::~LocalPrintServer()
{
    // Asks cupsd to stop and gives it 3 seconds, so that it has normally ended before the members
    // are destroyed.
    m_scheduler.terminate();
    m_scheduler.waitForFinished(3000);
}

QString LocalPrintServer::address() const
{
    return u"127.0.0.1:%1"_s.arg(m_port);
}

QByteArray LocalPrintServer::printed(const QString &queue) const
{
    // The backend appends, so several jobs of a queue come back joined. The result is empty when
    // nothing was printed yet or when jobs go to a printer port instead.
    QFile file(m_root.filePath(u"out/"_s + queue));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool LocalPrintServer::writeConfig(const QStringList &queues, quint16 printerPort)
{
    const QDir root(m_root.path());
    for (const QString &folder : {u"spool"_s, u"cache"_s, u"state"_s, u"log"_s, u"ppd"_s, u"out"_s,
                                  u"bin/backend"_s, u"bin/daemon"_s, u"bin/filter"_s}) {
        root.mkpath(folder);
    }
    // Run as root, the scheduler drops to "nobody" for its helpers and backends.
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                     | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                     | QFile::ExeOther;
    // The empty name stands for the root folder itself, which must be open too, or "nobody" could
    // not reach the folders below it.
    for (const QString &folder : {QString(), u"spool"_s, u"cache"_s, u"state"_s, u"log"_s, u"out"_s}) {
        QFile::setPermissions(root.filePath(folder), all);
    }
    const QString path = m_root.path();
    QByteArray printers;
    for (const QString &queue : queues) {
        // Port 0 means a file: queue "bar" gets "capture:<root>/out/bar", while port 9100 gives
        // "capture:tcp:9100" for every queue.
        const QString device = printerPort ? u"tcp:%1"_s.arg(printerPort) : path + u"/out/"_s + queue;
        printers += u"<Printer %1>\nDeviceURI capture:%2\nState Idle\nAccepting Yes\n</Printer>\n"_s
                        .arg(queue, device)
                        .toUtf8();
    }
    const QByteArray scheduler = u"Listen 127.0.0.1:%1\nLogLevel warn\nWebInterface No\nDefaultAuthType None\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"_s
                                     .arg(m_port)
                                     .toUtf8();
    const QByteArray files = u"ServerRoot %1\nServerBin %1/bin\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                             "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\nTempDir %1/spool\nUser nobody\nGroup nogroup\n"
                             "SystemGroup root\nSandboxing Relaxed\n"_s
                                 .arg(path)
                                 .toUtf8();
    const auto executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // ServerBin points into the own folder, and cupsd starts its helpers through the cups-exec
    // found there, hence the copy. The copy fails when the target already exists, so a folder can
    // be set up only once.
    return writePrintServerFile(root.filePath(u"printers.conf"_s), printers)
           && writePrintServerFile(root.filePath(u"cupsd.conf"_s), scheduler)
           && writePrintServerFile(root.filePath(u"cups-files.conf"_s), files)
           && writePrintServerFile(root.filePath(u"bin/backend/capture"_s), captureBackend, executable)
           && QFile::copy(u"/usr/lib/cups/daemon/cups-exec"_s, root.filePath(u"bin/daemon/cups-exec"_s));
}

bool LocalPrintServer::start(const QStringList &queues, quint16 printerPort)
{
    const QString cupsd = QStandardPaths::findExecutable(u"cupsd"_s, {u"/usr/sbin"_s, u"/sbin"_s});
    // Chosen before writeConfig, which puts it into the Listen line.
    m_port = unusedPort();
    if (cupsd.isEmpty() || !m_root.isValid() || !writeConfig(queues, printerPort)) {
        qWarning("LocalPrintServer: no cupsd, or its folders could not be made");
        return false;
    }
    m_scheduler.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
    // The scheduler ends with its owner, also when the owner is killed outright.
    m_scheduler.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    // With -f cupsd stays in the foreground, so the process held here is the scheduler itself and
    // the destructor's terminate reaches it.
    m_scheduler.start(cupsd, {u"-f"_s, u"-c"_s, m_root.filePath(u"cupsd.conf"_s), u"-s"_s,
                              m_root.filePath(u"cups-files.conf"_s)});
    // The process is launched well before it listens, so connecting is retried with a fresh
    // socket, up to 200 ms a try, until peerTimeout runs out.
    const bool answers = QTest::qWaitFor(
        [this] {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            return probe.waitForConnected(200);
        },
        kelmtest::peerTimeout);
    if (!answers) {
        qWarning("LocalPrintServer: the scheduler did not start");
    }
    return answers;
}

}  // namespace kelmtest
