#include "core/serviceProcess.h"

#include "core/config.h"
#include "core/oncePromise.h"

#include <QCoreApplication>
#include <QCoroProcess>
#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#ifndef Q_OS_WIN
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

std::chrono::milliseconds serviceStartDelay{700};
std::optional<qint64> startedPid;

QString serviceProgramName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Kelm.Local.Client.exe");
#else
    return QStringLiteral("Kelm.Local.Client");
#endif
}

#ifdef Q_OS_WIN

// Ids of the processes that listen on TCP `port`, as netstat lists them; none when it cannot run.
QCoro::Task<std::optional<QList<qint64>>> listeningProcesses(int port)
{
    QProcess netstat;
    const QStringList arguments{QStringLiteral("-ano")};
    const bool started = co_await qCoro(netstat).start(QStringLiteral("netstat"), arguments);
    if (!started) {
        co_return std::nullopt;
    }
    co_await qCoro(netstat).waitForFinished();
    QList<qint64> ids;
    const QString suffix = u':' + QString::number(port);
    for (const QByteArray &line : netstat.readAllStandardOutput().split('\n')) {
        // "TCP    127.0.0.1:8888    0.0.0.0:0    LISTENING    1234"
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 5 && fields.at(0).startsWith("TCP") && fields.at(3) == "LISTENING"
            && QString::fromLatin1(fields.at(1)).endsWith(suffix)) {
            ids.append(fields.at(4).toLongLong());
        }
    }
    co_return ids;
}

QCoro::Task<std::optional<QString>> killService(const QString &program, int port)
{
    std::optional<QList<qint64>> ids = co_await listeningProcesses(port);
    if (!ids) {
        co_return QStringLiteral("netstat cannot be run");
    }
    if (startedPid) {
        ids->append(*startedPid);
    }
    for (const qint64 id : std::as_const(*ids)) {
        // The image name filter keeps whatever else listens there (or took the id since) alive.
        QProcess taskkill;
        taskkill.setStandardOutputFile(QProcess::nullDevice());
        taskkill.setStandardErrorFile(QProcess::nullDevice());
        const QStringList arguments{QStringLiteral("/F"), QStringLiteral("/PID"), QString::number(id),
                                    QStringLiteral("/FI"),
                                    QStringLiteral("IMAGENAME eq ") + QFileInfo(program).fileName()};
        const bool started = co_await qCoro(taskkill).start(QStringLiteral("taskkill"), arguments);
        if (!started) {
            co_return QStringLiteral("taskkill: %1").arg(taskkill.errorString());
        }
        // Its exit code only says whether that copy was running.
        co_await qCoro(taskkill).waitForFinished();
    }
    co_return std::nullopt;
}

#else

// Ids of the running processes whose executable is `program` (canonical path); none when
// /proc cannot be read.
std::optional<QList<qint64>> serviceProcessIds(const QString &program)
{
    QDir proc(QStringLiteral("/proc"));
    if (!proc.exists()) {
        return std::nullopt;
    }
    QList<qint64> ids;
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const qint64 id = entry.toLongLong(&isNumber);
        if (!isNumber || id == QCoreApplication::applicationPid()) {
            continue;
        }
        // Unreadable for other users' processes and for ended ones: not ours to end.
        const QString executable =
            QFileInfo(proc.filePath(entry + QStringLiteral("/exe"))).canonicalFilePath();
        if (!executable.isEmpty() && executable == program) {
            ids.append(id);
        }
    }
    return ids;
}

// The inodes of the TCP sockets (IPv4 and IPv6) that listen on `port`.
QSet<QByteArray> listeningSockets(int port)
{
    QSet<QByteArray> inodes;
    for (const QString &table : {QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        file.readLine();  // the heading
        while (!file.atEnd()) {
            // "sl local_address rem_address st ... uid timeout inode ...", the port in hex
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            if (fields.size() < 10 || fields.at(3) != "0A") {
                continue;  // not listening
            }
            const QByteArray local = fields.at(1);
            bool isNumber = false;
            const int localPort = local.mid(local.lastIndexOf(':') + 1).toInt(&isNumber, 16);
            if (isNumber && localPort == port) {
                inodes.insert(fields.at(9));
            }
        }
    }
    return inodes;
}

// Whether process `id` holds one of these sockets open.
bool holdsSocket(qint64 id, const QSet<QByteArray> &inodes)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(id));
    const QStringList entries = fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        char target[64] = {};
        const QByteArray path = QFile::encodeName(fds.filePath(entry));
        const ssize_t length = ::readlink(path.constData(), target, sizeof(target) - 1);
        // "socket:[12345]"
        const QByteArray link(target, length > 0 ? length : 0);
        if (link.startsWith("socket:[") && link.endsWith(']') && inodes.contains(link.mid(8, link.size() - 9))) {
            return true;
        }
    }
    return false;
}

