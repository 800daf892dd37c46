/*
 * Fills a square image with one colour and encodes it as PNG in memory.
 */
#include "plainPicture.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace kelmtest {

QByteArray plainPicture(int seed, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    // Seeds 1 and 2 give hues 37 and 74; seed 10 wraps from 370 to 10.
    image.fill(QColor::fromHsv((seed * 37) % 360, 120, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace kelmtest
