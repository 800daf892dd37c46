#include "check/contrast.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace layout {

namespace {

// Pixels of a picture are compared by colour; alpha is already flattened by the grab.
QRgb opaque(QRgb pixel)
{
    return pixel | 0xFF000000u;
}

}  // namespace

QColor surfaceColor(const QImage &image, const QList<QRect> &region)
{
    // Counted by runs of one colour: a surface is mostly long runs.
    QHash<QRgb, int> counts;
    const QRect bounds = image.rect();
    for (const QRect &part : region) {
        const QRect r = part.intersected(bounds);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            int x = r.left();
            while (x <= r.right()) {
                const QRgb colour = opaque(line[x]);
                int run = 1;
                while (x + run <= r.right() && opaque(line[x + run]) == colour) {
                    ++run;
                }
                counts[colour] += run;
                x += run;
            }
        }
    }
    QRgb best = 0;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return bestCount > 0 ? QColor::fromRgb(best) : QColor();
}

double inkContrast(const QImage &image, const QRect &box)
{
    const QRect r = box.intersected(image.rect());
    const QColor surface = surfaceColor(image, {r});
    if (!surface.isValid()) {
        return 1;
    }
    const double surfaceLuminance = relativeLuminance(surface);
    std::vector<double> ink;
    QHash<QRgb, double> known;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QRgb last = 0;
        double ratio = 0;
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb pixel = opaque(line[x]);
            if (x == r.left() || pixel != last) {  // a run of one colour is looked up once
                auto found = known.constFind(pixel);
                if (found == known.cend()) {
                    const double l = relativeLuminance(QColor::fromRgb(pixel));
                    found = known.insert(pixel, (std::max(l, surfaceLuminance) + 0.05)
                                                    / (std::min(l, surfaceLuminance) + 0.05));
                }
                last = pixel;
                ratio = found.value();
            }
            if (ratio > 1.01) {
                ink.push_back(ratio);
            }
        }
    }
    if (ink.size() < 4) {
        return 1;
    }
    // The strongest ink that a few pixels share: thin strokes reach their colour in their
    // cores only, which are few; a stray pixel of something else is one or two.
    const size_t index = std::max<size_t>(3, ink.size() / 200);
    std::nth_element(ink.begin(), ink.begin() + index, ink.end(), std::greater<>());
    return ink[index];
}

}  // namespace layout
