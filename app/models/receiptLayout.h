#pragma once
// The sample fiscal receipt of the printer test screen, laid out for an 80 mm or 57 mm roll:
// one page per copy, each exactly as tall as its content. Measured on the device it is painted
// on, so the same layout writes a PDF or paints straight into a printer-resolution picture.

#include "core/escpos/pdfRaster.h"
#include "core/parsed.h"
#include "models/printModels.h"
#include "models/receiptColumn.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

// What the test screen lets the user choose.
struct ReceiptChoices {
    QString printerName = QStringLiteral("Pos80");
    bool isNoVat = false;
    int printCount = 1;
};

// The sample receipt: three item lines, fixed totals; the date and bill number from `now`.
PrintData preparePrintData(const ReceiptChoices &choices, const QDateTime &now = QDateTime::currentDateTime());

// What each page prints: the customer's copy, and with printCount 2 the organisation's copy,
// which never shows the VAT elements.
QList<PrintData> receiptCopies(const PrintData &data);

// Page width in points: 80 mm for "Pos80", 57 mm for any other paper.
qreal receiptPageWidth(const QString &printerName);

class ReceiptPage {
public:
    // One copy measured on `device`. Fails when the data has no fiscal receipt block, the
    // fonts cannot be loaded or the QR code or bar code cannot hold their data.
    static Parsed<ReceiptPage> layOut(const PrintData &data, bool secondCopy, const QPaintDevice &device);

    qreal widthPt() const { return m_widthPt; }
    qreal heightPt() const { return m_laid.height / m_laid.unitsPerPt; }
    // Every text the page prints, top to bottom.
    const QStringList &texts() const { return m_laid.texts; }
    // Paints the page from the device's top-left corner.
    void paint(QPainter &painter) const;

private:
    qreal m_widthPt = 0;
    ReceiptRows m_laid;
};

// All copies as one PDF, a page each, zero margins.
Parsed<QByteArray> buildPdfDocument(const PrintData &data);
// All copies painted onto white at `dpi`, as the printer burns them.
Parsed<QList<QImage>> renderReceiptPages(const PrintData &data, int dpi = escpos::printerDpi);
// The ESC/POS bytes of all copies, painted straight at the printer's resolution.
Parsed<QByteArray> receiptTicket(const PrintData &data);
