#pragma once
// Receipt slips: every page of a document as one centred bit image, fed out by five empty
// lines and cut off.

#include "core/parsed.h"

#include <QByteArray>
#include <QImage>
#include <QList>

namespace escpos {

// One generator for the whole document: only the first page carries the centre command. No
// pages give no bytes.
QByteArray ticketFromPages(const QList<QImage> &pages);
// The pages of `pdf` at the printer's 200 dpi, as ticketFromPages prints them.
Parsed<QByteArray> generateTicketFromPdf(const QByteArray &pdf);

}  // namespace escpos
