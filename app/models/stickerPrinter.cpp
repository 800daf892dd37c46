/*
 * Prints one kitchen label: the sticker becomes a PDF, the PDF becomes ESC/POS bytes, and the
 * bytes go to the printer over a socket. printSticker runs the conversion first and connects after
 * it succeeds, so a layout failure never reaches the printer. Failures at either stage come back
 * as a MyResult error with a text.
 */
#include "models/stickerPrinter.h"

#include "core/config.h"
#include "core/escpos/escPosGenerator.h"
#include "core/escpos/pdfRaster.h"
#include "core/printerSocket.h"

#include <exception>
#include <memory>
#include <optional>

Q_LOGGING_CATEGORY(lcStickerPrinter, "kelm.printer.sticker", QtWarningMsg)

using namespace Qt::StringLiterals;

namespace {

Parsed<QByteArray> labelBytes(const StickerData &sticker)
{
    // An exception from layout or rasterising becomes the same ParseError that an ordinary failure
    // gives, so printSticker has one error path to handle.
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

// The parameters are taken by value because a coroutine may outlive its caller's variables while
// it is suspended.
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
        // The order matters: the feed and the empty lines move the printed image past the cutter
        // before the cut.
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
    const PrinterSocket socket = makePrinterSocket();
    PrinterSocketOutcome failure = co_await connectPrinterSocket(socket.get(), config.host, config.port, timeouts.connect);
    // An empty outcome means success. Bytes are written after a good connection alone, and the
    // write's outcome then takes the place of the connection's.
    if (!failure) {
        failure = co_await writePrinterBytes(socket.get(), bytes, timeouts.write);
    }
    if (failure) {
        // The log gets the socket's own detail while the socket still exists; the caller gets just
        // the short text for the error code.
        qCInfo(lcStickerPrinter).noquote() << "StickerPrinter socket error:"
                                           << printerFailureText(*socket, *failure);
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
    // Everything else, such as a host name that cannot be resolved, shares the general network
    // message.
    default:
        return u"Сүлжээний алдаа гарлаа."_s;
    }
}
