#pragma once
// The fonts of printed labels and receipts, shipped as assets/fonts/ArialMon.ttf (regular) and
// ArialMonBold.ttf (bold): a sans serif with the Mongolian Cyrillic letters; ArialMonMono.ttf is
// its monospaced face, for the text under bar codes.

#include "core/parsed.h"

#include <QFont>
#include <QString>

namespace escpos {

struct PrintFonts {
    QString regularFamily;
    QString boldFamily;
    QString monoFamily;

    // The regular or bold face at `points` (typographic points, whatever the device).
    QFont font(qreal points, bool bold = false) const;
    QFont mono(qreal points) const;
};

// Registers the files with the font database on the first call of the process (later calls
// reuse them); a file that cannot be registered fails with its name.
Parsed<PrintFonts> printFonts();

// Registers one shipped font file with the font database: its family, or a failure with its name.
Parsed<QString> registerPrintFont(const QString &path);

}  // namespace escpos
