/*
 * Prints one QR page through the system print dialog; the assets load first, so without them no
 * dialog opens, and the printer is prepared before the dialog shows it.
 */
#include "widgets/restaurant/tableQr/tableQrPrint.h"

#include <QPrintDialog>
#include <QPrinter>

namespace tableQr {

bool printQrPage(const QrPage &page, QWidget *parent)
{
    const Parsed<PdfAssets> assets = loadPdfAssets();
    if (!assets) {
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    preparePages(printer);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    return paintQrPages(printer, *assets, {page});
}

}  // namespace tableQr
