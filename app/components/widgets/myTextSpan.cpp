/*
 * Turns marked-up words into styled runs, and a run into the character format it is drawn with.
 * toInlineSpan splits the text at blanks and passes each word to styledWord, which reads the
 * marker. Colours stay unset there and are looked up in the theme when format is called.
 */
#include "components/widgets/myTextSpan.h"

#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "core/theme.h"

using namespace Qt::StringLiterals;

QColor defaultTextColor()
{
    const ColorScheme &colors = Theme::colors();
    return colors.outline.isValid() ? colors.outline : colors.onBackground;
}

QTextCharFormat MyTextSpan::format() const
{
    QFont font = appFont(fontSize, fontWeight);
    font.setItalic(italic);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing * textScale);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(color.value_or(defaultTextColor()));
    return format;
}

namespace ExtendedString {

namespace {

struct Marker {
    QString prefix;
    bool bold;
    bool italic;
    bool money;
};

// Tried in this order; the first one a word starts with decides.
const QList<Marker> markers = {
    {u"#bold_"_s, true, false, false},
    {u"#bolditalic_"_s, true, true, false},
    {u"#italic_"_s, false, true, false},
    {u"#money_"_s, false, false, true},
    {u"#moneybolditalic_"_s, true, true, true},
    {u"#moneybold_"_s, true, false, true},
    {u"#moneyitalic_"_s, false, true, true},
};

MyTextSpan styledWord(const QString &word, const InlineSpanOptions &options)
{
    MyTextSpan span{.text = word,
                    .fontSize = options.fontSize,
                    .fontWeight = options.fontWeight,
                    .lineHeight = options.lineHeight};
    for (const Marker &marker : markers) {
        if (!word.startsWith(marker.prefix)) {
            continue;
        }
        // The prefix goes before the underscores turn into blanks, or it would no longer be found:
        // "#bolditalic_Buy_now" becomes "Buy now". toMoney therefore gets the text without its
        // marker.
        const QString text = QString(word).remove(marker.prefix).replace(u'_', u' ');
        span.text = marker.money ? toMoney(text) : text;
        span.fontWeight = marker.bold ? options.bold : options.fontWeight;
        span.italic = marker.italic;
        break;
    }
    return span;
}

}  // namespace

QList<MyTextSpan> toInlineSpan(const QString &text, const InlineSpanOptions &options)
{
    const QStringList words = text.split(u' ');
    QList<MyTextSpan> spans;
    spans.reserve(words.size());
    for (qsizetype i = 0; i < words.size(); ++i) {
        MyTextSpan span = styledWord(words.at(i), options);
        if (i + 1 < words.size()) {
            // Added after styling, so that toMoney does not see the blank. Empty words from double
            // blanks are kept, so "a  b" gives the runs "a ", " " and "b".
            span.text += u' ';
        }
        spans.append(span);
    }
    return spans;
}

}  // namespace ExtendedString
