#include "components/icons/icons.h"

#include "core/fonts.h"

#include <QHash>
#include <QPainter>
#include <QStaticText>

namespace Icons {

namespace {

#define KELM_ICON_ENTRY(id, name, code) Entry{#id, name, QChar(char16_t(code))},
const Entry iconTable[] = {KELM_ICONS(KELM_ICON_ENTRY)};
#undef KELM_ICON_ENTRY

// An icon laid out once per size: shaping a glyph cost more than drawing it. Per thread, as
// icons are also drawn into images away from the screen's thread.
const QStaticText &laidOut(QChar icon, const QFont &font)
{
    thread_local QHash<quint64, QStaticText> held;
    const quint64 key = quint64(icon.unicode()) << 32 | quint32(font.pixelSize());
    if (const auto found = held.constFind(key); found != held.cend()) {
        return *found;
    }
    QStaticText glyph{QString(icon)};
    glyph.setTextFormat(Qt::PlainText);
    glyph.prepare(QTransform(), font);
    return *held.insert(key, glyph);
}

}  // namespace

std::span<const Entry> all()
{
    return iconTable;
}

QFont font(qreal size)
{
    // A copy of a kept font keeps its glyph engine: a font made anew looks it up again.
    thread_local QHash<int, QFont> held;
    const int pixels = qMax(1, qRound(size));
    if (const auto found = held.constFind(pixels); found != held.cend()) {
        return *found;
    }
    QFont f(iconFontFamily());
    f.setPixelSize(pixels);
    f.setHintingPreference(QFont::PreferNoHinting);
    return *held.insert(pixels, f);
}

void paint(QPainter &painter, const QRectF &rect, QChar icon, qreal size, const QColor &color)
{
    const QFont iconFont = font(size);
    const QStaticText &glyph = laidOut(icon, iconFont);
    // Centred as a text aligned to the centre of `rect`, and cut to it where it overflows.
    const QSizeF side = glyph.size();
    const QRectF bounds(rect.center() - QPointF(side.width() / 2, side.height() / 2), side);
    painter.save();
    painter.setFont(iconFont);
    painter.setPen(color);
    if (!rect.contains(bounds)) {
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    painter.drawStaticText(bounds.topLeft(), glyph);
    painter.restore();
}

QPixmap pixmap(QChar icon, qreal size, const QColor &color, qreal devicePixelRatio)
{
    const int side = qCeil(size * devicePixelRatio);
    QPixmap result(side, side);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, QRectF(0, 0, size, size), icon, size, color);
    return result;
}

QIcon icon(QChar icon, qreal size, const QColor &color)
{
    QIcon result;
    for (const qreal ratio : {1.0, 2.0}) {
        result.addPixmap(pixmap(icon, size, color, ratio));
    }
    return result;
}

}  // namespace Icons
