/*
 * Builds the reading rule for typed decimals, and the text that puts a stored value back into its
 * field.
 */
#include "widgets/manager/staff/staffNumbers.h"

#include "core/orderedJson.h"

namespace staffNumbers {

typedNumber::Rule decimalRule(const QString &field)
{
    return typedNumber::Rule::measure(field).commaPoint();
}

QString shownDecimal(double value)
{
    return value > 0 ? QString::fromLatin1(orderedJson::realText(value)) : QString();
}

}  // namespace staffNumbers
