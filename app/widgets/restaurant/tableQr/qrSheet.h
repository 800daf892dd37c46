#pragma once
// The sheet of one table QR code: the branch's name and the code's title over the code on a
// white square, then "view_qr" (the print dialog with the code's page) and "download_qr" (the
// page's PDF saved under its file name). Where it was saved, or why it could not be, is told at
// the foot of the sheet, which stays open.

#include "widgets/restaurant/tableQr/tableQrData.h"

#include "widgets/restaurant/tableQr/tableQrPdf.h"

#include <QCoroTask>

class QWidget;

namespace tableQr {

QCoro::Task<void> qrSheet(QrCodeTexts texts, QString branchName);
// Makes the document of `pages` and saves it as `fileName`: what to tell the user (where it was
// saved, or why it was not); empty when the user cancelled.
QString saveDocument(const QList<QrPage> &pages, const QString &fileName, QWidget *parent);

}  // namespace tableQr
