#include "core/serviceProcess.h"

#include "core/config.h"

#include <QCoreApplication>
#include <QCoroProcess>
#include <QCoroTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#ifndef Q_OS_WIN
#include <signal.h>
#include <sys/types.h>
#endif

namespace {

std::chrono::milliseconds serviceStartDelay{700};

QString serviceProgramName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Kelm.Local.Client.exe");
#else
    return QStringLiteral("Kelm.Local.Client");
#endif
}

#ifdef Q_OS_WIN

QCoro::Task<std::optional<QString>> killServiceByImageName(const QString &program)
{
    QProcess taskkill;
    taskkill.setStandardOutputFile(QProcess::nullDevice());
    taskkill.setStandardErrorFile(QProcess::nullDevice());
    const QStringList arguments{QStringLiteral("/F"), QStringLiteral("/IM"),
                                QFileInfo(program).fileName()};
    const bool started = co_await qCoro(taskkill).start(QStringLiteral("taskkill"), arguments);
    if (!started) {
        co_return QStringLiteral("taskkill: %1").arg(taskkill.errorString());
    }
    // Its exit code only says whether a copy was running.
    co_await qCoro(taskkill).waitForFinished();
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

QCoro::Task<std::optional<QString>> killServiceByExecutable(const QString &program)
{
    const QString canonical = QFileInfo(program).canonicalFilePath();
    if (canonical.isEmpty()) {
        co_return std::nullopt;  // no such program, so no copy of it runs
    }
    std::optional<QList<qint64>> ids = serviceProcessIds(canonical);
    if (!ids) {
        co_return QStringLiteral("The running processes cannot be read");
    }
    for (const qint64 id : *ids) {
        ::kill(static_cast<pid_t>(id), SIGKILL);
    }
    // Ended copies leave /proc (or lose their executable) shortly after the signal.
    for (int round = 0; round < 100 && ids && !ids->isEmpty(); ++round) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        ids = serviceProcessIds(canonical);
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
#ifdef Q_OS_WIN
    co_return co_await killServiceByImageName(program());
#else
    co_return co_await killServiceByExecutable(program());
#endif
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
    process.startDetached();
    co_await QCoro::sleepFor(serviceStartDelay);
}

std::chrono::milliseconds ServiceProcess::startDelay()
{
    return serviceStartDelay;
}

void ServiceProcess::setStartDelay(std::chrono::milliseconds delay)
{
    serviceStartDelay = delay;
}
