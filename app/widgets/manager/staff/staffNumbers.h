#pragma once
// How the staff forms take numbers: hours, pay coefficients and intern salaries with a decimal
// point or a decimal comma (a phone keypad of the region offers the comma: "7,5" is seven and a
// half, never 75), and a discount percent from 0 to 100.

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

// Digits only, up to 100.
const QValidator *percentFormatter();
// The typed percent within 0 to 100; empty or unreadable text is 0.
int readPercent(const QString &text);

}  // namespace staffNumbers
