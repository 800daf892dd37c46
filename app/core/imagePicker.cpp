/*
 * Gives the caller one absolute picture path or none, by awaiting either the camera capture or a
 * Qt file dialog. The dialog route waits for the finished signal without blocking the event loop,
 * then reads the answer before letting the dialog be deleted.
 */
#include "core/imagePicker.h"

#include "core/cameraCapture.h"
#include "core/metrics.h"
#include "core/oncePromise.h"
#include "localize/lang.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<std::optional<QString>> pickFromGallery()
{
    // Qt's own dialog: the same on every platform, and it works without a desktop session.
    const QPointer<QFileDialog> dialog =
        new QFileDialog(utils::rootWindow(), Lang::get(u"choose_picture"_s));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(u"*.jpg *.jpeg *.png"_s);
    dialog->setWindowModality(Qt::WindowModal);
    // Subscribed before open(), so the signal cannot fire unheard.
    const OncePromise<bool> closed = firstEmission(dialog.data(), &QDialog::finished);
    dialog->open();
    co_await closed;
    // A parent destroyed during the wait takes the dialog with it; the QPointer is then null.
    if (!dialog) {
        co_return std::nullopt;
    }
    const int result = dialog->result();
    const QStringList files = dialog->selectedFiles();
    dialog->deleteLater();
    if (result != QDialog::Accepted || files.isEmpty()) {
        co_return std::nullopt;
    }
    co_return QFileInfo(files.first()).absoluteFilePath();
}

}  // namespace

QCoro::Task<std::optional<QString>> pickImageFile(ImageSource source)
{
    if (source == ImageSource::camera) {
        co_return co_await capturePhoto();
    }
    co_return co_await pickFromGallery();
}
