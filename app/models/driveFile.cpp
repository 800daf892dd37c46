/*
 * Turns a Drive files list answer into DriveFile values and sorts them by kind. readDriveFiles
 * checks that the body is a JSON object and then reads its "files" with DriveFile::fromJson for
 * the entries.
 */
#include "models/driveFile.h"

#include "core/json.h"

#include <QJsonDocument>
#include <QJsonParseError>

using namespace Qt::StringLiterals;

Parsed<DriveFile> DriveFile::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    DriveFile file;
    file.id = r.defaulted<QString>("id", {});
    file.name = r.nullable<QString>("name");
    file.mimeType = r.defaulted<QString>("mimeType", {});
    file.thumbnailLink = r.defaulted<QString>("thumbnailLink", {});
    r.defaulted<QList<QString>>("parents", {});  // requested, not used
    return r.finish(std::move(file));
}

bool DriveFile::isFolder() const
{
    return mimeType == u"application/vnd.google-apps.folder"_s;
}

bool DriveFile::isImage() const
{
    return mimeType.startsWith(u"image/"_s);
}

// Judged by the name alone, so "Logo.SVG" counts whatever its mime type, and a file without a name
// does not.
bool DriveFile::isSvg() const
{
    return name.value_or(QString()).toLower().endsWith(u".svg"_s);
}

Parsed<QList<DriveFile>> readDriveFiles(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A body that parses but holds an array has no parser error, so the fixed text is reported
    // instead.
    if (!document.isObject()) {
        return ParseError{QString(), error.error != QJsonParseError::NoError ? error.errorString()
                                                                             : u"expected an object"_s};
    }
    json::Reader r(document.object());
    const QList<DriveFile> files = r.defaulted<QList<DriveFile>>("files", {});
    return r.finish(files);
}
