#pragma once
// The program's fonts: Nunito for all text, Noto Sans CJK behind it for Chinese, Japanese and
// Korean, and the Material icon font. Sizes are given as the screens state them (logical
// pixels) and shown with the fixed text scale, whatever the platform's font size is.

#include <QFont>
#include <QString>
#include <QStringList>

inline constexpr double textScale = 1.1;

// Registers the shipped fonts and makes Nunito the application font. Call once the
// QApplication exists and before the screens are built.
void loadFonts();

// Registers every font file in `folder`. A file that cannot be registered is reported on the
// console and skipped. Returns the families registered.
QStringList registerFonts(const QString &folder);

// The application's font families at `logicalSize` times the text scale.
QFont appFont(qreal logicalSize, QFont::Weight weight = QFont::Normal);

// The family that draws icons: a code point of MaterialIcons-Regular.codepoints is an icon.
QString iconFontFamily();
