#pragma once
// Short texts of painted cards and tiles, laid out once per text, font and width and kept:
// a frame of many cards or tiles shapes no text again.

#include <QList>
#include <QStaticText>

class QFont;
class QString;

struct PreparedText {
    QList<QStaticText> lines;
    QList<double> widths;  // each line's
    double lineHeight = 0;
};

// `text` in `font` in at most `maxLines` lines of `width`, the last one elided at its right end.
// A single line that fits is laid out once, as it is drawn.
PreparedText preparedText(const QString &text, const QFont &font, double width, int maxLines);
// The advance of `text` as one line in `font`, measured once.
double preparedWidth(const QString &text, const QFont &font);
// The line height of `font`, measured once: a font made anew looks its metrics up again.
double preparedLineHeight(const QFont &font);
