#pragma once
// The system print dialog for one table QR page: the printer prints the document's very page,
// whatever paper the dialog offers.

#include "widgets/restaurant/tableQr/tableQrPdf.h"

class QWidget;

namespace tableQr {

// Opens the print dialog and prints `page` when it is accepted; false when nothing printed.
bool printQrPage(const QrPage &page, QWidget *parent);

}  // namespace tableQr
