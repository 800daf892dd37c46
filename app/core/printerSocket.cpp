/*
 * Turns QTcpSocket's signals into awaitable steps that end in an error or none. Each step shares
 * one pending outcome between the signal handlers and a time-out, then waits for it to be settled.
 * A socket is made first, then connected, then written to; the steps take a raw pointer, so the
 * caller must keep the socket alive until they end.
 */
#include "core/printerSocket.h"

#include "core/signalr/pending.h"

#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace {

using PendingPrinterOutcome = signalr::Pending<PrinterSocketOutcome>;

}  // namespace

void PrinterSocketCloser::operator()(QTcpSocket *socket) const
{
    // The handlers are dropped first, so that abort() cannot call back into them while the owner
    // is letting go of the socket.
    socket->disconnect();
    socket->abort();
    socket->deleteLater();
}

PrinterSocket makePrinterSocket()
{
    return PrinterSocket(new QTcpSocket);
}

QCoro::Task<PrinterSocketOutcome> connectPrinterSocket(QTcpSocket *socket, QString host, int port,
                                                       std::chrono::milliseconds timeout)
{
    if (port < 1 || port > 65535) {
        co_return PrinterSocketOutcome(QAbstractSocket::UnsupportedSocketOperationError);
    }
    const auto outcome = std::make_shared<PendingPrinterOutcome>();
    // Connected before connectToHost so that no signal is missed. The handlers share ownership of
    // the outcome, so a signal that comes after the step has ended still finds it alive.
    QObject::connect(socket, &QTcpSocket::connected, [outcome] { outcome->settle(std::nullopt); });
    QObject::connect(socket, &QTcpSocket::errorOccurred,
                     [outcome](QAbstractSocket::SocketError error) { outcome->settle(error); });
    signalr::settleAfter(outcome, timeout, PrinterSocketOutcome(QAbstractSocket::SocketTimeoutError));
    socket->connectToHost(host, quint16(port));
    co_return co_await *outcome;
}

QCoro::Task<PrinterSocketOutcome> writePrinterBytes(QTcpSocket *socket, QByteArray bytes,
                                                    std::chrono::milliseconds timeout)
{
    const auto outcome = std::make_shared<PendingPrinterOutcome>();
    QObject::connect(socket, &QTcpSocket::bytesWritten, [outcome, socket] {
        // A long write may be reported in several chunks, so only an empty buffer ends the step.
        if (socket->bytesToWrite() == 0) {
            outcome->settle(std::nullopt);
        }
    });
    QObject::connect(socket, &QTcpSocket::errorOccurred,
                     [outcome](QAbstractSocket::SocketError error) { outcome->settle(error); });
    signalr::settleAfter(outcome, timeout, PrinterSocketOutcome(QAbstractSocket::SocketTimeoutError));
    if (socket->write(bytes) != bytes.size()) {
        outcome->settle(socket->error());
    }
    socket->flush();
    // An empty byte array brings no bytesWritten signal, so without this check it would wait out
    // the whole time-out.
    if (socket->bytesToWrite() == 0) {
        outcome->settle(std::nullopt);
    }
    co_return co_await *outcome;
}

QString printerFailureText(const QTcpSocket &socket, QAbstractSocket::SocketError error)
{
    // The two named errors can be set by the steps above rather than by the socket, whose
    // errorString() would then not describe them.
    switch (error) {
    case QAbstractSocket::SocketTimeoutError:
        return u"Connection timed out"_s;
    case QAbstractSocket::UnsupportedSocketOperationError:
        return u"no such port"_s;
    default:
        return socket.errorString();
    }
}
