#pragma once
// One file of a cloud drive folder as the Drive files list (version 3) answers it, and the
// reader of that answer. Every key may be absent.

#include "core/parsed.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

struct DriveFile {
    QString id;
    std::optional<QString> name;
    QString mimeType;
    QString thumbnailLink;

    static Parsed<DriveFile> fromJson(const QJsonObject &json);

    bool isFolder() const;
    // The mime type starts with "image/".
    bool isImage() const;
    // Drawn as SVG: the name, lower-cased, ends in ".svg".
    bool isSvg() const;
    bool operator==(const DriveFile &) const = default;
};

// The "files" of a files list answer (none when absent); a failure for a body that is not such
// an answer.
Parsed<QList<DriveFile>> readDriveFiles(const QByteArray &body);
