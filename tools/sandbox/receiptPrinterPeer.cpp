#include "receiptPrinterPeer.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

bool ReceiptPrinterPeer::start(const QString &settingsPath, bool printServer)
{
    if (!m_printer.start()) {
        return false;
    }
    const QString folder = QFileInfo(settingsPath).absoluteDir().filePath(QStringLiteral("printed"));
    m_printer.setImageFolder(folder);
    QTextStream(stdout) << "receipt printer: 127.0.0.1 port " << m_printer.port() << ", slips in " << folder
                        << Qt::endl;
    // Without a print server the test screen's queue list stays empty: not a reason to stop.
    if (printServer && m_queues.start({QStringLiteral("Receipt_Printer")}, m_printer.port())) {
        QTextStream(stdout) << "print server: " << m_queues.address() << Qt::endl;
    }
    return true;
}
