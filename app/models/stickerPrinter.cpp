#include "models/stickerPrinter.h"

#include "core/config.h"
#include "core/escpos/escPosGenerator.h"
#include "core/escpos/pdfRaster.h"
#include "core/signalr/pending.h"

#include <QTcpSocket>

#include <exception>
#include <memory>
#include <optional>

Q_LOGGING_CATEGORY(lcStickerPrinter, "kelm.printer.sticker", QtWarningMsg)

using namespace Qt::StringLiterals;

namespace {

// No value: the step succeeded.
using SocketOutcome = std::optional<QAbstractSocket::SocketError>;
using PendingSocketOutcome = signalr::Pending<SocketOutcome>;

// The label socket is aborted (no lingering close) and deleted from the event loop, since it
// may be dropped while one of its own signals is being delivered.
struct LabelSocketCloser {
    void operator()(QTcpSocket *socket) const
    {
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
};
using LabelSocket = std::unique_ptr<QTcpSocket, LabelSocketCloser>;

QCoro::Task<SocketOutcome> connectLabelSocket(QTcpSocket *socket, const StickerPrinterConfig &config,
                                              std::chrono::milliseconds timeout)
{
    const auto outcome = std::make_shared<PendingSocketOutcome>();
    QObject::connect(socket, &QTcpSocket::connected, [outcome] { outcome->settle(std::nullopt); });
    QObject::connect(socket, &QTcpSocket::errorOccurred,
                     [outcome](QAbstractSocket::SocketError error) { outcome->settle(error); });
    signalr::settleAfter(outcome, timeout, SocketOutcome(QAbstractSocket::SocketTimeoutError));
    socket->connectToHost(config.host, quint16(config.port));
    co_return co_await *outcome;
}

QCoro::Task<SocketOutcome> writeLabelBytes(QTcpSocket *socket, const QByteArray &bytes,
                                           std::chrono::milliseconds timeout)
{
    const auto outcome = std::make_shared<PendingSocketOutcome>();
    QObject::connect(socket, &QTcpSocket::bytesWritten, [outcome, socket] {
        if (socket->bytesToWrite() == 0) {
            outcome->settle(std::nullopt);
        }
    });
    QObject::connect(socket, &QTcpSocket::errorOccurred,
                     [outcome](QAbstractSocket::SocketError error) { outcome->settle(error); });
    signalr::settleAfter(outcome, timeout, SocketOutcome(QAbstractSocket::SocketTimeoutError));
    if (socket->write(bytes) != bytes.size()) {
        outcome->settle(socket->error());
    }
    socket->flush();
    if (socket->bytesToWrite() == 0) {
        outcome->settle(std::nullopt);
    }
    co_return co_await *outcome;
}

Parsed<QByteArray> labelBytes(const StickerData &sticker)
{
    try {
        const Parsed<QByteArray> pdf = StickerPrinterService::buildPdf(sticker);
        if (!pdf) {
            return pdf.error();
        }
        return StickerPrinterService::pdfToEscPos(*pdf);
    } catch (const std::exception &error) {
        return ParseError{QString(), QString::fromLocal8Bit(error.what())};
    }
}

}  // namespace

StickerPrinterConfig StickerPrinterConfig::forHost(const QString &host)
{
    StickerPrinterConfig config;
    config.host = host;
    config.port = Config::current().printerPort;
    return config;
}

QCoro::Task<MyResult> StickerPrinterService::printSticker(StickerData sticker, StickerPrinterConfig config,
                                                          StickerSendTimeouts timeouts)
{
    Parsed<QByteArray> bytes = labelBytes(sticker);
    if (!bytes) {
        const QString error = bytes.error().message();
        qCInfo(lcStickerPrinter).noquote() << "StickerPrinterService error:" << error;
        co_return MyResult::error(error);
    }
    co_return co_await send(std::move(bytes).value(), std::move(config), timeouts);
}

Parsed<QByteArray> StickerPrinterService::pdfToEscPos(const QByteArray &pdf)
{
    const Parsed<QList<QImage>> pages = escpos::renderPdfPages(pdf);
    if (!pages) {
        return pages.error();
    }
    // A new generator per document: its first page is centred.
    escpos::EscPosGenerator generator;
    QByteArray out;
    for (const QImage &page : *pages) {
        out += generator.imageCentered(page);
        out += escpos::EscPosGenerator::feed(4);
        out += escpos::EscPosGenerator::emptyLines(5);
        out += escpos::EscPosGenerator::cut();
    }
    return out;
}

QCoro::Task<MyResult> StickerPrinterService::send(QByteArray bytes, StickerPrinterConfig config,
                                                  StickerSendTimeouts timeouts)
{
    qCInfo(lcStickerPrinter).noquote() << u"StickerPrinter → %1:%2"_s.arg(config.host).arg(config.port);
    if (config.port < 1 || config.port > 65535) {
        qCInfo(lcStickerPrinter).noquote() << "StickerPrinter socket error: no such port" << config.port;
        co_return MyResult::error(friendlyError(QAbstractSocket::UnsupportedSocketOperationError));
    }
    const LabelSocket socket(new QTcpSocket);
    SocketOutcome failure = co_await connectLabelSocket(socket.get(), config, timeouts.connect);
    if (!failure) {
        failure = co_await writeLabelBytes(socket.get(), bytes, timeouts.write);
    }
    if (failure) {
        const QString reason = *failure == QAbstractSocket::SocketTimeoutError
            ? u"Connection timed out"_s
            : socket->errorString();
        qCInfo(lcStickerPrinter).noquote() << "StickerPrinter socket error:" << reason;
        co_return MyResult::error(friendlyError(*failure));
    }
    qCInfo(lcStickerPrinter).noquote() << u"StickerPrinter sent %1 bytes ✓"_s.arg(bytes.size());
    co_return MyResult::success();
}

QString StickerPrinterService::friendlyError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return u"Принтертэй холбогдож чадсангүй. IP хаягаа шалгана уу."_s;
    case QAbstractSocket::SocketTimeoutError:
        return u"Принтертэй холболтын хугацаа дууссан."_s;
    default:
        return u"Сүлжээний алдаа гарлаа."_s;
    }
}
