#pragma once
// The one way a document the program made leaves it on a desktop, where there is no share
// sheet: "Save as" asks where to keep the file (the downloads folder and the document's own
// name offered), and writes it whole or not at all. A folder set beforehand (tests, a kiosk
// without a file dialog) takes the file under its own name without asking.

#include "core/parsed.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace ShareService {

// From now on "Save as" writes into `folder` without asking; empty: the user is asked again.
void setSaveFolder(const QString &folder);

// Writes `bytes` as `fileName`: the path written, an empty path when the user cancelled, or
// why it could not be written.
Parsed<QString> saveAs(const QByteArray &bytes, const QString &fileName, QWidget *parent = nullptr);

}  // namespace ShareService
