#pragma once
// The A4 payment receipt of a sale's fiscal receipt, in the form of the national e-receipt
// system: header, seller and buyer, the lines in a bordered table, the QR code and totals, and
// the two signature lines. One layout paints on any paged device: the PDF writer for the file
// and the printer for Print, so the printed sheet is the document's page. Lines past the first
// page go on to new pages under the table's head again.

#include "core/parsed.h"
#include "models/branch.h"
#include "models/memberSale.h"
#include "models/receiptColumn.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>

#include <optional>

class QPagedPaintDevice;

// The document as laid out on one device.
struct EbarimtLayout {
    ReceiptRows rows;
    QList<QList<int>> pages;  // indices into rows.rows, a list per page
    // The QR code's box: its page and its place in points from the page's top-left corner.
    struct Box {
        int page = 0;
        QRectF rect;
    };
    std::optional<Box> qrBox;
};

class EbarimtPdfGenerator {
public:
    // A4 portrait, 32 pt on every side.
    static QPageLayout pageLayout();
    // The PDF document, or why it could not be made (fonts, logo, QR code, page).
    static Parsed<QByteArray> generate(const MemberSale &sale, const MemberSalePosApi &receipt, const Branch &branch);
    // Lays the document out on `device` in its current page layout and paints it, a page at a
    // time; the number of pages painted.
    static Parsed<int> paint(QPagedPaintDevice &device, const MemberSale &sale, const MemberSalePosApi &receipt,
                             const Branch &branch);
    static Parsed<EbarimtLayout> layOut(const QPagedPaintDevice &device, const MemberSale &sale,
                                        const MemberSalePosApi &receipt, const Branch &branch);
    // `text` as a QR code at level M filling a 300 × 300 picture; fails for a text no code holds.
    static Parsed<QImage> qrImage(const QString &text);
};
