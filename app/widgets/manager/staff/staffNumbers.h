#pragma once
// How the staff forms take hours and pay coefficients: through the kit's reader
// (core/typedNumber) with a decimal point or a decimal comma (a phone keypad of the region offers
// the comma: "7,5" is seven and a half, never 75).

#include "core/typedNumber.h"

#include <QString>

namespace staffNumbers {

// Hours or a coefficient named `field`: up to three decimals, never negative.
typedNumber::Rule decimalRule(const QString &field);
// The value as the field shows it: its shortest text with a fraction ("8.0", "7.5"); empty for
// 0 or less.
QString shownDecimal(double value);

}  // namespace staffNumbers
