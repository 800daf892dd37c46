// The QR view read back by a real decoder: what it draws is what a phone reads.

#include "components/widgets/qrCodeView.h"
#include "support/testRegistry.h"

#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The text a QR reader finds in the view's picture; empty when it finds none.
QString decodedQrText(QrCodeView &view)
{
    // Grayscale8 stores one byte per pixel, which is what the Lum format below tells the decoder
    // to expect.
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    // The image view borrows the QImage's bytes, so `image` has to outlive the decoding. The row
    // stride is passed on its own because QImage pads rows to four bytes and a row can be longer
    // than the width.
    const ZXing::ImageView pixels(image.constBits(), image.width(), image.height(),
                                  ZXing::ImageFormat::Lum, int(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(pixels, hints);
    if (!result.isValid()) {
        return {};
    }
    const auto &bytes = result.bytes();
    // The decoder's raw bytes are read as UTF-8, so the Cyrillic row compares equal only if the
    // view encoded its text that way.
    return QString::fromUtf8(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

}  // namespace

class TestQrCodeView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesToItsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::newRow("ASCII") << u"kelm-device-01"_s << QColor(Qt::black);
        QTest::newRow("Cyrillic") << u"Төхөөрөмж Өлзий Үүрийн"_s << QColor(0x00, 0x39, 0x4D);
        QTest::newRow("Base64 with +, / and =") << u"a+b/c=YWJj+/8="_s << QColor(0x6B, 0x3F, 0xA0);
    }
    void decodesToItsText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QrCodeView view(300, QrLevel::L);
        view.setColor(color);
        view.setText(text);
        QVERIFY(view.hasCode());
        QCOMPARE(decodedQrText(view), text);
    }

    void emptyTextIsBlank()
    {
        QrCodeView view(120, QrLevel::L);
        // A code is drawn first, so the empty text has to remove an existing one.
        view.setText(u"x"_s);
        view.setText(QString());
        QVERIFY(!view.hasCode());
        const QImage image = view.grab().toImage();
        // The expected picture takes the grabbed image's format, so the comparison turns on size
        // and pixels alone.
        QImage white(QSize(120, 120), image.format());
        white.fill(Qt::white);
        QCOMPARE(image, white);
    }
};

KELM_TEST(TestQrCodeView)
#include "tst_qrCodeView.moc"
