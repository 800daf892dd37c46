#include "core/escpos/escPosGenerator.h"

#include <algorithm>

namespace escpos {

namespace {

// Straight (not premultiplied) 8-bit channels, so that compositing sees the real alpha.
QImage straightArgb(const QImage &image)
{
    if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32) {
        return image;
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Paper (white or transparent) and full ink are most of a page; only the edges of strokes
// need the luminance.
bool isBandDot(QRgb pixel)
{
    if (qAlpha(pixel) == 0 || pixel == 0xFFFFFFFFu) {
        return false;
    }
    return pixel == 0xFF000000u || isDot(pixel);
}

// One band: for every column three bytes, byte k holding rows 8k to 8k + 7 of the band with
// the top row in the most significant bit. Rows are read in memory order, setting bits as
// dots are found.
void appendBand(QByteArray &out, const QImage &image, int width, int top)
{
    out.append("\x1b\x2a\x21", 3);
    out.append(char(width & 0xFF));
    out.append(char(width >> 8));
    const qsizetype start = out.size();
    out.append(QByteArray(qsizetype(width) * 3, '\0'));
    auto *columns = reinterpret_cast<quint8 *>(out.data() + start);
    const int rows = std::clamp(image.height() - top, 0, bandHeight);
    for (int row = 0; row < rows; ++row) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(top + row));
        quint8 *column = columns + row / 8;
        const quint8 bit = quint8(0x80 >> (row % 8));
        for (int x = 0; x < width; ++x, column += 3) {
            if (isBandDot(line[x])) {
                *column |= bit;
            }
        }
    }
    out.append('\n');
}

}  // namespace

int luminance(QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    // Most pixels of a page are paper or ink: no compositing needed.
    if (alpha == 0) {
        return 255;
    }
    if (alpha == 255) {
        return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000;
    }
    // Over white: c·a + 255·(255 − a), per channel, kept scaled by 255 until the end.
    const int paper = 255 * (255 - alpha);
    const int red = qRed(pixel) * alpha + paper;
    const int green = qGreen(pixel) * alpha + paper;
    const int blue = qBlue(pixel) * alpha + paper;
    return int((299LL * red + 587LL * green + 114LL * blue) / (1000LL * 255));
}

bool isDot(QRgb pixel)
{
    return luminance(pixel) < 128;
}

int bandCount(int height)
{
    return std::max(height, 0) / bandHeight + 1;
}

QByteArray EscPosGenerator::imageCentered(const QImage &image)
{
    const QImage picture = straightArgb(image);
    // A null picture is 0 × 0: one blank band of no columns.
    const int width = std::min(picture.width(), maxImageWidth);
    const int bands = bandCount(picture.height());

    QByteArray out;
    out.reserve(10 + qsizetype(bands) * (6 + 3 * qsizetype(width)));
    if (!m_centered) {
        out.append("\x1b\x61\x31", 3);
        m_centered = true;
    }
    out.append("\x1c\x2e", 2);
    out.append("\x1b\x33\x00", 3);
    for (int band = 0; band < bands; ++band) {
        appendBand(out, picture, width, band * bandHeight);
    }
    out.append("\x1b\x32", 2);
    return out;
}

QByteArray EscPosGenerator::feed(int lines)
{
    return QByteArray("\x1b\x64", 2) + char(std::clamp(lines, 0, 255));
}

QByteArray EscPosGenerator::emptyLines(int lines)
{
    return QByteArray(std::max(lines, 0), '\n');
}

QByteArray EscPosGenerator::cut()
{
    return QByteArray("\x1d\x56\x30", 3);
}

}  // namespace escpos