// How long a killed copy may take to go; longer means it is stuck.
constexpr std::chrono::seconds killWait{10};

// Ends process `id` and waits until it has ended (or finds it gone already), up to `limit`.
// Through its process descriptor: the signal reaches that process even if its id has been
// taken again since, and the descriptor reads once the process has terminated.
QCoro::Task<bool> endProcess(qint64 id, std::chrono::milliseconds limit)
{
    // Called by number: the C library's header for these is not usable from C++ everywhere.
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(id), 0));
    if (descriptor < 0) {
        co_return errno == ESRCH;
    }
    ::syscall(SYS_pidfd_send_signal, descriptor, SIGKILL, nullptr, 0);
    const OncePromise<bool> ended;
    QSocketNotifier notifier(descriptor, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [ended] { ended.fulfil(true); });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [ended] { ended.fulfil(false); });
    stuck.start(limit);
    const bool gone = co_await ended;
    ::close(descriptor);
    co_return gone;
}

// This device's copies among the program's processes.
std::optional<QList<qint64>> deviceServiceIds(const QString &program, int port)
{
    std::optional<QList<qint64>> ids = serviceProcessIds(program);
    if (!ids) {
        return std::nullopt;
    }
    const QSet<QByteArray> sockets = listeningSockets(port);
    QList<qint64> mine;
    for (const qint64 id : std::as_const(*ids)) {
        if (id == startedPid || holdsSocket(id, sockets)) {
            mine.append(id);
        }
    }
    return mine;
}

QCoro::Task<std::optional<QString>> killService(const QString &program, int port)
{
    const QString canonical = QFileInfo(program).canonicalFilePath();
    if (canonical.isEmpty()) {
        co_return std::nullopt;  // no such program, so no copy of it runs
    }
    const std::optional<QList<qint64>> ids = deviceServiceIds(canonical, port);
    if (!ids) {
        co_return QStringLiteral("The running processes cannot be read");
    }
    // A copy still ending holds the port, and the next one could not listen: each is waited for
    // until the kernel has torn it down, which on a busy machine takes a while.
    for (const qint64 id : std::as_const(*ids)) {
        const bool gone = co_await endProcess(id, killWait);
        if (!gone) {
            co_return QStringLiteral("The running service (process %1) did not end").arg(id);
        }
    }
    co_return std::nullopt;
}

#endif

}  // namespace

QString ServiceProcess::program()
{
    const QDir applicationFolder(QCoreApplication::applicationDirPath());
    const QString configured = Config::current().localServiceProgram;
    if (configured.isEmpty()) {
        return applicationFolder.filePath(QStringLiteral("service/") + serviceProgramName());
    }
    return QDir::cleanPath(applicationFolder.absoluteFilePath(configured));
}

QCoro::Task<std::optional<QString>> ServiceProcess::kill()
{
    co_return co_await killService(program(), Config::current().localServicePort);
}

QCoro::Task<void> ServiceProcess::start()
{
    QProcess process;
    process.setProgram(program());
    process.setArguments({QStringLiteral(" start ")});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // A program that cannot start is only noticed by the next version query.
    qint64 id = 0;
    if (process.startDetached(&id)) {
        startedPid = id;
    }
    co_await QCoro::sleepFor(serviceStartDelay);
}

std::optional<qint64> ServiceProcess::startedProcess()
{
    return startedPid;
}

std::chrono::milliseconds ServiceProcess::startDelay()
{
    return serviceStartDelay;
}

void ServiceProcess::setStartDelay(std::chrono::milliseconds delay)
{
    serviceStartDelay = delay;
}
