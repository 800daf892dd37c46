#pragma once
// Kitchen labels on the kitchen's network label printer: each label is laid out as a one-page
// PDF 80 mm wide, rasterised at 200 dpi, turned into ESC/POS bit-image bands and sent as raw
// bytes over its own TCP connection. Every operation ends in a result; none throws.

#include "core/myResult.h"
#include "core/parsed.h"
#include "models/stickerData.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>

#include <chrono>

// The printer service's diagnostics; off unless enabled ("kelm.printer.sticker.info=true").
Q_DECLARE_LOGGING_CATEGORY(lcStickerPrinter)

struct StickerPrinterConfig {
    QString host;  // the kitchen section's printerName: an IP address or a host name
    int port = 9100;
    QString model = QStringLiteral("Pos80");  // the layout is 80 mm whatever it says

    // The printer at `host` on the printerPort setting.
    static StickerPrinterConfig forHost(const QString &host);
};

// How long a label may take on the wire: opening the connection, then handing over its bytes.
struct StickerSendTimeouts {
    std::chrono::milliseconds connect{5000};
    // A printer that takes the connection but stops reading (paper out, jammed) must not
    // hold the kitchen's print queue forever.
    std::chrono::milliseconds write{30000};
};

class StickerPrinterService {
public:
    // Lays out, converts and sends one label.
    static QCoro::Task<MyResult> printSticker(StickerData sticker, StickerPrinterConfig config,
                                              StickerSendTimeouts timeouts = {});

    // The label as a one-page PDF: 226.77 pt wide and as tall as its content.
    static Parsed<QByteArray> buildPdf(const StickerData &sticker);
    // Every page of `pdf` as a centred bit image, each followed by a 4-line feed, five empty
    // lines and the cut.
    static Parsed<QByteArray> pdfToEscPos(const QByteArray &pdf);
    // One connection to the printer: all bytes written and flushed, the socket then aborted.
    static QCoro::Task<MyResult> send(QByteArray bytes, StickerPrinterConfig config,
                                      StickerSendTimeouts timeouts = {});
    // The text shown for a socket failure; our own time-outs count as SocketTimeoutError.
    static QString friendlyError(QAbstractSocket::SocketError error);
};
