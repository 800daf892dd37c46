/*
 * Takes one photo through a window-modal dialog whose capture session feeds both a video sink for
 * the live view and an image capture for the file. The dialog is accepted once the image is saved,
 * and rejected by the cancel button or a capture error. The coroutine waits for that end and turns
 * it into a path or nothing.
 */
#include "core/cameraCapture.h"

#include "core/imageCompression.h"
#include "core/metrics.h"
#include "localize/lang.h"

#include <QCamera>
#include <QCoroSignal>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

using namespace Qt::StringLiterals;

namespace {

// The live view and the two buttons; the dialog ends with the saved photo's path.
class CaptureDialog : public QDialog {
public:
    explicit CaptureDialog(QWidget *parent) : QDialog(parent)
    {
        setWindowTitle(Lang::get(u"camera"_s));
        auto *column = new QVBoxLayout(this);
        m_view = new QLabel(this);
        m_view->setMinimumSize(480, 360);
        m_view->setAlignment(Qt::AlignCenter);
        column->addWidget(m_view, 1);
        auto *buttons = new QHBoxLayout;
        auto *cancel = new QPushButton(Lang::get(u"cancel"_s), this);
        m_take = new QPushButton(Lang::get(u"capture"_s), this);
        buttons->addWidget(cancel);
        buttons->addStretch(1);
        buttons->addWidget(m_take);
        column->addLayout(buttons);

        m_session.setCamera(&m_camera);
        m_session.setImageCapture(&m_capture);
        m_session.setVideoSink(&m_sink);
        connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            m_view->setPixmap(QPixmap::fromImage(frame.toImage()).scaled(m_view->size(), Qt::KeepAspectRatio));
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(m_take, &QPushButton::clicked, this, [this] {
            // One press, one photo: the button stays off, since either outcome of the capture ends
            // the dialog.
            m_take->setEnabled(false);
            // The random part is 32 hex digits, so that a new photo does not take the name of an
            // earlier one.
            m_capture.captureToFile(QDir(pictureWorkFolder()).filePath(
                u"camera-"_s + QUuid::createUuid().toString(QUuid::Id128) + u".jpg"_s));
        });
        // The dialog waits for the saved signal, not for the exposure, so the path it hands on
        // names a written file.
        connect(&m_capture, &QImageCapture::imageSaved, this, [this](int, const QString &file) {
            m_file = file;
            accept();
        });
        connect(&m_capture, &QImageCapture::errorOccurred, this, [this](int, QImageCapture::Error, const QString &why) {
            qWarning("The camera did not take the photo: %s", qPrintable(why));
            reject();
        });
        m_camera.start();
    }

    QString file() const { return m_file; }

private:
    QCamera m_camera{QMediaDevices::defaultVideoInput()};
    QImageCapture m_capture;
    QVideoSink m_sink;
    // Declared after the camera, the capture and the sink, so that it is destroyed before the
    // parts it points to.
    QMediaCaptureSession m_session;
    QLabel *m_view;
    QPushButton *m_take;
    QString m_file;
};

}  // namespace

bool hasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

QCoro::Task<std::optional<QString>> capturePhoto()
{
    if (!hasCamera()) {
        qInfo("The camera is not available on this platform.");
        co_return std::nullopt;
    }
    // The dialog's parent may delete it while the coroutine is suspended; the guarded pointer then
    // turns null, which is checked before the dialog is used again.
    const QPointer<CaptureDialog> dialog = new CaptureDialog(utils::rootWindow());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog) {
        co_return std::nullopt;
    }
    const QString file = dialog->file();
    // Deletion is left to the event loop, because this may be running inside the dialog's own
    // finished signal.
    dialog->deleteLater();
    if (result != QDialog::Accepted || file.isEmpty()) {
        co_return std::nullopt;
    }
    co_return file;
}
