#pragma once
// The fill of a primary button on the theme's surfaces, and the ink of its title and icon: the
// kit's teal on the light theme, the accent on the dark one, whose surfaces are that teal (a
// button filled with it shows no shape there). The kit's NextButton is filled the same way.

#include "core/colorContrast.h"
#include "core/theme.h"

#include <QColor>

struct PrimaryFill {
    QColor fill;
    QColor ink;  // white where it reads on the fill, else the kit's teal
};

inline PrimaryFill primaryFill()
{
    const QColor fill = Theme::colors().onSecondary;
    return {fill, readableOn(fill, Qt::white, kitColors::brand)};
}
