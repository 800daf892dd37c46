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

// A disc of `radius` in `color` whose quarters are the corners; kept per thread, as cards are
// also drawn into images away from the screen's thread.
const QImage &corners(int radius, const QColor &color)
{
    thread_local QHash<quint64, QImage> held;
    const quint64 key = quint64(radius) << 32 | color.rgba();
    if (const auto found = held.constFind(key); found != held.cend()) {
        return *found;
    }
    if (held.size() > 64) {
        held.clear();  // colours of a past theme
    }
    QImage disc(2 * radius, 2 * radius, QImage::Format_ARGB32_Premultiplied);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(disc.rect()), radius, radius);
    painter.fillPath(shape, color);
    painter.end();
    return *held.insert(key, disc);
}

// The corner radius QPainterPath would draw: at most half of each side. None (-1) where the
// corners would not be quarter circles or the rectangle does not stand on whole device pixels.
int quickRadius(const QPainter &painter, const QRectF &rect, qreal radius)
{
    const QTransform &device = painter.deviceTransform();
    if (device.type() > QTransform::TxTranslate || painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return -1;
    }
    const QRectF onDevice = rect.translated(device.dx(), device.dy());
    const qreal across = qMin(radius, rect.width() / 2);
    const qreal down = qMin(radius, rect.height() / 2);
    const bool aligned = whole(onDevice.left()) && whole(onDevice.top()) && whole(rect.width())
        && whole(rect.height()) && whole(across);
    return aligned && across == down ? int(std::round(across)) : -1;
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
    painter.fillRect(box.adjusted(0, r, 0, -r), color);
    if (r == 0) {
        return;
    }
    painter.fillRect(QRect(box.left() + r, box.top(), box.width() - 2 * r, r), color);
    painter.fillRect(QRect(box.left() + r, box.bottom() + 1 - r, box.width() - 2 * r, r), color);
    const QImage &disc = corners(r, color);
    const int right = box.right() + 1 - r;
    const int bottom = box.bottom() + 1 - r;
    painter.drawImage(QRect(box.left(), box.top(), r, r), disc, QRect(0, 0, r, r));
    painter.drawImage(QRect(right, box.top(), r, r), disc, QRect(r, 0, r, r));
    painter.drawImage(QRect(box.left(), bottom, r, r), disc, QRect(0, r, r, r));
    painter.drawImage(QRect(right, bottom, r, r), disc, QRect(r, r, r, r));
}
