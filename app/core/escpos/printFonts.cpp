/*
 * Registers the three print faces with the font database and builds fonts from the family names it
 * reports. printFonts() keeps those names for the life of the process, and PrintFonts only
 * combines a name with size, weight and rendering settings.
 */
#include "core/escpos/printFonts.h"

#include <QFontDatabase>

#include <optional>

using namespace Qt::StringLiterals;

namespace escpos {

Parsed<QString> registerPrintFont(const QString &path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    // A negative id means the file was refused; a file that yields no family fails the same way.
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        return ParseError{QString(), u"the font %1 cannot be loaded"_s.arg(path)};
    }
    return families.first();
}

QFont PrintFonts::font(qreal points, bool bold) const
{
    QFont font(bold ? boldFamily : regularFamily);
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Outlines at their design shapes: the page is rasterised later at the printer's own dpi.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QFont PrintFonts::mono(qreal points) const
{
    // With the monospaced family in every slot, font() applies its usual size, weight, hinting and
    // kerning to it.
    QFont font = PrintFonts{monoFamily, monoFamily, monoFamily}.font(points);
    font.setStyleHint(QFont::Monospace);
    return font;
}

Parsed<PrintFonts> printFonts()
{
    // Filled only after all three files have registered, so a failed call leaves it empty and the
    // next call tries again.
    static std::optional<PrintFonts> loaded;
    if (loaded) {
        return *loaded;
    }
    Parsed<QString> regular = registerPrintFont(u":/assets/fonts/ArialMon.ttf"_s);
    if (!regular) {
        return regular.error();
    }
    Parsed<QString> bold = registerPrintFont(u":/assets/fonts/ArialMonBold.ttf"_s);
    if (!bold) {
        return bold.error();
    }
    Parsed<QString> mono = registerPrintFont(u":/assets/fonts/ArialMonMono.ttf"_s);
    if (!mono) {
        return mono.error();
    }
    loaded = PrintFonts{*regular, *bold, *mono};
    return *loaded;
}

}  // namespace escpos
