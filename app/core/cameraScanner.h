#pragma once
// The live picture of this computer's camera for a code reader: frames for the preview as they
// come, and at most `readsPerSecond` of them handed on to be read. The torch and the choice of
// camera follow the reader's buttons; a camera without a torch ignores it.

#include <QElapsedTimer>
#include <QImage>
#include <QObject>

#include <memory>

class CameraScanner : public QObject {
    Q_OBJECT
public:
    static constexpr int readsPerSecond = 5;

    // A camera is connected.
    static bool available();

    explicit CameraScanner(QObject *parent = nullptr);
    ~CameraScanner() override;

    void start();
    void toggleTorch();
    // The next camera (the front one after the back one), when there are several.
    void switchCamera();

Q_SIGNALS:
    void previewChanged(const QImage &frame);
    void frameToRead(const QImage &frame);

private:
    struct Parts;
    void useCamera(int index);

    std::unique_ptr<Parts> m_parts;
    QElapsedTimer m_sinceRead;
    int m_camera = 0;
    bool m_torch = false;
};
