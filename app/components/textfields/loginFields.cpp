/*
 * Builds the inputs of the login forms: the phone field, the settings of the SMS code cells and
 * the new-password pair. Hints, button names and the rule text are set inside screen::translated
 * callbacks. In PasswordPair, a change in either field runs follow(), which updates the rule and
 * emits acceptableChanged when the verdict flips, and the eye of either field goes through
 * setObscured() to reach both.
 */
#include "components/textfields/loginFields.h"

#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "components/textfields/fieldIcon.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/passwordField.h"
#include "components/widgets/myText.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

void translateHint(MyTextField *field, const QString &key)
{
    screen::translated(field, [field, key] {
        field->setPlaceholderText(Lang::get(key));
        field->setAccessibleName(field->placeholderText());
    });
}

MyIconButton *makeClear(MyTextField *field)
{
    // An icon of 20 with 18 of padding on each side makes a square of 56, as high as the phone
    // icon's box.
    auto *clear = new MyIconButton({.icon = Icons::clear,
                                    .iconColor = FieldIcon::faded(),
                                    .iconSize = 20,
                                    .padding = QMargins(18, 18, 18, 18),
                                    .onTap = [field] {
                                        field->clear();
                                        // A tap can take the focus away, so it is handed back for
                                        // typing to go on.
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
        // Hands over a function that makes the button, not a finished button.
        field->setClearButton([field] { return makeClear(field); });
    }
    return field;
}

PinCodeFieldsOptions smsCodeCells(std::function<void(const QString &)> onCompleted)
{
    return {.length = 4,
            .borderRadius = 8,
            .obscure = false,
            .keyboard = Qt::ImhDigitsOnly,
            .onCompleted = std::move(onCompleted)};
}

PasswordPair::PasswordPair(const QString &hintKey, QWidget *parent) : QWidget(parent)
{
    const auto toggle = [this](bool obscured) { setObscured(obscured); };
    m_password = new PasswordField({.hint = Lang::get(hintKey), .onToggle = toggle, .topRadius = 8});
    m_again = new PasswordField({.hint = Lang::get(u"password_again"_s), .onToggle = toggle, .topRadius = 8});
    translateHint(m_password->field(), hintKey);
    translateHint(m_again->field(), u"password_again"_s);
    m_rule = new MyText(QString(), {.fontSize = 14, .lineHeight = 20});
    // The theme's red is unreadable on the dark surface: there the rule takes the light red
    // that dark palettes use for errors.
    screen::bind(m_rule, &Theme::instance(), &Theme::changed, [rule = m_rule] {
        rule->setColor(Theme::colors().isDark ? QColor(0xFF, 0xB4, 0xAB) : Theme::colors().error);
    });
    screen::translated(m_rule, [rule = m_rule] { rule->setText(Lang::get(u"password_rule_info"_s)); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_password);
    column->addWidget(m_again);
    column->addWidget(m_rule);
    // Giving the pair focus puts the cursor in the first field.
    setFocusProxy(m_password);
    // Connected last, because follow() needs both fields and the rule label. textChanged also
    // fires for changes made from code, so clear() updates the verdict too.
    connect(m_password->field(), &QLineEdit::textChanged, this, &PasswordPair::follow);
    connect(m_again->field(), &QLineEdit::textChanged, this, &PasswordPair::follow);
}

QString PasswordPair::password() const
{
    return m_password->field()->text();
}

QString PasswordPair::again() const
{
    return m_again->field()->text();
}

void PasswordPair::clear()
{
    // With "Abcdefg1" in both fields, emptying the first already breaks the match and emits
    // acceptableChanged(false); emptying the second finds the verdict unchanged and emits nothing.
    m_password->field()->clear();
    m_again->field()->clear();
}

void PasswordPair::follow()
{
    // With "Abcdefg1" above and "Abcdefg" below this is false; typing the final 1 turns it true.
    // The rule therefore stays visible for a mere mismatch as well.
    const bool acceptable = Utils::validatePassword(password()) && again() == password();
    m_rule->setVisible(!acceptable);
    if (acceptable != m_acceptable) {
        // Stored before the signal, so a slot that asks isAcceptable() gets the new answer.
        m_acceptable = acceptable;
        Q_EMIT acceptableChanged(acceptable);
    }
}

void PasswordPair::setObscured(bool obscured)
{
    m_obscured = obscured;
    // Both are set, the one whose eye was tapped included, so the two can't drift apart.
    m_password->setObscured(obscured);
    m_again->setObscured(obscured);
}
