/*
 * Builds the phone field with its mask, icon and translated hint, and on request a button that
 * empties it; the hint and the button's accessible name follow the language.
 */
#include "widgets/login/loginFields.h"

#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "components/textfields/fieldIcon.h"
#include "components/textfields/myTextField.h"
#include "core/inputMasks.h"
#include "localize/lang.h"

using namespace Qt::StringLiterals;

namespace {

// Placeholder and accessible name are set together from one key, so a screen reader can still name
// the field once typed text hides the placeholder.
void translateHint(MyTextField *field, const QString &key)
{
    screen::translated(field, [field, key] {
        field->setPlaceholderText(Lang::get(key));
        field->setAccessibleName(field->placeholderText());
    });
}

MyIconButton *makeClear(MyTextField *field)
{
    auto *clear = new MyIconButton({.icon = Icons::clear,
                                    .iconColor = FieldIcon::faded(),
                                    .iconSize = 20,
                                    .padding = QMargins(18, 18, 18, 18),
                                    .onTap = [field] {
                                        // clear() emits textChanged when there was text, so
                                        // whoever listens to the field reacts before the focus
                                        // returns to it.
                                        field->clear();
                                        field->setFocus();
                                    }});
    screen::translated(clear, [clear] { clear->setAccessibleName(Lang::get(u"clear"_s)); });
    return clear;
}

}  // namespace

MyTextField *makePhoneField(bool clearButton)
{
    auto *field = new MyTextField(
        Lang::get(u"phone_number"_s),
        {.inputFormatter = utils::inputPhoneMask(),
         .keyboardType = KeyboardKind::phone,
         .prefixIcon = new FieldIcon(Icons::phone, 20, QSize(54, 56), &FieldIcon::faded)});
    translateHint(field, u"phone_number"_s);
    if (clearButton) {
        field->setClearButton([field] { return makeClear(field); });
    }
    return field;
}
