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
    return color.red() % 17 == 0 && color.green() % 17 == 0 && color.blue() % 17 == 0;
}

QRegularExpression sourcePattern(const QColor &source)
{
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
    : source_(source), target_(target)
{
}

SvgColorMapper SvgColorMapper::toOutline()
{
    return SvgColorMapper(kitColors::brand, Theme::colors().outline);
}

QByteArray SvgColorMapper::apply(const QByteArray &svg) const
{
    if (source_ == target_) {
        return svg;
    }
    QString text = QString::fromUtf8(svg);
    text.replace(sourcePattern(source_), QString::fromLatin1(colourText(target_)));
    return text.toUtf8();
}
