#pragma once
// Which of the program's languages has the longest texts: the widths of all its translations
// in the program's font, summed (a key a language lacks counts with the Mongolian text it
// falls back to).

#include "localize/lang.h"

#include <QList>
#include <QString>

struct LanguageWidth {
    QString code;
    double width = 0;  // pixels at 16 px
};

// Widest first.
QList<LanguageWidth> languageWidths(const Translations &translations);
