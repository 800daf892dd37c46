/*
 * Lists the system's print queues and sends receipts to them, with the blocking spooler calls
 * moved to pool threads. While a scan runs, a timer starts a listing every three seconds, and each
 * finished one is emitted as a complete list on this object's thread. Printing needs no scan or
 * connect first: it takes the queue from the entry's address and turns a spooler error into a
 * result code.
 */
#include "services/thermalPrinter.h"

#include "services/printQueues.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(thermalLog, "kelm.printer")

constexpr auto queueListInterval = std::chrono::seconds(3);

QList<PrinterEntry> queueEntries(const QStringList &names)
{
    QList<PrinterEntry> entries;
    for (const QString &name : names) {
        // The queue name doubles as the address, which printBytes() hands to the spooler; the usb
        // kind is what its check accepts.
        entries.append({.name = name, .address = name, .kind = PrinterConnection::usb, .connected = true});
    }
    return entries;
}

}  // namespace

ThermalPrinter &ThermalPrinter::instance()
{
    // Owned by the application, so it ends before the event loop it runs on.
    static QPointer<ThermalPrinter> printer;
    // QPointer turns null once the application has deleted the printer, so a later call builds a
    // new one instead of using a dangling pointer.
    if (!printer) {
        printer = new ThermalPrinter;
        printer->setParent(QCoreApplication::instance());
    }
    return *printer;
}

ThermalPrinter::ThermalPrinter()
{
    m_timer.setInterval(queueListInterval);
    connect(&m_timer, &QTimer::timeout, this, &ThermalPrinter::publishQueues);
}

QCoro::Task<> ThermalPrinter::startScan(QList<PrinterConnection> kinds)
{
    if (kinds.contains(PrinterConnection::bluetooth)) {
        qCInfo(thermalLog) << "Bluetooth printers are not available on this platform";
    }
    if (kinds.contains(PrinterConnection::usb)) {
        m_timer.start();
        // The timer first fires after a full interval, so the first listing is started here.
        publishQueues();
    }
    co_return;
}

void ThermalPrinter::stopScan()
{
    // A listing already under way is not cancelled and can still emit printersChanged afterwards.
    m_timer.stop();
}

void ThermalPrinter::publishQueues()
{
    // A slow print server must not pile up listings.
    if (m_listing) {
        return;
    }
    m_listing = true;
    auto *watcher = new QFutureWatcher<QStringList>(this);
    // Connected before the future is set, so the end of a quick listing cannot be missed.
    connect(watcher, &QFutureWatcher<QStringList>::finished, this, [this, watcher] {
        m_listing = false;
        watcher->deleteLater();
        Q_EMIT printersChanged(queueEntries(watcher->result()));
    });
    watcher->setFuture(QtConcurrent::run(&printQueues::names));
}

QCoro::Task<PrinterResult> ThermalPrinter::connectPrinter(PrinterEntry printer)
{
    // No connection is opened, as the spooler deals with the device; the kind alone decides the
    // answer.
    co_return PrinterResult{printer.kind == PrinterConnection::usb ? PrinterResult::success
                                                                   : PrinterResult::notConnected};
}

QCoro::Task<PrinterResult> ThermalPrinter::disconnectPrinter(PrinterEntry printer)
{
    return connectPrinter(std::move(printer));
}

QCoro::Task<PrinterResult> ThermalPrinter::printBytes(PrinterEntry printer, QByteArray bytes)
{
    if (printer.kind != PrinterConnection::usb) {
        co_return PrinterResult{PrinterResult::notConnected};
    }
    if (bytes.isEmpty()) {
        co_return PrinterResult{PrinterResult::ticketEmpty};
    }
    const QString queue = printer.address;
    // The lambda holds its own copies of the queue name and bytes, since it runs on another thread
    // while this coroutine is suspended.
    QFuture<QString> job =
        QtConcurrent::run([queue, bytes] { return printQueues::printRaw(queue, bytes, u"Kelm receipt"_s); });
    const QString error = co_await job;
    if (!error.isEmpty()) {
        qCWarning(thermalLog) << "print to" << queue << "failed:" << error;
        co_return PrinterResult{PrinterResult::notConnected};
    }
    co_return PrinterResult{PrinterResult::success};
}
