#pragma once
// A private CUPS print server on 127.0.0.1, for tests and the sandbox: its own folders, raw
// queues given at start, and a backend that appends each job's bytes to one file per queue, or
// sends them to a network printer on a loopback port (a FakeLabelPrinter) when one is given.
// Point the program at it with CUPS_SERVER=address().
//
//     LocalPrintServer server;
//     QVERIFY(server.start({"Kitchen_POS", "Bar"}));
//     qputenv("CUPS_SERVER", server.address().toUtf8());
//     QTRY_VERIFY_WITH_TIMEOUT(!server.printed("Bar").isEmpty(), kelmtest::peerTimeout);

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include "support/peerTimeout.h"

namespace kelmtest {

class LocalPrintServer {
public:
    LocalPrintServer();
    ~LocalPrintServer();

    // False, with a warning, when the scheduler is missing or does not answer within 10 s.
    bool start(const QStringList &queues, quint16 printerPort = 0);
    QString address() const;
    // Every byte the queue's printer received so far.
    QByteArray printed(const QString &queue) const;

private:
    bool writeConfig(const QStringList &queues, quint16 printerPort);

    QTemporaryDir m_root;
    QProcess m_scheduler;
    quint16 m_port = 0;
};

}  // namespace kelmtest
