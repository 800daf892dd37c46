// Pictures made small enough to send.

#include "core/imageCompression.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Large enough for a product photo on any screen of the program, small enough to upload.
constexpr int maxSide = 1920;
constexpr int jpegQuality = 85;

}  // namespace

QString pictureWorkFolder()
{
    // Created on the first call and shared by later ones; the folder and its contents are removed
    // when the process exits normally.
    static QTemporaryDir folder(QDir::temp().filePath(u"kelm-pictures-XXXXXX"_s));
    return folder.path();
}

std::optional<QString> compressedPicturePath(const QFileInfo &file, const QString &folder)
{
    // The match is case-sensitive, and ".jp" covers both .jpg and .jpeg: "photo.jpeg" becomes
    // "photo_out.jpeg", while "photo.JPG" gives nothing.
    const QString name = file.fileName();
    qsizetype at = name.lastIndexOf(u".jp"_s);
    if (at < 0) {
        at = name.lastIndexOf(u".png"_s);
    }
    if (at < 0) {
        return std::nullopt;
    }
    return QDir(folder).filePath(name.left(at) + u"_out"_s + name.mid(at));
}

bool compressPicture(const QString &source, const QString &target)
{
    QImageReader reader(source);
    // Applies the orientation stored in the picture's metadata to the pixels themselves.
    reader.setAutoTransform(true);
    // Detected by the reader and handed to the writer, so the output keeps the format of the
    // source.
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning("Cannot read the picture %s: %s", qPrintable(source), qPrintable(reader.errorString()));
        return false;
    }
    // Only shrinks: 4000 × 3000 becomes 1920 × 1440, and a smaller picture keeps its size.
    if (std::max(image.width(), image.height()) > maxSide) {
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // Writes to a temporary file that replaces the target only on commit, so a failed write leaves
    // an existing target untouched.
    QSaveFile file(target);
    QImageWriter writer(&file, format);
    if (format == "jpeg") {
        writer.setQuality(jpegQuality);
    }
    if (!file.open(QIODevice::WriteOnly) || !writer.write(image) || !file.commit()) {
        // A writer still at UnknownError has reported no cause of its own, so the file's message
        // is used, as when opening or committing fails.
        qWarning("Cannot write the picture %s: %s", qPrintable(target),
                 qPrintable(writer.error() != QImageWriter::UnknownError ? writer.errorString()
                                                                         : file.errorString()));
        return false;
    }
    return true;
}

