/*
 * Runs one camera at a time through a capture session into a video sink, and sends its frames on
 * by signals, to the preview and, less often, to be read. Starting and switching both go through
 * useCamera, which does nothing when no camera is connected.
 */
#include "core/cameraScanner.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

struct CameraScanner::Parts {
    QMediaCaptureSession session;
    QVideoSink sink;
    std::unique_ptr<QCamera> camera;
};

bool CameraScanner::available()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

CameraScanner::CameraScanner(QObject *parent) : QObject(parent), m_parts(std::make_unique<Parts>())
{
    m_parts->session.setVideoSink(&m_parts->sink);
    connect(&m_parts->sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        const QImage image = frame.toImage();
        if (image.isNull()) {
            return;
        }
        Q_EMIT previewChanged(image);
        // Five reads a second make a gap of 1000 / 5 = 200 ms: with a frame every 33 ms, the next
        // one read is the seventh, at 231 ms. The timer is invalid until the first frame, which is
        // therefore read at once.
        if (!m_sinceRead.isValid() || m_sinceRead.elapsed() >= 1000 / readsPerSecond) {
            m_sinceRead.restart();
            Q_EMIT frameToRead(image);
        }
    });
}

CameraScanner::~CameraScanner() = default;

void CameraScanner::start()
{
    useCamera(0);
}

void CameraScanner::useCamera(int index)
{
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty()) {
        return;
    }
    // The back camera first, where the system tells which one it is.
    QList<QCameraDevice> ordered;
    for (const QCameraDevice &input : inputs) {
        if (input.position() == QCameraDevice::BackFace) {
            ordered.append(input);
        }
    }
    for (const QCameraDevice &input : inputs) {
        if (input.position() != QCameraDevice::BackFace) {
            ordered.append(input);
        }
    }
    // The index wraps: with two cameras, switching from 1 gives 2 % 2 = 0, the first again.
    m_camera = index % int(ordered.size());
    m_parts->camera = std::make_unique<QCamera>(ordered.at(m_camera));
    m_parts->session.setCamera(m_parts->camera.get());
    // A new camera takes over the torch state chosen on the one before.
    m_parts->camera->setTorchMode(m_torch ? QCamera::TorchOn : QCamera::TorchOff);
    m_parts->camera->start();
}

void CameraScanner::toggleTorch()
{
    // Flipped even when this camera has no torch, so the choice holds for the next camera.
    m_torch = !m_torch;
    if (m_parts->camera && m_parts->camera->isTorchModeSupported(QCamera::TorchOn)) {
        m_parts->camera->setTorchMode(m_torch ? QCamera::TorchOn : QCamera::TorchOff);
    }
}

void CameraScanner::switchCamera()
{
    if (m_parts->camera) {
        useCamera(m_camera + 1);
    }
}
