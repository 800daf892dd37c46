#pragma once
// A styled run of text for a paragraph of mixed styles, and the word markup that turns a plain
// text into such runs: "#bold_", "#italic_", "#money_" ... at the start of a word style that
// word, and "_" in a marked word stands for a blank ("#bold_Free_delivery" → bold "Free
// delivery"). Runs are shown by MyText (components/widgets/myText.h).

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <optional>

// The colour of kit text that names none: the theme's outline colour, or its on-background
// colour when the theme has no outline.
QColor defaultTextColor();

struct MyTextSpan {
    QString text{};
    std::optional<QColor> color{};  // none: defaultTextColor()
    qreal fontSize = 16;
    bool italic = false;
    QFont::Weight fontWeight = QFont::Normal;
    qreal letterSpacing = 0.1;
    qreal lineHeight = 24;  // the line box, in logical pixels

    // The run's font (Nunito, with the text scale) and colour, as a character format.
    QTextCharFormat format() const;

    bool operator==(const MyTextSpan &) const = default;
};

namespace ExtendedString {

struct InlineSpanOptions {
    QFont::Weight bold = QFont::Bold;  // the weight of marked bold words
    qreal fontSize = 16;
    QFont::Weight fontWeight = QFont::Normal;  // every other word
    qreal lineHeight = 24;
};

// One run per blank-separated word, each but the last ending in its blank.
QList<MyTextSpan> toInlineSpan(const QString &text, const InlineSpanOptions &options = {});

}  // namespace ExtendedString
