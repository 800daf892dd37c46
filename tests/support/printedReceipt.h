#pragma once
// A receipt as the local service received it, read back from its JSON body and its "Print" and
// "Novat" headers, and drawn with the program's own receipt layout, so the fake service can
// show what a real printer would print.

#include "models/printModels.h"

#include <QByteArray>
#include <QString>

namespace kelmtest {

Parsed<PrintData> readPrintPayload(const QByteArray &json, const QByteArray &printerName, const QByteArray &noVat);
// Each copy as a PNG: "<base>.png", then "<base>-2.png"; the error, or empty when all are saved.
QString saveReceiptPictures(const PrintData &data, const QString &base);

}  // namespace kelmtest
