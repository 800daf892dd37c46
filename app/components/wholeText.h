#pragma once
// A text that must show whole, whatever the width it is given (a kitchen card's place, whose
// table number comes last), says so, so that the layout check holds it to never being cut.

#include <QWidget>

inline constexpr char wholeTextProperty[] = "kelmWholeText";

inline void markWhole(QWidget *text)
{
    text->setProperty(wholeTextProperty, true);
}
