/*
 * Recolours an SVG as text, before any parsing: a pattern matching the spellings of the source
 * colour is built, and each match is replaced by the target's hex form.
 */
#include "components/widgets/svgColorMapper.h"

#include "core/theme.h"

#include <QRegularExpression>

namespace {

// A target with transparency keeps it: Qt's SVG reader takes "#AARRGGBB".
QByteArray colourText(const QColor &color)
{
    const auto format = color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb;
    return color.name(format).toLatin1();
}

bool hasShortForm(const QColor &color)
{
    // A channel shortens to one hex digit when its two digits are equal, that is, when it is a
    // multiple of 17: 0x33 is 51, and 51 / 17 gives the digit 3.
    return color.red() % 17 == 0 && color.green() % 17 == 0 && color.blue() % 17 == 0;
}

QRegularExpression sourcePattern(const QColor &source)
{
    // The lookahead keeps a six-digit match from taking the front of an eight-digit colour, which
    // would leave two stray digits behind the replacement.
    QString alternatives = QStringLiteral("#%1(?![0-9A-Fa-f])")
                               .arg(source.name(QColor::HexRgb).mid(1));
    if (hasShortForm(source)) {
        alternatives += QStringLiteral("|#%1%2%3(?![0-9A-Fa-f])")
                            .arg(source.red() / 17, 0, 16)
                            .arg(source.green() / 17, 0, 16)
                            .arg(source.blue() / 17, 0, 16);
    }
    alternatives += QStringLiteral("|rgb\\(\\s*%1\\s*,\\s*%2\\s*,\\s*%3\\s*\\)")
                        .arg(source.red())
                        .arg(source.green())
                        .arg(source.blue());
    return QRegularExpression(alternatives, QRegularExpression::CaseInsensitiveOption);
}

}  // namespace

SvgColorMapper::SvgColorMapper(const QColor &source, const QColor &target)
    : m_source(source), m_target(target)
{
}

SvgColorMapper SvgColorMapper::toOutline()
{
    return SvgColorMapper(kitColors::brand, Theme::colors().outline);
}

QByteArray SvgColorMapper::apply(const QByteArray &svg) const
{
    if (m_source == m_target) {
        return svg;
    }
    QString text = QString::fromUtf8(svg);
    // One pass over the text, so a colour just written is not matched again.
    text.replace(sourcePattern(m_source), QString::fromLatin1(colourText(m_target)));
    return text.toUtf8();
}
