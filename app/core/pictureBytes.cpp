/*
 * Lets picture bytes through only when they decode: a raster picture is decoded as a test and
 * handed back unchanged, while an SVG is rendered and replaced by PNG bytes.
 */
#include "core/pictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace {

// An SVG without a size of its own is drawn this wide.
constexpr int svgSide = 1024;

std::optional<QByteArray> svgAsPng(const QByteArray &bytes)
{
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid()) {
        return std::nullopt;
    }
    QSize size = renderer.defaultSize();
    if (size.isEmpty()) {
        size = QSize(svgSide, svgSide);
    }
    // The longer side is brought between 256 and 1024 with the proportions kept: 2000 × 1000
    // becomes 1024 × 512, and 100 × 50 becomes 256 × 128.
    size.scale(std::clamp(std::max(size.width(), size.height()), 256, svgSide),
               std::clamp(std::max(size.width(), size.height()), 256, svgSide), Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with uninitialised pixels, which would show wherever the SVG draws
    // nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return png;
}

}  // namespace

std::optional<QByteArray> checkedPictureBytes(const QByteArray &bytes, bool svg)
{
    if (svg) {
        return svgAsPng(bytes);
    }
    if (QImage::fromData(bytes).isNull()) {
        return std::nullopt;
    }
    return bytes;
}
