/*
 * Checks the ESC/POS bytes made for images, line feeds and the cut against byte strings spelled
 * out by hand. An image test paints a small picture and expects the start bytes, its bands of 24
 * rows and the end bytes, in that order. The generator remembers between images that it has
 * centred the paper, so tests that compare a whole stream start with a new one, and one test calls
 * the same generator twice to see the difference.
 */
#include "core/escpos/escPosGenerator.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// ESC a 1 centres, FS . leaves Kanji mode and ESC 3 0 sets the line spacing to 0, so that bands
// join without a gap. fromHex skips the spaces.
const QByteArray escPosStart = QByteArray::fromHex("1b6131 1c2e 1b3300");
const QByteArray escPosEnd = QByteArray::fromHex("1b32");

// One band of `width` columns, each column the same three bytes.
QByteArray escPosBand(int width, const QByteArray &column)
{
    // ESC * in mode 33 takes columns of 24 dots, three bytes each; the width goes before them, low
    // byte first.
    QByteArray band = QByteArray::fromHex("1b2a21");
    band.append(char(width & 0xFF)).append(char(width >> 8));
    band.append(column.repeated(width));
    return band.append('\n');
}

QImage filledImage(int width, int height, QRgb colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    // fromRgba keeps the alpha, which QColor(QRgb) would drop, and fill(QColor) converts the
    // colour to the image's format.
    image.fill(QColor::fromRgba(colour));
    return image;
}

const QByteArray allDots = QByteArray::fromHex("ffffff");
const QByteArray noDots = QByteArray::fromHex("000000");
const QByteArray topDot = QByteArray::fromHex("800000");

}  // namespace

class TestEscPosGenerator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void centredImage_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QByteArray>("bands");
        const QRgb black = qRgb(0, 0, 0);
        QTest::newRow("1 x 1 black") << filledImage(1, 1, black) << escPosBand(1, topDot);
        // 24 rows fill one band exactly and still get a second, blank one, so 24 and 25 rows both
        // give two bands.
        QTest::newRow("8 x 24 black: a whole blank band follows")
            << filledImage(8, 24, black) << escPosBand(8, allDots) + escPosBand(8, noDots);
        QTest::newRow("8 x 25 black: the second band holds one row")
            << filledImage(8, 25, black) << escPosBand(8, allDots) + escPosBand(8, topDot);
        QTest::newRow("300 wide: nL nH = 2C 01") << filledImage(300, 1, black) << escPosBand(300, topDot);
        QTest::newRow("grey 127 is a dot") << filledImage(2, 1, qRgb(127, 127, 127)) << escPosBand(2, topDot);
        QTest::newRow("grey 128 is paper") << filledImage(2, 1, qRgb(128, 128, 128)) << escPosBand(2, noDots);
        // Luma weights: red reads 76, green 149.
        QTest::newRow("red is a dot") << filledImage(1, 1, qRgb(255, 0, 0)) << escPosBand(1, topDot);
        QTest::newRow("green is paper") << filledImage(1, 1, qRgb(0, 255, 0)) << escPosBand(1, noDots);
        // These pixels are black under their zero alpha: they would print as dots if alpha were
        // ignored.
        QTest::newRow("transparent is paper") << filledImage(3, 1, qRgba(0, 0, 0, 0)) << escPosBand(3, noDots);
        QTest::newRow("transparent, premultiplied")
            << filledImage(3, 1, qRgba(0, 0, 0, 0), QImage::Format_ARGB32_Premultiplied) << escPosBand(3, noDots);
        // Black at alpha 128 over white is grey 127, at alpha 127 grey 128.
        QTest::newRow("black at alpha 128") << filledImage(1, 1, qRgba(0, 0, 0, 128)) << escPosBand(1, topDot);
        QTest::newRow("black at alpha 127") << filledImage(1, 1, qRgba(0, 0, 0, 127)) << escPosBand(1, noDots);
    }

    void centredImage()
    {
        QFETCH(QImage, image);
        QFETCH(QByteArray, bands);
        escpos::EscPosGenerator generator;
        QCOMPARE(generator.imageCentered(image).toHex(' '), (escPosStart + bands + escPosEnd).toHex(' '));
    }

    // Column layout: byte k of a column holds rows 8k..8k+7 of the band, top row in the MSB.
    void columnsReadTopDown()
    {
        QImage image = filledImage(2, 24, qRgb(255, 255, 255));
        image.setPixel(0, 0, qRgb(0, 0, 0));
        image.setPixel(0, 9, qRgb(0, 0, 0));
        image.setPixel(1, 23, qRgb(0, 0, 0));
        escpos::EscPosGenerator generator;
        // Row 0 is the top bit of byte 0 (80), row 9 the second bit of byte 1 (40), row 23 the
        // lowest bit of byte 2 (01).
        const QByteArray columns = QByteArray::fromHex("804000") + QByteArray::fromHex("000001");
        QByteArray band = QByteArray::fromHex("1b2a21 0200") + columns + '\n';
        QCOMPARE(generator.imageCentered(image).toHex(' '),
                 (escPosStart + band + escPosBand(2, noDots) + escPosEnd).toHex(' '));
    }

    void secondImageIsAlreadyCentred()
    {
        escpos::EscPosGenerator generator;
        const QImage image = filledImage(1, 1, qRgb(0, 0, 0));
        // This call must come first: it uses up the centring command, which the next call then
        // leaves out.
        QVERIFY(generator.imageCentered(image).startsWith(QByteArray::fromHex("1b6131")));
        QCOMPARE(generator.imageCentered(image).toHex(' '),
                 (QByteArray::fromHex("1c2e 1b3300") + escPosBand(1, topDot) + escPosEnd).toHex(' '));
    }

    void feedLinesAndCut()
    {
        QCOMPARE(escpos::EscPosGenerator::feed(4), QByteArray::fromHex("1b6404"));
        QCOMPARE(escpos::EscPosGenerator::emptyLines(5), QByteArray(5, '\n'));
        QCOMPARE(escpos::EscPosGenerator::cut(), QByteArray::fromHex("1d5630"));
    }
};

KELM_TEST(TestEscPosGenerator)
#include "tst_escPosGenerator.moc"
