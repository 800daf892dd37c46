/*
 * Serves texts already broken, elided and laid out for painting, from caches that live as long as
 * the program. A request looks up its key first; on a miss, prepare() does the layout, on one path
 * for a single line and another for several, and the result is kept. Widths and line heights have
 * caches of their own. None of the caches has a lock, so calls must all come from one thread.
 */
#include "components/widgets/preparedText.h"

#include <QCache>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

#include <cmath>

namespace {

// Texts are found by their font itself: building a font's key text cost more than the lookup.
struct TextKey {
    QString text;
    QFont font;
    double width = 0;
    int maxLines = 1;

    bool operator==(const TextKey &) const = default;
};

// Hashes the same four fields that equality compares; a field added to the key must go in here
// too, or texts that differ in it share a bucket.
size_t qHash(const TextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.width, key.maxLines);
}

// Enough for the texts of several screens of cards and tiles; a text costs one.
constexpr int keptTexts = 8000;

QStaticText laidOut(const QString &line, const QFont &font)
{
    QStaticText prepared(line);
    prepared.setTextFormat(Qt::PlainText);
    // Laid out now for an unscaled painter, so that size() is known and drawing in the same font
    // starts from finished work.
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
        // The last allowed line takes all the remaining text, not just what the layout would put
        // on it, so that eliding sees the overflow. With maxLines 3, two lines are broken by the
        // layout and the third is the elided rest.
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
    static QCache<TextKey, PreparedText> held(keptTexts);
    // Widths within a tenth of a pixel lay out alike.
    TextKey key{text, font, std::round(width * 10) / 10, maxLines};
    if (const PreparedText *found = held.object(key)) {
        return *found;
    }
    // The layout uses the exact width of the call that came first: 100.04 and 99.96 both have the
    // key 100.0 and share one result.
    auto *prepared = new PreparedText(prepare(text, font, width, maxLines));
    // Copied before the insert, as the cache then owns the object and may delete it to make room.
    const PreparedText copy = *prepared;
    held.insert(std::move(key), prepared);
    return copy;
}

double preparedWidth(const QString &text, const QFont &font)
{
    static QCache<TextKey, double> widths(keptTexts);
    // Width and line count keep their defaults, so text and font alone tell entries apart.
    TextKey key{text, font};
    if (const double *held = widths.object(key)) {
        return *held;
    }
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    widths.insert(std::move(key), new double(width));
    return width;
}

double preparedLineHeight(const QFont &font)
{
    static QHash<QFont, double> heights;
    if (const auto found = heights.constFind(font); found != heights.cend()) {
        return *found;
    }
    // Values are returned by copy, so clearing leaves no caller with a dangling reference.
    if (heights.size() > 256) {
        heights.clear();  // fonts of a past scale or theme
    }
    return *heights.insert(font, QFontMetricsF(font).height());
}
