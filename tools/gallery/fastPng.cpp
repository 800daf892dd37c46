/*
 * Encodes a picture as a PNG in memory and writes it out in one go. filteredRows turns the pixels
 * into filtered RGB rows, deflateRows compresses them, and writeFastPng wraps the result in
 * header, data and end chunks. The file is opened only after compression has succeeded.
 */
#include "fastPng.h"

#include <QByteArray>
#include <QSaveFile>
#include <QtEndian>

#include <zlib.h>

namespace {

void appendBigEndian(QByteArray &out, quint32 value)
{
    const quint32 big = qToBigEndian(value);
    out.append(reinterpret_cast<const char *>(&big), 4);
}

// The checksum covers the type and the data but not the length, so it starts at `start`. The
// pointer is taken after the appends, since they may move the buffer.
void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    appendBigEndian(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto *typed = reinterpret_cast<const Bytef *>(out.constData() + start);
    appendBigEndian(out, quint32(::crc32(::crc32(0, nullptr, 0), typed, uInt(out.size() - start))));
}

// The rows as RGB, each behind its filter byte 1 (Sub: a byte less the one a pixel to its left),
// read from 32-bit pixels in one pass.
QByteArray filteredRows(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const int width = pixels.width();
    // One filter byte and three bytes a pixel: 2 x 3 pixels take 3 * (2 * 3 + 1) = 21 bytes.
    QByteArray rows(qsizetype(pixels.height()) * (qsizetype(width) * 3 + 1), Qt::Uninitialized);
    auto *at = reinterpret_cast<uchar *>(rows.data());
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(pixels.constScanLine(y));
        *at++ = 1;
        // Back to zero for each row, so its first pixel is stored unchanged.
        quint32 left = 0;
        for (int x = 0; x < width; ++x) {
            const quint32 pixel = line[x];
            // The cast drops the higher channels and wraps modulo 256: 10 after 20 gives 246.
            at[0] = uchar((pixel >> 16) - (left >> 16));
            at[1] = uchar((pixel >> 8) - (left >> 8));
            at[2] = uchar(pixel - left);
            at += 3;
            left = pixel;
        }
    }
    return rows;
}

bool deflateRows(const QByteArray &rows, QByteArray *out)
{
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
        return false;
    }
    // Room for the worst case, so that a single deflate call can finish.
    out->resize(qsizetype(deflateBound(&stream, uLong(rows.size()))));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(rows.constData()));
    stream.avail_in = uInt(rows.size());
    stream.next_out = reinterpret_cast<Bytef *>(out->data());
    stream.avail_out = uInt(out->size());
    const int result = deflate(&stream, Z_FINISH);
    out->resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

}  // namespace

bool writeFastPng(const QImage &image, const QString &path, QString *error)
{
    QByteArray compressed;
    if (!deflateRows(filteredRows(image), &compressed)) {
        *error = QStringLiteral("deflate failed");
        return false;
    }
    QByteArray header;
    appendBigEndian(header, quint32(image.width()));
    appendBigEndian(header, quint32(image.height()));
    header.append(char(8));  // bits per channel
    header.append(char(2));  // truecolour
    header.append(3, char(0));  // deflate, adaptive filtering, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // Signature, three chunk frames and the header data take 8 + 3 * 12 + 13 = 57 bytes, within
    // the 64.
    png.reserve(compressed.size() + 64);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", QByteArray());
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier picture
    // intact.
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
