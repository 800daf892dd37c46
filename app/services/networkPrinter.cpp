/*
 * Drives one printer connection through coroutines that turn socket outcomes into result codes. A
 * socket is stored only once its connection is up, and printing needs it to be still connected. A
 * failed write drops it, so later prints answer notConnected until connect() succeeds again. A
 * flag held across the write turns away a second ticket meanwhile.
 */
#include "services/networkPrinter.h"

#include <QTcpSocket>

using namespace Qt::StringLiterals;

QString PrinterResult::message() const
{
    switch (code) {
    case success: return u"Success"_s;
    case timeout: return u"Error. Printer connection timeout"_s;
    case notConnected: return u"Error. Printer not connected"_s;
    case ticketEmpty: return u"Error. Ticket is empty"_s;
    case printInProgress: return u"Error. Another print in progress"_s;
    case scanInProgress: return u"Error. Printer scanning in progress"_s;
    default: return u"Unknown error"_s;
    }
}

NetworkPrinter::NetworkPrinter(QString host, int port, std::chrono::milliseconds connectTimeout)
    : m_host(std::move(host)), m_port(port), m_connectTimeout(connectTimeout)
{
}

QCoro::Task<PrinterResult> NetworkPrinter::connect()
{
    PrinterSocket socket = makePrinterSocket();
    QTcpSocket *raw = socket.get();
    // The old connection goes before the new attempt starts, so a failed attempt leaves no socket
    // behind.
    m_socket.reset();
    const PrinterSocketOutcome failure = co_await connectPrinterSocket(raw, m_host, m_port, m_connectTimeout);
    if (failure) {
        co_return PrinterResult{PrinterResult::timeout};
    }
    m_socket = std::move(socket);
    co_return PrinterResult{PrinterResult::success};
}

QCoro::Task<PrinterResult> NetworkPrinter::printTicket(QByteArray bytes, std::chrono::milliseconds writeTimeout)
{
    // The order of the checks decides the code: an empty ticket without a connection gives
    // notConnected (3), not ticketEmpty (4).
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState) {
        co_return PrinterResult{PrinterResult::notConnected};
    }
    if (bytes.isEmpty()) {
        co_return PrinterResult{PrinterResult::ticketEmpty};
    }
    if (m_printing) {
        co_return PrinterResult{PrinterResult::printInProgress};
    }
    // Set before the await, because other code can call in while this coroutine is suspended; such
    // a call gets code 5.
    m_printing = true;
    const PrinterSocketOutcome failure = co_await writePrinterBytes(m_socket.get(), bytes, writeTimeout);
    m_printing = false;
    if (failure) {
        m_socket.reset();
        co_return PrinterResult{PrinterResult::notConnected};
    }
    co_return PrinterResult{PrinterResult::success};
}

QCoro::Task<PrinterResult> NetworkPrinter::disconnect()
{
    if (!m_socket) {
        co_return PrinterResult{PrinterResult::notConnected};
    }
    // A graceful close: the printer sees the end of the job after the last byte.
    m_socket->disconnectFromHost();
    m_socket.reset();
    co_return PrinterResult{PrinterResult::success};
}
