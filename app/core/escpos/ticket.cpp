/*
 * Joins page pictures into one printer byte stream; a PDF is rendered first, and its error is
 * returned before any bytes are made.
 */
#include "core/escpos/ticket.h"

#include "core/escpos/escPosGenerator.h"
#include "core/escpos/pdfRaster.h"

namespace escpos {

QByteArray ticketFromPages(const QList<QImage> &pages)
{
    // Lives across the loop because it remembers that centring is already set.
    EscPosGenerator generator;
    QByteArray out;
    for (const QImage &page : pages) {
        out += generator.imageCentered(page);
        out += EscPosGenerator::emptyLines(5);
        out += EscPosGenerator::cut();
    }
    return out;
}

Parsed<QByteArray> generateTicketFromPdf(const QByteArray &pdf)
{
    const Parsed<QList<QImage>> pages = renderPdfPages(pdf);
    if (!pages) {
        return pages.error();
    }
    return ticketFromPages(*pages);
}

}  // namespace escpos
