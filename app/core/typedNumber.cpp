/*
 * Turns typed text into a number under a Rule, and a number back into text. A Rule starts from a
 * kind such as money or percent and is adjusted by methods that return changed copies, so calls
 * can be chained and a shared rule stays as it was. read cuts the text into sign, whole part and
 * fraction, converts it, then tests the value against the held figure, the range and the decimals,
 * in that order; the first refusal gives the message. text takes the same Rule, so its output
 * suits the field it came from.
 */
#include "core/typedNumber.h"

#include "localize/lang.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace typedNumber {

namespace {

// With two decimals this is 14 significant digits, within the 15 that a double carries to text and
// back.
constexpr double moneyCeiling = 999'999'999'999.0;
constexpr double countCeiling = 999'999'999.0;

// An optional "-", digits with any "," among them, an optional point with digits.
const QRegularExpression &numberShape()
{
    // Each part may be empty, so "-" and "." match too; read refuses a text without digits on its
    // own.
    static const QRegularExpression shape(u"^(-?)([0-9,]*)(?:\\.([0-9]*))?$"_s);
    return shape;
}

// A bound as the messages name it: "100", "999,999,999", "0.5".
QString boundText(double value)
{
    return text(value, {.decimals = 3});
}

}  // namespace

Rule Rule::money(const QString &field)
{
    return {.field = field, .max = moneyCeiling, .decimals = 2};
}

Rule Rule::count(const QString &field)
{
    return {.field = field, .max = countCeiling, .decimals = 0};
}

Rule Rule::measure(const QString &field)
{
    return {.field = field, .max = countCeiling, .decimals = 3};
}

Rule Rule::percent(const QString &field)
{
    return {.field = field, .max = 100, .decimals = 2};
}

Rule Rule::positive() const
{
    Rule rule = *this;
    rule.min = qMax(rule.min, 0.0);
    rule.aboveMin = true;
    return rule;
}

Rule Rule::whole() const
{
    Rule rule = *this;
    rule.decimals = 0;
    return rule;
}

Rule Rule::upTo(double highest) const
{
    Rule rule = *this;
    rule.max = highest;
    return rule;
}

Rule Rule::commaPoint() const
{
    Rule rule = *this;
    rule.decimalComma = true;
    return rule;
}

Rule Rule::holding(std::optional<double> figure) const
{
    Rule rule = *this;
    rule.held = figure;
    return rule;
}

int Rule::decimalsOf(double value) const
{
    if (!holds(value)) {
        return decimals;
    }
    // The shortest text that reads back as the figure.
    const QString digits = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = digits.indexOf(u'.');
    // A held 0.12345 under two decimals gives 5; a held 7 has no point and keeps the rule's 2.
    return qMax(decimals, point < 0 ? 0 : int(digits.size() - point - 1));
}

Reading read(const QString &typed, const Rule &rule)
{
    QString trimmed = typed.trimmed();
    // Done before the match: "7,5" becomes "7.5", while "1,234.5" becomes "1.234.5", which has two
    // points and is refused.
    if (rule.decimalComma) {
        trimmed.replace(u',', u'.');
    }
    if (trimmed.isEmpty()) {
        return {};
    }
    const QRegularExpressionMatch shape = numberShape().match(trimmed);
    QString whole = shape.captured(2);
    whole.remove(u',');
    QString fraction = shape.captured(3);
    if (!shape.hasMatch() || (whole.isEmpty() && fraction.isEmpty())) {
        return {.refusal = Lang::getDynamic(u"number_not_a_number"_s, rule.field)};
    }
    const bool negative = !shape.captured(1).isEmpty();
    // Zeros at the end do not count as decimals: "3.00" passes a whole-number rule and "2.50" has
    // one decimal.
    while (fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    bool ok = false;
    const double magnitude =
        QLocale::c().toDouble((whole.isEmpty() ? u"0"_s : whole) + u'.' + (fraction.isEmpty() ? u"0"_s : fraction), &ok);
    // A text of several hundred digits overflows a double; it is reported as above the highest
    // value.
    if (!ok || !std::isfinite(magnitude)) {
        return {.refusal = Lang::getDynamic(u"number_at_most"_s, rule.field, boundText(rule.max))};
    }
    const double value = negative ? -magnitude : magnitude;
    // Comes before the range and decimals checks, since the held figure may break both.
    if (rule.holds(value)) {
        return {.value = rule.held};
    }
    // Must precede the two lower-bound checks, which would refuse the value as well but with a
    // less direct message.
    if (value < 0 && rule.min >= 0) {
        return {.refusal = Lang::getDynamic(u"number_negative"_s, rule.field)};
    }
    if (value > rule.max) {
        return {.refusal = Lang::getDynamic(u"number_at_most"_s, rule.field, boundText(rule.max))};
    }
    if (rule.aboveMin && value <= rule.min) {
        return {.refusal = Lang::getDynamic(u"number_above"_s, rule.field, boundText(rule.min))};
    }
    if (value < rule.min) {
        return {.refusal = Lang::getDynamic(u"number_at_least"_s, rule.field, boundText(rule.min))};
    }
    if (fraction.size() > rule.decimals) {
        return {.refusal = rule.decimals == 0
                               ? Lang::getDynamic(u"number_whole"_s, rule.field)
                               : Lang::getDynamic(u"number_decimals"_s, rule.field, QString::number(rule.decimals))};
    }
    // "-0" is 0.
    return {.value = value == 0 ? 0.0 : value};
}

QString text(double value, const Rule &rule)
{
    if (!std::isfinite(value)) {
        return QString();
    }
    const int decimals = qMax(0, rule.decimalsOf(value));
    // The sign is left out here and put back last, so that the grouping counts digits alone.
    // 1234.5 under a money rule goes from "1234.50" to "1234" and "5", then to "1,234.5".
    const QString digits = QString::number(std::abs(value), 'f', decimals);
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    while (fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    // Runs from right to left, so an insertion does not shift the positions still to come. With
    // decimalComma no mark is inserted, as read would take it for the point.
    for (qsizetype at = whole.size() - 3; at > 0 && !rule.decimalComma; at -= 3) {
        whole.insert(at, u',');
    }
    // A value rounded away loses its sign: -0.001 with two decimals gives "0", not "-0".
    const bool zero = whole == u"0"_s && fraction.isEmpty();
    const QString sign = value < 0 && !zero ? u"-"_s : QString();
    return sign + whole + (fraction.isEmpty() ? QString() : u'.' + fraction);
}

}  // namespace typedNumber
