#pragma once
// The catalogue's number fields, re-rendered at every keystroke: the text is read without its
// "," and shown again as "#,###.##" (empty for 0) with the cursor at the end. Whole-number
// fields ignore a typed ".".

#include <QValidator>

class QLineEdit;

class NumberFieldValidator : public QValidator {
    Q_OBJECT
public:
    explicit NumberFieldValidator(bool wholeNumber, QObject *parent = nullptr);

    // The value the text stands for; 0 for an empty or unreadable text.
    static double valueOf(const QString &text);
    // The text a value is shown as: "1,234.5", empty for 0.
    static QString textOf(double value);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    bool m_wholeNumber;
};

// Sets the validator on `field` and keeps the cursor at the end after each edit.
void makeNumberField(QLineEdit *field, bool wholeNumber);
