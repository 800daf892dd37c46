/*
 * Writes sale lines into an Excel workbook and puts it into a folder under a name not yet taken.
 * exportToExcel() checks the input, lets writeWorkbook() fill a file in a scratch directory, asks
 * freeExportPath() for the name and hands both paths to copyWhole(). The two helpers return an
 * empty optional for success and the error's text otherwise. showExportResult() is a separate step
 * that the caller runs with the result.
 */
#include "widgets/settings/salesExport.h"

#include "components/dialogs/showInfoDialog.h"
#include "localize/lang.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString baseName = u"Борлуулалт"_s;
// The order must match the column numbers 0 to 4 that writeWorkbook() uses for the cells.
const QStringList headers = {u"Огноо"_s, u"Бүлэг"_s, u"Нэр"_s, u"Тоо ширхэг"_s, u"Нийт үнэ"_s};

// Closes the workbook if writeWorkbook() is left early; on the normal path the pointer is released
// first, so this does not run.
struct WorkbookClose {
    void operator()(lxw_workbook *workbook) const { workbook_close(workbook); }
};

// Writes the sheet into `path` (ASCII: the library opens it with fopen); the error's text when
// it fails.
std::optional<QString> writeWorkbook(const QList<ReportMemberSaleProduct> &lines, const QByteArray &path)
{
    std::unique_ptr<lxw_workbook, WorkbookClose> workbook(workbook_new(path.constData()));
    if (!workbook) {
        return Lang::get(u"excel_file_not_created"_s);
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook.get(), nullptr);
    lxw_format *header = workbook_add_format(workbook.get());
    format_set_bold(header);
    format_set_font_size(header, 10);
    format_set_align(header, LXW_ALIGN_LEFT);
    lxw_format *cell = workbook_add_format(workbook.get());
    format_set_align(cell, LXW_ALIGN_LEFT);
    for (int column = 0; column < headers.size(); ++column) {
        worksheet_write_string(sheet, 0, lxw_col_t(column), headers.at(column).toUtf8().constData(), header);
    }
    // Row 0 holds the headers, so the first sale line goes to row 1. With no lines the sheet has
    // headers only.
    lxw_row_t row = 1;
    for (const ReportMemberSaleProduct &line : lines) {
        // Dereferences the date unchecked; exportToExcel() has already refused a list in which a
        // line has none.
        worksheet_write_string(sheet, row, 0, line.date->toString(u"yyyy.MM.dd"_s).toUtf8().constData(), cell);
        worksheet_write_string(sheet, row, 1, line.categoryName.toUtf8().constData(), cell);
        worksheet_write_string(sheet, row, 2, line.productName.toUtf8().constData(), cell);
        worksheet_write_number(sheet, row, 3, line.qty, cell);
        worksheet_write_number(sheet, row, 4, line.totalPrice, cell);
        ++row;
    }
    // Closing writes the file and frees the workbook, even on an error, so ownership is released
    // first to prevent a second close. Disk errors show up here, which is why the result is read.
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR) {
        return QString::fromUtf8(lxw_strerror(closed));
    }
    return std::nullopt;
}

// Copies `from` to `to` in one step: `to` appears whole or not at all.
std::optional<QString> copyWhole(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return source.errorString();
    }
    QSaveFile target(to);
    // The tests run in order and stop at the first failure. Without a successful commit() the
    // target name is left untouched.
    if (!target.open(QIODevice::WriteOnly) || target.write(source.readAll()) < 0 || !target.commit()) {
        return target.errorString();
    }
    return std::nullopt;
}

}  // namespace

QString freeExportPath(const QString &folder)
{
    const QDir dir(folder);
    QString path = dir.filePath(baseName + u".xlsx"_s);
    // If the plain name and the one with (1) exist, the loop ends at counter 2 and returns the
    // name with (2).
    for (int counter = 1; QFileInfo::exists(path); ++counter) {
        path = dir.filePath(baseName + u'(' + QString::number(counter) + u").xlsx"_s);
    }
    return path;
}

MyResult exportToExcel(const QList<ReportMemberSaleProduct> &lines, const QString &folder)
{
    if (folder.isEmpty()) {
        return MyResult::error(Lang::get(u"downloads_folder_not_found"_s));
    }
    // Runs before any file is made, so a bad line costs no cleanup; the message names its product.
    for (const ReportMemberSaleProduct &line : lines) {
        if (!line.date) {
            return MyResult::error(Lang::getDynamic(u"sale_without_date"_s, line.productName));
        }
    }
    // The directory and the workbook in it are deleted when this function returns, on success and
    // on failure.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        return MyResult::error(scratch.errorString());
    }
    const QString written = scratch.filePath(u"sales.xlsx"_s);
    if (const std::optional<QString> error = writeWorkbook(lines, QFile::encodeName(written))) {
        return MyResult::error(*error);
    }
    const QString path = freeExportPath(folder);
    if (const std::optional<QString> error = copyWhole(written, path)) {
        return MyResult::error(*error);
    }
    return MyResult::success(QDir::toNativeSeparators(path) + u" файлыг амжилттай хадгаллаа"_s);
}

QString reportDateText(const QDateTime &moment)
{
    // A UTC moment is converted first: 16:30 UTC on a machine at UTC+8 gives 00:30 of the next
    // day.
    return moment.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
}

QCoro::Task<void> showExportResult(MyResult result)
{
    InfoDialogOptions options;
    QString note = result.messageWS();
    if (result.status) {
        options.title = Lang::get(u"success"_s);
    } else if (note.contains(u"being used by another process"_s)) {
        options.title = Lang::get(u"error"_s);
        note = u"Нээлттэй байгаа Excel файлыг хаана уу!"_s;
    }
    co_await showInfoDialog(note, options);
}
