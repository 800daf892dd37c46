#pragma once
// PDF bytes to page pictures for the thermal printers: every page rendered at a given
// resolution (200 dpi for labels and receipts), as the printer will burn it dot for dot.

#include "core/parsed.h"

#include <QByteArray>
#include <QImage>
#include <QList>

namespace escpos {

inline constexpr int printerDpi = 200;

// Every page of `pdf`, first page first, `dpi` dots per inch (points × dpi / 72, rounded).
// The pictures are ARGB32 and transparent where the page paints nothing. A document that
// cannot be read, or a page that cannot be rendered, fails with the reason.
Parsed<QList<QImage>> renderPdfPages(const QByteArray &pdf, int dpi = printerDpi);

}  // namespace escpos
