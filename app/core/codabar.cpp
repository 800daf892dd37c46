#include "core/codabar.h"

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t codabarAlphabet[] = u"0123456789-$:/.+ABCD";
// Seven elements per character, bar first, alternating bar and space; a set bit (the first
// element in bit 6) is wide.
constexpr int codabarWidths[] = {0x003, 0x006, 0x009, 0x060, 0x012, 0x042, 0x021, 0x024, 0x030, 0x048,
                                 0x00c, 0x018, 0x045, 0x051, 0x054, 0x015, 0x01a, 0x029, 0x00b, 0x00e};

int codabarIndex(QChar character)
{
    for (int i = 0; codabarAlphabet[i] != 0; ++i) {
        if (codabarAlphabet[i] == character.unicode()) {
            return i;
        }
    }
    return -1;
}

void appendCodabarCharacter(QString &modules, int index, int wideModules)
{
    for (int element = 0; element < 7; ++element) {
        const bool wide = codabarWidths[index] & (0x40 >> element);
        modules += QString(wide ? wideModules : 1, element % 2 == 0 ? u'1' : u'0');
    }
}

}  // namespace

Parsed<QString> codabarModules(const QString &data, QChar start, QChar stop, int wideModules)
{
    const QString framed = start + data + stop;
    QString modules;
    for (qsizetype i = 0; i < framed.size(); ++i) {
        const int index = codabarIndex(framed.at(i));
        const bool guard = i == 0 || i == framed.size() - 1;
        // Start and stop are A–D (the last four), the data never.
        if (index < 0 || guard != (index >= 16)) {
            return ParseError{QString(), u"\"%1\" cannot be written in Codabar"_s.arg(framed.at(i))};
        }
        if (i > 0) {
            modules += u'0';
        }
        appendCodabarCharacter(modules, index, wideModules);
    }
    return modules;
}
