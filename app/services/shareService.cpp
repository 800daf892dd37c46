/*
 * Routes a finished document to the system's opener, a printer or a saved copy, and tells done,
 * stepped back and failed apart. share() dispatches to three static workers; calling those
 * directly bypasses an installed service. The save folder, the print file and the installed
 * service are process-wide and read afresh on each call, so a change takes effect from the next
 * one.
 */
#include "services/shareService.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// A function-local static is built on first use, so setting it early does not depend on the
// initialisation order of other files.
QString &saveFolder()
{
    static QString folder;
    return folder;
}

QString &printFile()
{
    static QString path;
    return path;
}

ShareService *&currentService()
{
    static ShareService *service = nullptr;
    return service;
}

QString askForPath(const QString &fileName, QWidget *parent)
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // For "invoice.pdf" the suffix is "pdf" and the filter reads "PDF (*.pdf)"; a name without a
    // suffix gets an empty filter.
    const QString suffix = QFileInfo(fileName).suffix();
    const QString filter = suffix.isEmpty() ? QString() : suffix.toUpper() + u" (*."_s + suffix + u')';
    return QFileDialog::getSaveFileName(parent, QString(), QDir(downloads).filePath(fileName), filter);
}

}  // namespace

ShareService &ShareService::current()
{
    // Built on the first call, even when another service is installed, and kept until the process
    // ends.
    static ShareService desktop;
    return currentService() ? *currentService() : desktop;
}

void ShareService::setCurrent(ShareService *service)
{
    currentService() = service;
}

Parsed<bool> ShareService::share(Action action, const ShareDocument &document, QWidget *parent)
{
    switch (action) {
    case Action::open:
        return open(document.path);
    case Action::print:
        return print(document, parent);
    case Action::saveAs: {
        QFile file(document.path);
        if (!file.open(QIODevice::ReadOnly)) {
            return ParseError{QString(), document.path + u": "_s + file.errorString()};
        }
        const Parsed<QString> saved = saveAs(file.readAll(), QFileInfo(document.path).fileName(), parent);
        if (!saved) {
            return saved.error();
        }
        // An empty path means the dialog was cancelled, which becomes false rather than an error.
        return !saved->isEmpty();
    }
    }
    return false;
}

void ShareService::setSaveFolder(const QString &folder)
{
    saveFolder() = folder;
}

void ShareService::setPrintFile(const QString &path)
{
    printFile() = path;
}

Parsed<QString> ShareService::saveAs(const QByteArray &bytes, const QString &fileName, QWidget *parent)
{
    // Only the name's last part is taken: a name never leads out of the folder.
    const QString name = QFileInfo(fileName).fileName();
    const QString path = saveFolder().isEmpty() ? askForPath(name, parent) : QDir(saveFolder()).filePath(name);
    if (path.isEmpty()) {
        return QString();
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that commit() renames over the target, so a short write
    // or a failed commit leaves an existing file as it was. The chain stops at the first failure,
    // which errorString() then describes.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return ParseError{.path = {}, .reason = path + u": "_s + file.errorString()};
    }
    return path;
}

Parsed<bool> ShareService::print(const ShareDocument &document, QWidget *parent)
{
    // Checked before the dialog, so a document without a painter fails without asking the user
    // anything.
    if (!document.paint) {
        return ParseError{QString(), u"the document cannot be printed"_s};
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.subject);
    // The paper the document is laid out for; a printer that lacks it keeps its own.
    printer.setPageLayout(document.pageLayout);
    if (!printFile().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile());
    } else {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
    }
    const Parsed<int> pages = document.paint(printer);
    if (!pages) {
        return pages.error();
    }
    return true;
}

Parsed<bool> ShareService::open(const QString &path)
{
    // Tested first so that a missing file is told apart from a missing program.
    if (!QFileInfo::exists(path)) {
        return ParseError{QString(), path + u": no such file"_s};
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        return ParseError{QString(), path + u": no program opens it"_s};
    }
    return true;
}
