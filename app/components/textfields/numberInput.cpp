#include "components/textfields/numberInput.h"

#include "components/textfields/myTextField.h"

NumberFieldValidator *makeNumberField(MyTextField *field, typedNumber::Rule rule, bool keepsZero)
{
    auto *validator = new NumberFieldValidator(std::move(rule), keepsZero, field);
    field->setValidator(validator);
    showRefusals(field, validator);
    return validator;
}

void showRefusals(MyTextField *field, const NumberFieldValidator *validator)
{
    QObject::connect(validator, &NumberFieldValidator::refused, field, &MyTextField::setErrorText);
    // A refused key leaves the text as it was; any change of the text (a key taken, or a text
    // the program sets) ends the message.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] { field->setErrorText(QString()); });
}
