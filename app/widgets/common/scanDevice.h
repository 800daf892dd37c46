#pragma once
// The full-page reader of a QR code: a device's pairing code or a table's code. The camera's
// picture (or, without a camera, a chosen picture of the code) is read for QR codes; unless
// `scanOnly`, six cells take a device's pairing code typed by hand. The first code found or
// typed closes the page with its text; nothing more is taken after it.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

#include <QCoroTask>

class CameraScanner;
class MyIconButton;
class MyText;
class NextButton;
class PinCodeFields;
class QLineEdit;
class ScanPreview;

class ScanDevice : public QWidget {
    Q_OBJECT
public:
    static constexpr int codeLength = 6;

    explicit ScanDevice(bool scanOnly, QWidget *parent = nullptr);

    // What a typed pairing code is sent as: the base64 of its UTF-8 bytes, as typed.
    static QString encodeTyped(const QString &typed);

    // Every way in reaches this: the codes of one reading, first one first. A reading without
    // a code is ignored; after the first accepted one nothing more is taken.
    void handleCodes(const QStringList &codes);
    // A picture of a code (a camera frame, a chosen file).
    void readImage(const QImage &image);
    // A picture file; false when it holds no readable code.
    bool readImageFile(const QString &path);

    PinCodeFields *cells() const { return m_cells; }
    bool hasCamera() const { return m_camera != nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void typedCode(const QString &text);
    QCoro::Task<void> chooseImage();
    void close(const QString &value);

    bool m_scanOnly;
    bool m_handled = false;
    bool m_torch = false;
    CameraScanner *m_camera = nullptr;
    ScanPreview *m_preview = nullptr;
    MyIconButton *m_torchButton = nullptr;
    MyText *m_note = nullptr;
    QLineEdit *m_input = nullptr;
    PinCodeFields *m_cells = nullptr;
};

// Pushes the reader; the code's text, or none when it was closed.
QCoro::Task<std::optional<QString>> pushScanDevice(bool scanOnly);

// The QR code reader, in its scan-only form unless a pairing code may be typed: the code's
// raw text, or none when closed.
QCoro::Task<std::optional<QString>> openScanDevice(bool scanOnly = true);
using ScanDeviceOpener = std::function<QCoro::Task<std::optional<QString>>()>;
// Replaces what openScanDevice does (tests); an empty one brings the stand-in back.
void setScanDeviceOpener(ScanDeviceOpener opener);

// The pause between the reader closing and the page that follows it (the reader's page has
// gone by then); tests shorten it.
QCoro::Task<void> pauseAfterScan();
void setPauseAfterScan(std::chrono::milliseconds pause);
std::chrono::milliseconds pauseAfterScanLength();
