#pragma once
// The sales download of the settings page: the product lines of a date range as a workbook of
// one sheet (date, group, name, quantity, total) under the first free name "Борлуулалт.xlsx",
// "Борлуулалт(1).xlsx", … of a folder (the user's Downloads).

#include "core/myResult.h"
#include "models/reportMemberSaleProduct.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

// Success carries "<path> файлыг амжилттай хадгаллаа"; a failure its own text. The workbook is
// written whole to a temporary file first and then copied in one step, so a failure leaves no
// file behind; a line without a date fails the whole export.
MyResult exportToExcel(const QList<ReportMemberSaleProduct> &lines, const QString &folder);

// The first "<folder>/Борлуулалт.xlsx" or "<folder>/Борлуулалт(n).xlsx" that does not exist.
QString freeExportPath(const QString &folder);

// A range end as the report request sends it: local "yyyy-MM-dd HH:mm:ss.zzz".
QString reportDateText(const QDateTime &moment);

// The export's outcome in an information dialog; a workbook held open by another program is
// told as such.
QCoro::Task<void> showExportResult(MyResult result);
