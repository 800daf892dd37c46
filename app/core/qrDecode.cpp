/*
 * Finds QR codes in a picture by shrinking it, turning it grey and handing its pixels to ZXing.
 */
#include "core/qrDecode.h"

// The texts come as UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

QStringList decodeQrCodes(const QImage &image)
{
    if (image.isNull()) {
        return {};
    }
    QImage gray = image;
    // Only larger pictures are scaled: 1920 × 1080 becomes 960 × 540.
    if (qMax(gray.width(), gray.height()) > qrDecodeMaxSide) {
        gray = gray.scaled(qrDecodeMaxSide, qrDecodeMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    gray = gray.convertToFormat(QImage::Format_Grayscale8);
    // The view only points at gray's pixels, so gray must stay alive and unchanged until reading
    // ends. Rows are padded to four bytes, so the stride is passed too: 5 pixels take 8 bytes.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    QStringList texts;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid()) {
            texts.append(QString::fromStdString(result.text()));
        }
    }
    return texts;
}
