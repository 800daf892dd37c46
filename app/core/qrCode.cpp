/*
 * Encodes bytes into a QR grid with libqrencode and paints such a grid with QPainter. encodeQr
 * copies the library's symbol into one byte per module, and paint reads that grid through dark(),
 * joining neighbouring dark modules of a row into one rectangle. The grid has no light margin of
 * its own, so whoever draws it must leave one around the box.
 */
#include "core/qrCode.h"

#include <QPainter>

#include <qrencode.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QRecLevel qrencodeLevel(QrLevel level)
{
    switch (level) {
    case QrLevel::L: return QR_ECLEVEL_L;
    case QrLevel::M: return QR_ECLEVEL_M;
    case QrLevel::Q: return QR_ECLEVEL_Q;
    case QrLevel::H: return QR_ECLEVEL_H;
    }
    return QR_ECLEVEL_L;
}

}  // namespace

void QrCode::paint(QPainter &painter, const QRectF &box, const QColor &color) const
{
    // A code that was never filled has size 0, which would be the divisor below.
    if (size == 0) {
        return;
    }
    const qreal module = std::min(box.width(), box.height()) / size;
    const QPointF origin = box.center() - QPointF(module * size, module * size) / 2;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Module edges on whole device pixels: no anti-aliased seams between neighbouring rows.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Neighbours round the same shared edge, so they meet without gap or overlap. With the origin
    // at 0 and modules 2.5 wide, the edges fall at 0, 3, 5 and 8, giving widths of 3, 2 and 3.
    const auto edgeX = [&](int x) { return qRound(origin.x() + x * module); };
    const auto edgeY = [&](int y) { return qRound(origin.y() + y * module); };
    for (int y = 0; y < size; ++y) {
        // Runs of dark modules as one rectangle.
        for (int x = 0; x < size;) {
            if (!dark(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < size && dark(end, y)) {
                ++end;
            }
            // Both corner points of a QRect lie inside it, hence the -1: a run from edge 3 to edge
            // 8 covers pixels 3 to 7.
            painter.drawRect(QRect(QPoint(edgeX(x), edgeY(y)), QPoint(edgeX(end) - 1, edgeY(y + 1) - 1)));
            x = end;
        }
    }
    painter.restore();
}

Parsed<QrCode> encodeQr(const QByteArray &data, QrLevel level)
{
    if (data.isEmpty()) {
        return ParseError{QString(), u"there is nothing to put in the QR code"_s};
    }
    // Version 0 lets the library pick the smallest symbol that fits, and the pointer frees that
    // symbol on each way out.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char *>(data.constData()), 0,
                          qrencodeLevel(level)),
        &QRcode_free);
    if (!code) {
        return ParseError{QString(), u"the data does not fit in a QR code"_s};
    }
    QrCode result;
    result.size = code->width;
    result.modules.resize(qsizetype(code->width) * code->width);
    for (qsizetype i = 0; i < result.modules.size(); ++i) {
        // Bit 0 of each libqrencode byte is the module's colour.
        result.modules[i] = char(code->data[i] & 1);
    }
    return result;
}
