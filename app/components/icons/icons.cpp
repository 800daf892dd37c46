#include "components/icons/icons.h"

#include "core/fonts.h"

#include <QPainter>

namespace Icons {

namespace {

#define KELM_ICON_ENTRY(id, name, code) Entry{#id, name, QChar(char16_t(code))},
const Entry iconTable[] = {KELM_ICONS(KELM_ICON_ENTRY)};
#undef KELM_ICON_ENTRY

}  // namespace

std::span<const Entry> all()
{
    return iconTable;
}

QFont font(qreal size)
{
    QFont f(iconFontFamily());
    f.setPixelSize(qMax(1, qRound(size)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void paint(QPainter &painter, const QRectF &rect, QChar icon, qreal size, const QColor &color)
{
    painter.save();
    painter.setFont(font(size));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, QString(icon));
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
