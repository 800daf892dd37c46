#pragma once
// Number fields re-rendered at every keystroke: the text is read by the field's rule
// (core/typedNumber) and shown again with its whole part grouped ("1,234.5") and the cursor at
// the end; a decimal point and the decimals typed after it stay as typed ("1,234." while the
// next digit is on its way); a field whose rule takes "," for the decimal point keeps its text
// as typed. An edit the rule refuses (a letter, a number past the field's range, a decimal too
// many, a point in a whole number) is not taken, and the validator says why; the figure the
// back office sent for the field is always taken, as it came.

#include "core/typedNumber.h"

#include <QValidator>

class NumberFieldValidator : public QValidator {
    Q_OBJECT
public:
    // `keepsZero`: a typed 0 stays "0", for fields where an empty text means none and 0 is a
    // value of its own; elsewhere 0 shows as an empty field.
    explicit NumberFieldValidator(typedNumber::Rule rule, bool keepsZero = false, QObject *parent = nullptr);

    const typedNumber::Rule &rule() const { return m_rule; }
    // The figure the back office sent for the field it reads from now on (typedNumber::Rule::held;
    // none: no figure). One validator that serves several fields in turn is told each one's.
    void hold(std::optional<double> figure);

    // What a shown text reads to by the rule: a value, nothing (an empty text), or the field's
    // message. The start of a number the next key completes ("." or "-") is no number yet.
    typedNumber::Reading reading(const QString &text) const;
    // Whether `text` is such a start: a field holding it says nothing while it is typed.
    bool isStart(const QString &text) const;

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

Q_SIGNALS:
    // An edit was not taken; the message names the field and its rule.
    void refused(const QString &message) const;

private:
    QString plain(const QString &input) const;

    typedNumber::Rule m_rule;
    bool m_keepsZero;
};
