/*
 * Runs the fake local service as a child process and reports the purchases it writes to a file.
 * start() prepares the folder, tries ports until the service says it is ready, and only then
 * starts the timer that polls the file. settings() hands out the port of the latest attempt, so it
 * is of use after start() has returned true.
 */
#include "localServicePeer.h"

#include "support/testPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QtDebug>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

// Port 0 lets the system choose. The probe closes on return, which frees the port for the service;
// 0 comes back if even the probe could not listen.
quint16 freeLocalServicePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

}  // namespace

LocalServicePeer::LocalServicePeer() = default;

// Waits after the kill so that the process has ended before its QProcess is destroyed.
LocalServicePeer::~LocalServicePeer()
{
    m_process.kill();
    m_process.waitForFinished(2000);
}

bool LocalServicePeer::start(const QString &settingsPath)
{
    // Purchases of an earlier run are not this run's.
    const QDir folder = QFileInfo(settingsPath).absoluteDir();
    folder.mkpath(u"."_s);
    m_purchases = folder.filePath(u"purchases"_s);
    QFile::remove(m_purchases);
    m_purchaseWatch.setInterval(250);
    QObject::connect(&m_purchaseWatch, &QTimer::timeout, [this] { readPurchases(); });
    // The free port is found before the service binds it, so another program may take it in
    // between: a service that could not listen is started again on another port.
    constexpr int attempts = 3;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (startOn(freeLocalServicePort(), settingsPath)) {
            return true;
        }
        // A QProcess cannot be started while it is still running, so a failed attempt is ended
        // before the next.
        m_process.kill();
        m_process.waitForFinished(2000);
    }
    qWarning().noquote() << "sandbox: the local service did not start:" << m_process.errorString();
    return false;
}

bool LocalServicePeer::startOn(quint16 port, const QString &settingsPath)
{
    m_port = port;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KELM_LOCAL_SERVICE_PORT"_s, QString::number(m_port));
    environment.insert(u"KELM_FAKE_LOCAL_SERVICE_RECEIPTS"_s,
                       QFileInfo(settingsPath).absoluteDir().filePath(u"receipts"_s));
    environment.insert(u"KELM_FAKE_LOCAL_SERVICE_PURCHASES"_s, m_purchases);
    // Run by hand, the sandbox is the owner; scripts/run names itself for every copy.
    if (!environment.contains(u"KELM_FAKE_LOCAL_SERVICE_OWNER"_s)) {
        environment.insert(u"KELM_FAKE_LOCAL_SERVICE_OWNER"_s,
                           QString::number(QCoreApplication::applicationPid()));
    }
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(kelmtest::paths::fakeLocalService());
    m_process.setArguments({u" start "_s});
    // Error output goes to the sandbox's own, which leaves only standard output to search for the
    // ready line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    // The ten seconds apply to each wait for output, not to the whole start. A process that exits
    // ends the loop as well.
    while (m_process.waitForReadyRead(10000)) {
        if (m_process.canReadLine() && m_process.readLine().startsWith("ready")) {
            m_purchaseWatch.start();
            return true;
        }
    }
    return false;
}

void LocalServicePeer::readPurchases()
{
    QFile file(m_purchases);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_purchasesRead)) {
        return;  // none yet
    }
    const QByteArray added = file.readAll();
    // Counted in bytes, and text is decoded only from whole lines, so a character split between
    // two polls does no harm.
    m_purchasesRead += added.size();
    m_partialLine += added;
    // A line still being written waits for its end.
    const qsizetype end = m_partialLine.lastIndexOf('\n');
    if (end < 0) {
        return;
    }
    // From "purchase a 2 4.5\npurch" the first line is reported as "a", 2 and 4.5, and "purch"
    // stays for the next poll.
    const QList<QByteArray> lines = m_partialLine.left(end).split('\n');
    m_partialLine.remove(0, end + 1);
    for (const QByteArray &line : lines) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 4 && words.first() == "purchase" && m_onPurchase) {
            m_onPurchase(QString::fromUtf8(words.at(1)), words.at(2).toInt(), words.at(3).toDouble());
        }
    }
}

QJsonObject LocalServicePeer::settings() const
{
    return {{u"localServicePort"_s, int(m_port)},
            {u"localServiceProgram"_s, kelmtest::paths::fakeLocalService()}};
}

}  // namespace sandbox
