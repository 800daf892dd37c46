#pragma once
// A colour swap applied while an SVG is drawn: every colour equal to the source becomes the
// target, all others stay. The kit's SVG assets are drawn in the brand teal, which is mapped to
// the theme's outline colour, so they follow the light and the dark theme.

#include <QByteArray>
#include <QColor>

class SvgColorMapper {
public:
    SvgColorMapper(const QColor &source, const QColor &target);

    // The brand teal to the current theme's outline colour, the mapping of every kit icon.
    static SvgColorMapper toOutline();

    // The SVG document with the source colour rewritten, in every way SVG writes a colour
    // ("#00394D", "#00394d", "#039" where the colour allows it, "rgb(0, 57, 77)").
    QByteArray apply(const QByteArray &svg) const;

    QColor source() const { return m_source; }
    QColor target() const { return m_target; }

private:
    QColor m_source;
    QColor m_target;
};
