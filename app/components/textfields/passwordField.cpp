/*
 * Builds a text field that can hide its text, with a lock before it and an eye button after it. A
 * tap on the eye only calls the toggle callback; setObscured() then changes the echo mode and puts
 * in a new eye.
 */
#include "components/textfields/passwordField.h"

#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "components/textfields/fieldIcon.h"
#include "localize/lang.h"

namespace {

MyTextFieldOptions passwordFieldLook(const PasswordFieldOptions &options)
{
    const utils::CornerRadii radii{options.topRadius, options.topRadius, options.bottomRadius,
                                   options.bottomRadius};
    // The box's fixed width of 60 becomes the text's left margin; the lock, 54 wide and moved 6 to
    // the right, fills it exactly.
    auto *lockBox = new QWidget;
    lockBox->setFixedSize(60, 56);
    auto *lock = new FieldIcon(Icons::lock, 20, QSize(54, 56), &FieldIcon::faded, lockBox);
    lock->move(6, 0);
    return {.inputBorder = {.radii = radii},
            .keyboardType = KeyboardKind::multiline,
            .prefixIcon = lockBox,
            .secureTxt = options.obscured};
}

}  // namespace

PasswordField::PasswordField(const PasswordFieldOptions &options, QWidget *parent)
    : TextFieldWidget(options.hint, passwordFieldLook(options), QMargins(), parent),
      m_obscured(options.obscured),
      m_onToggle(options.onToggle),
      m_eyeRadius(options.bottomRadius)
{
    showEye();
}

void PasswordField::setObscured(bool obscured)
{
    // Set before showEye(), which picks the icon and the name from it.
    m_obscured = obscured;
    field()->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    showEye();
}

// Each call makes a new button, and the field deletes the old one only back in the event loop, so
// a tap may lead here from the old eye's own handler. A pointer taken from eye() earlier must not
// be kept past this.
void PasswordField::showEye()
{
    // The eye shows the password's state; its name says what a tap does.
    m_eye = new MyIconButton({.icon = m_obscured ? Icons::eye : Icons::eyeOff,
                              .iconColor = FieldIcon::faded(),
                              .iconSize = 20,
                              .padding = QMargins(18, 18, 18, 18),
                              .onTap = [this] {
                                  if (m_onToggle) {
                                      m_onToggle(!m_obscured);
                                  }
                              },
                              .borderRadius = m_eyeRadius});
    field()->setSuffixIcon(m_eye);
    screen::translated(m_eye, [eye = m_eye, obscured = m_obscured] {
        eye->setAccessibleName(Lang::get(obscured ? QStringLiteral("show_password")
                                                  : QStringLiteral("hide_password")));
    });
}
