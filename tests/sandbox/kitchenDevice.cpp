/*
 * Runs the program as a separate process inside a directory of its own and tells from its journal
 * files which labels it has sent. The constructor prepares the directory, and start() points the
 * process there through its environment. The queries reread the journal on each call, so they work
 * while the process runs and after it was killed. The files outlast kill() and stop(), so a later
 * start() carries on from the same state.
 */
#include "kitchenDevice.h"

#include "support/testPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace sandboxtest {

KitchenDevice::KitchenDevice(QString settingsPath) : m_settingsPath(std::move(settingsPath))
{
    QDir(dir.path()).mkpath(u"config"_s);
    QDir(dir.path()).mkpath(u"documents"_s);
    // Qt takes the documents folder from this file under XDG_CONFIG_HOME, so it has to exist
    // before start().
    QFile dirs(dir.filePath(u"config/user-dirs.dirs"_s));
    if (dirs.open(QIODevice::WriteOnly)) {
        dirs.write("XDG_DOCUMENTS_DIR=\"" + dir.filePath(u"documents"_s).toUtf8() + "\"\n");
    }
}

KitchenDevice::~KitchenDevice()
{
    kill();
}

bool KitchenDevice::start()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"KELM_SETTINGS"_s, m_settingsPath);
    environment.insert(u"XDG_CONFIG_HOME"_s, dir.filePath(u"config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, dir.filePath(u"data"_s));
    environment.insert(u"XDG_CACHE_HOME"_s, dir.filePath(u"cache"_s));
    // No keyring: the sandbox's settings keep the store's key in a file.
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + dir.filePath(u"no-bus"_s));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(dir.filePath(u"kelm.log"_s), QIODevice::Append);
    process.start(kelmtest::paths::program(), {});
    return process.waitForStarted();
}

void KitchenDevice::kill()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        // Waiting makes sure the process is gone before a restart or a read of what it left.
        process.waitForFinished();
    }
}

// Asks the program to end by itself and kills it only after ten seconds.
void KitchenDevice::stop()
{
    process.terminate();
    if (!process.waitForFinished(10000)) {
        kill();
    }
}

// True when the newest order has several labels and only its first is done: "order 7 3" with "done
// 7 1 ok" as the last line.
bool KitchenDevice::betweenTwoLabels() const
{
    const QStringList lines = journal();
    const auto order = std::find_if(lines.crbegin(), lines.crend(),
                                    [](const QString &line) { return line.startsWith(u"order "_s); });
    return order != lines.crend() && order->section(u' ', 2, 2).toInt() > 1
        && lines.last() == u"done %1 1 ok"_s.arg(order->section(u' ', 1, 1));
}

bool KitchenDevice::idle() const
{
    // An empty journal does not count as idle, since nothing has been printed yet.
    const QStringList lines = journal();
    return !lines.isEmpty() && lines.last().startsWith(u"done "_s);
}

QStringList KitchenDevice::labelsSentTwice() const
{
    QStringList sent;
    QStringList twice;
    for (const QString &line : journal()) {
        if (line.startsWith(u"send "_s)) {
            // Sale and label number together: "send 7 1" gives "7 1". A label sent three times is
            // listed twice.
            const QString label = line.section(u' ', 1, 2);
            (sent.contains(label) ? twice : sent).append(label);
        }
    }
    return twice;
}

qsizetype KitchenDevice::labelsSent(const QString &saleId) const
{
    // The journal names a sale as its id percent-encoded.
    const QString named = QString::fromLatin1(QUrl::toPercentEncoding(saleId));
    const QStringList lines = journal();
    return std::count_if(lines.cbegin(), lines.cend(), [&named](const QString &line) {
        return line.startsWith(u"send "_s) && line.section(u' ', 1, 1) == named;
    });
}

QStringList KitchenDevice::journal() const
{
    QDirIterator files(dir.filePath(u"data"_s), {u"journal_*.txt"_s}, QDir::Files, QDirIterator::Subdirectories);
    QStringList lines;
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly)) {
            lines += QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        }
    }
    return lines;
}

}  // namespace sandboxtest
