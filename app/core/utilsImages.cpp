// Pictures the user picks: chosen through the platform picker, then made small enough to send.

#include "core/utils.h"

#include "components/dialogs/showInfoDialog.h"
#include "components/modals/imageActionSheet.h"
#include "core/imagePicker.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Large enough for a product photo on any screen of the program, small enough to upload.
constexpr int maxSide = 1920;
constexpr int jpegQuality = 85;

// "_out" before the last ".jp" of the file's name, else before its last ".png"; case counts.
// Only the name is searched: a folder such as "shots.jpg.d" must not move the copy elsewhere.
std::optional<QString> compressedPath(const QFileInfo &file)
{
    const QString name = file.fileName();
    qsizetype at = name.lastIndexOf(u".jp"_s);
    if (at < 0) {
        at = name.lastIndexOf(u".png"_s);
    }
    if (at < 0) {
        return std::nullopt;
    }
    return file.absoluteDir().filePath(name.left(at) + u"_out"_s + name.mid(at));
}

// The picture upright, its longer side at most maxSide, in the format it was read in.
bool compress(const QString &source, const QString &target)
{
    QImageReader reader(source);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning("Cannot read the picture %s: %s", qPrintable(source), qPrintable(reader.errorString()));
        return false;
    }
    if (std::max(image.width(), image.height()) > maxSide) {
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QSaveFile file(target);
    QImageWriter writer(&file, format);
    if (format == "jpeg") {
        writer.setQuality(jpegQuality);
    }
    if (!file.open(QIODevice::WriteOnly) || !writer.write(image) || !file.commit()) {
        qWarning("Cannot write the picture %s: %s", qPrintable(target),
                 qPrintable(writer.error() != QImageWriter::UnknownError ? writer.errorString()
                                                                         : file.errorString()));
        return false;
    }
    return true;
}

}  // namespace

QCoro::Task<std::optional<QString>> Utils::pickImage(ImageSource source)
{
    try {
        const std::optional<QString> picked = co_await pickImageFile(source);
        if (picked) {
            co_return co_await compressFile(*picked);
        }
    } catch (const std::exception &error) {
        qWarning("Picking a picture failed: %s", error.what());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> Utils::compressFile(QString file)
{
    const QFileInfo source(file);
    const std::optional<QString> target = compressedPath(source);
    if (!target) {
        showInfoDialog(u"jpg эсвэл png өргөтгөлтэй зураг сонгоно уу"_s);
        co_return std::nullopt;
    }
    if (!compress(source.absoluteFilePath(), *target)) {
        co_return std::nullopt;
    }
    co_return *target;
}
