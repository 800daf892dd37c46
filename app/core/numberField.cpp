#include "core/numberField.h"

#include "localize/lang.h"

using namespace Qt::StringLiterals;

NumberFieldValidator::NumberFieldValidator(typedNumber::Rule rule, bool keepsZero, QObject *parent)
    : QValidator(parent), m_rule(std::move(rule)), m_keepsZero(keepsZero)
{
}

void NumberFieldValidator::hold(std::optional<double> figure)
{
    m_rule = m_rule.holding(figure);
}

// The typed text without its group marks, or with its decimal comma as a point.
QString NumberFieldValidator::plain(const QString &input) const
{
    QString text = input.trimmed();
    if (m_rule.decimalComma) {
        text.replace(u',', u'.');
    } else {
        text.remove(u',');
    }
    return text;
}

typedNumber::Reading NumberFieldValidator::reading(const QString &text) const
{
    return typedNumber::read(plain(text), m_rule);
}

bool NumberFieldValidator::isStart(const QString &input) const
{
    // ".5" begins with ".", a loss with "-".
    const QString text = plain(input);
    const bool pointStart = text == u"."_s && m_rule.decimals > 0;
    const bool signStart = (text == u"-"_s || text == u"-."_s) && m_rule.min < 0;
    return pointStart || signStart;
}

QValidator::State NumberFieldValidator::validate(QString &input, int &pos) const
{
    if (isStart(input)) {
        return Intermediate;
    }
    const QString text = plain(input);
    const qsizetype point = text.indexOf(u'.');
    const typedNumber::Reading read = typedNumber::read(text, m_rule);
    QString refusal = read.refusal;
    const int decimals = read.value ? m_rule.decimalsOf(*read.value) : m_rule.decimals;
    if (point >= 0 && decimals == 0) {
        // A point typed into a count says so rather than vanishing ("1.5" is no 15).
        refusal = Lang::getDynamic(u"number_whole"_s, m_rule.field);
    } else if (refusal.isEmpty() && point >= 0 && text.size() - point - 1 > decimals) {
        // "1.50" reads as 1.5, but a third decimal typed into a money field is one too many.
        refusal = Lang::getDynamic(u"number_decimals"_s, m_rule.field, QString::number(m_rule.decimals));
    }
    if (!refusal.isEmpty()) {
        Q_EMIT refused(refusal);
        return Invalid;
    }
    fixup(input);
    pos = int(input.size());
    return Acceptable;
}

void NumberFieldValidator::fixup(QString &input) const
{
    QString text = plain(input);
    if (!typedNumber::read(text, m_rule).value) {
        // A lone "." or "-" left behind is nothing; a text the program put there (money with its
        // sign, shown while the field is not typed into) stays as it is.
        if (text == u"."_s || text == u"-"_s || text == u"-."_s) {
            input.clear();
        }
        return;
    }
    if (m_rule.decimalComma) {
        return;  // nothing to group: the text stays as typed, its comma too
    }
    const bool negative = text.startsWith(u'-');
    if (negative) {
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    while (whole.size() > 1 && whole.startsWith(u'0')) {
        whole.remove(0, 1);
    }
    if (whole.isEmpty()) {
        whole = u"0"_s;
    }
    if (point < 0 && whole == u"0"_s && !m_keepsZero) {
        input.clear();
        return;
    }
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) {
        whole.insert(at, u',');
    }
    input = (negative ? u"-"_s : QString()) + whole + (point < 0 ? QString() : text.mid(point));
}
