#pragma once
// The receipt printers this PC can reach, behind one process-wide component: the operating
// system's printer queues (listed as the USB kind, each connected) and network printers.
// Discovery publishes the whole current list at once and again every few seconds until it is
// stopped; a listed printer takes raw bytes as one spooler job.
//
//     connect(&ThermalPrinter::instance(), &ThermalPrinter::printersChanged, ...);
//     co_await ThermalPrinter::instance().startScan({PrinterConnection::usb});

#include "services/networkPrinter.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QTimer>

enum class PrinterConnection { usb, bluetooth, network };

struct PrinterEntry {
    QString name{};
    QString address{};
    PrinterConnection kind = PrinterConnection::usb;
    bool connected = false;
    int vendorId = 0;
    int productId = 0;
};

class ThermalPrinter : public QObject {
    Q_OBJECT
public:
    static ThermalPrinter &instance();

    // Completes once discovery runs; the first list follows shortly. Bluetooth is not
    // available on this platform: asking for it only says so in the log.
    QCoro::Task<> startScan(QList<PrinterConnection> kinds);
    void stopScan();
    bool scanning() const { return m_timer.isActive(); }

    // Queues need no connection: both succeed at once; other kinds are not connected.
    QCoro::Task<PrinterResult> connectPrinter(PrinterEntry printer);
    QCoro::Task<PrinterResult> disconnectPrinter(PrinterEntry printer);
    // One raw job to a listed queue: code 1 once the spooler has it all, 3 when it refuses,
    // 4 for no bytes.
    QCoro::Task<PrinterResult> printBytes(PrinterEntry printer, QByteArray bytes);

Q_SIGNALS:
    void printersChanged(const QList<PrinterEntry> &printers);

private:
    ThermalPrinter();
    void publishQueues();

    QTimer m_timer;
    bool m_listing = false;
};
