/*
 * Puts a label above a text field and keeps a callback for the field's text. Typing does not call
 * it: the text goes out in save(), which saveForm runs for the fields inside a form, and it goes
 * out as a raw string even when the field is for numbers.
 */
#include "widgets/inventory/shared/textFormField.h"

#include "components/textfields/myTextField.h"
#include "components/widgets/myText.h"
#include "core/theme.h"

#include <QVBoxLayout>

TextFormField::TextFormField(const QString &label, const QString &value, std::function<void(const QString &)> onSaved,
                             bool isNumber, QWidget *parent)
    : QWidget(parent), m_label(new MyText(label, {.fontSize = 12})), m_onSaved(std::move(onSaved))
{
    MyTextFieldOptions look;
    look.keyboardType = isNumber ? KeyboardKind::number : KeyboardKind::text;
    look.filled = false;
    look.contentPadding = QMargins(0, 8, 0, 8);
    look.inputBorder.radii = {0, 0, 0, 0};
    look.inputBorder.color = Theme::colors().outline;
    look.inputBorder.focusedColor = kitColors::accent;
    m_field = new MyTextField(QString(), look);
    m_field->setText(value);
    // The label is a separate widget, so the field needs its own name for screen readers.
    m_field->setAccessibleName(label);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_label);
    column->addWidget(m_field);
}

void TextFormField::save() const
{
    // Calling an empty std::function throws, so a field made without a callback is skipped.
    if (m_onSaved) {
        m_onSaved(m_field->text());
    }
}

namespace formFields {

TextFormField *textFormField(const QString &label, const QString &value,
                             std::function<void(const QString &)> onSaved, bool isNumber)
{
    return new TextFormField(label, value, std::move(onSaved), isNumber);
}

void saveForm(const QWidget *form)
{
    // The search covers the whole subtree, so fields nested in inner widgets are saved too; one
    // not yet placed under `form` is not found.
    for (const TextFormField *field : form->findChildren<TextFormField *>()) {
        field->save();
    }
}

}  // namespace formFields
