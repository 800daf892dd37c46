#include "components/widgets/preparedText.h"

#include <QCache>
#include <QFontMetricsF>
#include <QTextLayout>

namespace {

QStaticText laidOut(const QString &line, const QFont &font)
{
    QStaticText prepared(line);
    prepared.setTextFormat(Qt::PlainText);
    prepared.prepare(QTransform(), font);
    return prepared;
}

QStringList brokenLines(const QString &text, const QFont &font, double width, int maxLines)
{
    const QFontMetricsF metrics(font);
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            lines.append(metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

PreparedText prepare(const QString &text, const QFont &font, double width, int maxLines)
{
    const QFontMetricsF metrics(font);
    PreparedText prepared;
    prepared.lineHeight = metrics.height();
    if (maxLines <= 1) {
        // Most lines fit: laid out once, measured by that layout.
        QStaticText line = laidOut(text, font);
        if (line.size().width() > width) {
            line = laidOut(metrics.elidedText(text, Qt::ElideRight, width), font);
        }
        prepared.lines.append(line);
        prepared.widths.append(line.size().width());
        return prepared;
    }
    for (const QString &line : brokenLines(text, font, width, maxLines)) {
        prepared.lines.append(laidOut(line, font));
        prepared.widths.append(metrics.horizontalAdvance(line));
    }
    return prepared;
}

}  // namespace

PreparedText preparedText(const QString &text, const QFont &font, double width, int maxLines)
{
    // Enough for the texts of several screens of cards and tiles; a text costs one.
    static QCache<QString, PreparedText> held(8000);
    const QString key = text + QChar(0x1f) + font.key() + QChar(0x1f) + QString::number(width, 'f', 1)
        + QChar(0x1f) + QString::number(maxLines);
    if (const PreparedText *found = held.object(key)) {
        return *found;
    }
    auto *prepared = new PreparedText(prepare(text, font, width, maxLines));
    const PreparedText copy = *prepared;
    held.insert(key, prepared);
    return copy;
}
