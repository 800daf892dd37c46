// The QR reader on one 1280 × 720 camera frame with a pairing code in it: frames are read on the
// UI thread at most five times a second, so one reading should stay well under 20 ms.

#include "components/widgets/qrCodeView.h"
#include "core/qrDecode.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

class BenchQrScan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodeFrame()
    {
        QrCodeView code(260);
        code.resize(260, 260);
        const QString text = QString::fromLatin1(QByteArrayLiteral("a-device-code-of-this-length").toBase64());
        code.setText(text);
        QImage frame(1280, 720, QImage::Format_RGB32);
        frame.fill(QColor(0x88, 0x88, 0x80));
        QPainter painter(&frame);
        // A light desk around the code, as a phone screen held up to the camera.
        painter.fillRect(QRect(420, 150, 440, 420), QColor(0xEE, 0xEE, 0xEE));
        painter.drawImage(QPoint(510, 230), code.grab().toImage());
        painter.end();
        QStringList read;
        QBENCHMARK {
            read = decodeQrCodes(frame);
        }
        QCOMPARE(read, QStringList{text});
    }
};

QTEST_MAIN(BenchQrScan)
#include "qrScan.moc"
