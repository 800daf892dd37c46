#pragma once
// The printable page of a table QR code, 300 × 400 pt: "ХЯЛБАР ЗАХИАЛГА" over a framed code with
// its caption on a band, and the maker's logo and name at the foot, in Roboto Slab and the brand
// colour. One paint function draws it on whatever device is given (a PDF or a printer), so the
// printed page is the document's page.

#include "core/parsed.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace tableQr {

inline constexpr int pageWidth = 300;   // points
inline constexpr int pageHeight = 400;  // points
inline constexpr int qrImageSide = 600;  // pixels

// What every page needs: the shipped logo and the two shipped Roboto Slab faces.
struct PdfAssets {
    QImage logo;
    QString family;  // "Roboto Slab", bold and regular registered
};

Parsed<PdfAssets> loadPdfAssets();
// The code of `text` at error-correction level L in the brand colour on no background, a
// 600-pixel square; null for a text no symbol holds.
QImage buildQrImage(const QString &text);

// One page of a document: the code's link and its caption.
struct QrPage {
    QString data;
    QString caption;
};

// Sets up `device` for pages of 300 × 400 pt without margins.
void preparePages(QPagedPaintDevice &device);
// Paints one page on `painter`, whose units are points from the page's top left.
void paintQrPage(QPainter &painter, const PdfAssets &assets, const QImage &qr, const QString &caption);
// Paints `pages` on `device`, one after another; false when the device cannot be painted.
bool paintQrPages(QPagedPaintDevice &device, const PdfAssets &assets, const QList<QrPage> &pages);
// A PDF of `pages`, or why it could not be made.
Parsed<QByteArray> buildQrPdf(const QList<QrPage> &pages);

}  // namespace tableQr
