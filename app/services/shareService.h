#pragma once
// The one way a document the program made leaves it on a desktop, where there is no share
// sheet: Open hands the file to the program the system has for it, Print paints the document's
// own pages on a printer chosen in the print dialog, and "Save as" asks where to keep the file
// (the downloads folder and the document's own name offered) and writes it whole or not at all.
// A folder or print file set beforehand (tests, a kiosk without dialogs) is used without asking.
// Tests put a recording service in place of the desktop one.

#include "core/parsed.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

// A document written to a file, with what goes along when it is shared.
struct ShareDocument {
    QString path;
    QString mimeType;
    QString subject;
    QString text;
    // Print: the page the printer is set to, and the painter of the document's pages on it
    // (the number of pages painted).
    QPageLayout pageLayout;
    std::function<Parsed<int>(QPagedPaintDevice &)> paint;
};

class ShareService {
public:
    enum class Action { open, print, saveAs };

    virtual ~ShareService() = default;

    // The service in place: the desktop one unless a test set another.
    static ShareService &current();
    // `service` stays the owner's; null puts the desktop service back.
    static void setCurrent(ShareService *service);

    // Does `action` with `document`: true when done, false when the user stepped back, or why
    // it failed.
    virtual Parsed<bool> share(Action action, const ShareDocument &document, QWidget *parent);

    // From now on "Save as" writes into `folder` without asking; empty: the user is asked again.
    static void setSaveFolder(const QString &folder);
    // From now on Print writes the printer's PDF output to `path` without the print dialog;
    // empty: the dialog is shown again.
    static void setPrintFile(const QString &path);

    // Writes `bytes` as `fileName`: the path written, an empty path when the user cancelled, or
    // why it could not be written.
    static Parsed<QString> saveAs(const QByteArray &bytes, const QString &fileName, QWidget *parent = nullptr);
    // The document's pages on a printer.
    static Parsed<bool> print(const ShareDocument &document, QWidget *parent);
    // The file in the system's program for it.
    static Parsed<bool> open(const QString &path);
};
