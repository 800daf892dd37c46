#pragma once
// Number fields re-rendered at every keystroke: the text is read by the field's rule
// (core/typedNumber) and shown again with its whole part grouped ("1,234.5") and the cursor at
// the end; a decimal point and the decimals typed after it stay as typed ("1,234." while the
// next digit is on its way). An edit the rule refuses (a letter, a number past the field's
// range, a decimal too many, a point in a whole number) is not taken, and the validator says
// why.

#include "core/typedNumber.h"

#include <QValidator>

class NumberFieldValidator : public QValidator {
    Q_OBJECT
public:
    // `keepsZero`: a typed 0 stays "0", for fields where an empty text means none and 0 is a
    // value of its own; elsewhere 0 shows as an empty field.
    explicit NumberFieldValidator(typedNumber::Rule rule, bool keepsZero = false, QObject *parent = nullptr);

    const typedNumber::Rule &rule() const { return m_rule; }

    // The value a shown text stands for: none for an empty text.
    std::optional<double> valueOf(const QString &text) const;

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
