#include "core/numberField.h"

#include "core/formats.h"
#include "core/myTextFormats.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

NumberFieldValidator::NumberFieldValidator(bool wholeNumber, QObject *parent)
    : QValidator(parent), m_wholeNumber(wholeNumber)
{
}

double NumberFieldValidator::valueOf(const QString &text)
{
    return ExtendedString::toDouble(text);
}

QString NumberFieldValidator::textOf(double value)
{
    return value == 0 ? QString() : utils::formatter.format(value);
}

QValidator::State NumberFieldValidator::validate(QString &input, int &pos) const
{
    fixup(input);
    pos = int(input.size());
    return Acceptable;
}

void NumberFieldValidator::fixup(QString &input) const
{
    QString text = input;
    if (m_wholeNumber) {
        // A point in a whole number is dropped rather than emptying the field.
        text.remove(u'.');
        input = textOf(double(ExtendedString::toInt(text)));
        return;
    }
    // "12." reads as 12: a point typed after digits vanishes, a pasted "12.5" stays.
    input = textOf(ExtendedString::toDouble(text));
}

void makeNumberField(QLineEdit *field, bool wholeNumber)
{
    field->setValidator(new NumberFieldValidator(wholeNumber, field));
}
