/*
 * Turns a picked file into a compressed copy in two awaited steps: pickImage waits for the picker
 * and hands the path to compressFile, which chooses the target and writes it on a pool thread.
 */
#include "components/utilsImages.h"

#include "components/dialogs/showInfoDialog.h"
#include "core/imageCompression.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

QCoro::Task<std::optional<QString>> pickImage(ImageSource source)
{
    try {
        const std::optional<QString> picked = co_await pickImageFile(source);
        if (picked) {
            // Awaited inside the try, so an exception from compressing also ends as none.
            co_return co_await compressFile(*picked);
        }
    } catch (const std::exception &error) {
        qWarning("Picking a picture failed: %s", error.what());
    }
    co_return std::nullopt;
}

// The path is taken by value because the coroutine's frame must still hold it after a suspension.
QCoro::Task<std::optional<QString>> compressFile(QString file)
{
    const QFileInfo source(file);
    const std::optional<QString> target = compressedPicturePath(source, pictureWorkFolder());
    if (!target) {
        showInfoDialog(u"jpg эсвэл png өргөтгөлтэй зураг сонгоно уу"_s);
        co_return std::nullopt;
    }
    // A camera's photo takes a long time to decode and scale: never on the UI thread.
    const bool written = co_await QtConcurrent::run(compressPicture, source.absoluteFilePath(), *target);
    if (!written) {
        co_return std::nullopt;
    }
    co_return *target;
}
