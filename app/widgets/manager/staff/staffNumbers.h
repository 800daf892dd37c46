#pragma once
// How the staff forms take hours and pay coefficients: with a decimal point or a decimal comma (a
// phone keypad of the region offers the comma: "7,5" is seven and a half, never 75). Money and
// percentages go through core/typedNumber.

#include <QString>

class QValidator;

namespace staffNumbers {

// Digits with at most one decimal mark, a point or a comma.
const QValidator *decimalFormatter();
// "7,5" and "7.5" are 7.5; empty or unreadable text is 0.
double readDecimal(const QString &text);
// The value as the field shows it: its shortest text with a fraction ("8.0", "7.5"); empty for
// 0 or less.
QString shownDecimal(double value);

}  // namespace staffNumbers
