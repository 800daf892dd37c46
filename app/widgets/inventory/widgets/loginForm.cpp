/*
 * Stacks the phone field, a divider, the password field and the button, and hands what was typed
 * to the sign-in action given at construction. Both texts are read when the button is tapped, not
 * before. The action runs detached from the tap, and its true or false answer goes unused here.
 */
#include "widgets/inventory/widgets/loginForm.h"

#include "components/buttons/nextButton.h"
#include "components/textfields/loginFields.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/passwordField.h"
#include "core/detached.h"

#include <QFrame>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

LoginForm::LoginForm(InventorySignIn signIn, QWidget *parent)
    : QWidget(parent), m_signIn(std::move(signIn)), m_phone(makePhoneField(true))
{
    // The toggle reads m_password only when it runs, by which time this assignment is done.
    m_password = new PasswordField({.hint = u"Нууц үг"_s,
                                    .onToggle = [this](bool obscured) { m_password->setObscured(obscured); },
                                    .topRadius = 8});
    m_login = new NextButton(
        [this] {
            const InventorySignIn signIn = m_signIn;
            detached(signIn(m_phone->text(), m_password->field()->text()), this);
        },
        u"Нэвтрэх"_s);
    m_login->setObjectName(u"btn-inventory-login"_s);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_phone);
    column->addWidget(divider);
    column->addWidget(m_password);
    column->addSpacing(16);
    column->addWidget(m_login);
}
