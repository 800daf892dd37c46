/*
 * Sums, for each language, the advance widths of the texts behind the Mongolian table's keys and
 * sorts the sums; that table decides which keys count, so a key found only in another language is
 * not measured.
 */
#include "longestLanguage.h"

#include "core/fonts.h"
#include "core/utils.h"

#include <QFontMetricsF>

#include <algorithm>

using namespace Qt::StringLiterals;

QList<LanguageWidth> languageWidths(const Translations &translations)
{
    const QFontMetricsF metrics(appFont(16, QFont::Medium));
    const TranslationTable mongolian = translations.value(u"mn"_s);
    QList<LanguageWidth> widths;
    for (const QString &code : utils::languages) {
        const TranslationTable table = translations.value(code);
        LanguageWidth measured{code, 0};
        for (auto it = mongolian.cbegin(); it != mongolian.cend(); ++it) {
            if (it.key().startsWith(u"qt/"_s)) {
                continue;  // Qt's own dialogs, which no screen of the gallery shows
            }
            measured.width += metrics.horizontalAdvance(table.value(it.key(), it.value()));
        }
        widths.append(measured);
    }
    // std::sort is not stable, so languages of equal width may come in either order.
    std::sort(widths.begin(), widths.end(),
              [](const LanguageWidth &a, const LanguageWidth &b) { return a.width > b.width; });
    return widths;
}
