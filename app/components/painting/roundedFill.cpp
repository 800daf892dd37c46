#include "components/painting/roundedFill.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

bool whole(qreal value)
{
    return qAbs(value - std::round(value)) < 1e-6;
}

enum class Shape { corners, disc };

// A square of `side` in `color`: a rounded rectangle whose quarters are the corners, or an
// ellipse. Kept per thread, as cards are also drawn into images away from the screen's thread.
const QImage &kept(Shape shape, int side, const QColor &color)
{
    thread_local QHash<quint64, QImage> held;
    const quint64 key = quint64(shape) << 48 | quint64(side) << 32 | color.rgba();
    if (const auto found = held.constFind(key); found != held.cend()) {
        return *found;
    }
    if (held.size() > 64) {
        held.clear();  // colours of a past theme
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (shape == Shape::corners) {
        path.addRoundedRect(QRectF(image.rect()), side / 2.0, side / 2.0);
    } else {
        path.addEllipse(QRectF(image.rect()));
    }
    painter.fillPath(path, color);
    painter.end();
    return *held.insert(key, image);
}

// Whether `rect` stands on whole device pixels under a painter that only moves what it draws.
bool onWholePixels(const QPainter &painter, const QRectF &rect)
{
    const QTransform &device = painter.deviceTransform();
    if (device.type() > QTransform::TxTranslate || painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return false;
    }
    const QRectF onDevice = rect.translated(device.dx(), device.dy());
    return whole(onDevice.left()) && whole(onDevice.top()) && whole(rect.width()) && whole(rect.height());
}

// The corner radius QPainterPath would draw: at most half of each side. None (-1) where the
// corners would not be quarter circles or the rectangle does not stand on whole device pixels.
int quickRadius(const QPainter &painter, const QRectF &rect, qreal radius)
{
    const qreal across = qMin(radius, rect.width() / 2);
    const qreal down = qMin(radius, rect.height() / 2);
    const bool aligned = onWholePixels(painter, rect) && whole(across);
    return aligned && across == down ? int(std::round(across)) : -1;
}

// A plain fill. Qt blends a translucent fill row by row and hands one of 96 rows or more to its
// thread pool: such a fill goes in bands of fewer rows.
void fillPlain(QPainter &painter, const QRect &rect, const QColor &color)
{
    constexpr int bandRows = 64;
    if (color.alpha() == 255 || rect.height() <= bandRows) {
        painter.fillRect(rect, color);
        return;
    }
    for (int top = rect.top(); top <= rect.bottom(); top += bandRows) {
        painter.fillRect(QRect(rect.left(), top, rect.width(), qMin(bandRows, rect.bottom() + 1 - top)), color);
    }
}

}  // namespace

void fillRoundedRect(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color)
{
    if (color.alpha() == 0 || rect.isEmpty()) {
        return;
    }
    const int r = quickRadius(painter, rect, qMax<qreal>(radius, 0));
    if (r < 0) {
        QPainterPath shape;
        shape.addRoundedRect(rect, radius, radius);
        painter.fillPath(shape, color);
        return;
    }
    const QRect box = rect.toRect();
    fillPlain(painter, box.adjusted(0, r, 0, -r), color);
    if (r == 0) {
        return;
    }
    fillPlain(painter, QRect(box.left() + r, box.top(), box.width() - 2 * r, r), color);
    fillPlain(painter, QRect(box.left() + r, box.bottom() + 1 - r, box.width() - 2 * r, r), color);
    const QImage &disc = kept(Shape::corners, 2 * r, color);
    const int right = box.right() + 1 - r;
    const int bottom = box.bottom() + 1 - r;
    painter.drawImage(QRect(box.left(), box.top(), r, r), disc, QRect(0, 0, r, r));
    painter.drawImage(QRect(right, box.top(), r, r), disc, QRect(r, 0, r, r));
    painter.drawImage(QRect(box.left(), bottom, r, r), disc, QRect(0, r, r, r));
    painter.drawImage(QRect(right, bottom, r, r), disc, QRect(r, r, r, r));
}

void fillEllipse(QPainter &painter, const QRectF &rect, const QColor &color)
{
    if (color.alpha() == 0 || rect.isEmpty()) {
        return;
    }
    if (rect.width() != rect.height() || !onWholePixels(painter, rect)) {
        QPainterPath shape;
        shape.addEllipse(rect);
        painter.fillPath(shape, color);
        return;
    }
    const QRect box = rect.toRect();
    painter.drawImage(box.topLeft(), kept(Shape::disc, box.width(), color));
}
