#pragma once
// Raw TCP to a network printer (port 9100 and the like): connecting and writing, each step
// within its own time-out and ending in a socket error or none. Nothing here throws.

#include <QAbstractSocket>
#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QTcpSocket;

// No value: the step succeeded. Our own time-outs read as SocketTimeoutError.
using PrinterSocketOutcome = std::optional<QAbstractSocket::SocketError>;

// The socket is aborted (no lingering close) and deleted from the event loop, since it may be
// dropped while one of its own signals is being delivered.
struct PrinterSocketCloser {
    void operator()(QTcpSocket *socket) const;
};
using PrinterSocket = std::unique_ptr<QTcpSocket, PrinterSocketCloser>;

PrinterSocket makePrinterSocket();
// A port outside 1–65535 fails at once, as an unsupported operation.
QCoro::Task<PrinterSocketOutcome> connectPrinterSocket(QTcpSocket *socket, QString host, int port,
                                                       std::chrono::milliseconds timeout);
// Done once every byte has left the socket's buffer.
QCoro::Task<PrinterSocketOutcome> writePrinterBytes(QTcpSocket *socket, QByteArray bytes,
                                                    std::chrono::milliseconds timeout);
// For the log: what went wrong with the socket's step.
QString printerFailureText(const QTcpSocket &socket, QAbstractSocket::SocketError error);
