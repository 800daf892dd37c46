/*
 * Reveals the sign-in form in two stages: the phone first, then the password and the login button
 * once phoneChanged accepts the number. Saved credentials are filled in through the same fields
 * after construction, so they take that path too. signIn gathers the fields and the remember flag
 * into one request and leaves the outcome to signInAndOpen, while m_switchTo leads to password
 * recovery.
 */
#include "widgets/login/signIn.h"

#include "components/buttons/nextButton.h"
#include "components/screen.h"
#include "components/textfields/loginFields.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/passwordField.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/member.h"
#include "widgets/login/signInEnding.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The remember-me toggle: a check box icon before its text.
ButtonOptions rememberLook(bool on)
{
    return {.title = Lang::get(u"remember_me"_s),
            .titlePadding = QMargins(0, 12, 8, 12),
            .leadingIcon = on ? Icons::tickSquare : Icons::emptySquare,
            .leadingPadding = QMargins(0, 10, 8, 10)};
}

}  // namespace

SignIn::SignIn(std::function<void(LoginType)> switchTo, QWidget *parent)
    : QWidget(parent), m_switchTo(std::move(switchTo)), m_phone(makePhoneField(true))
{
    m_password = new PasswordField({.hint = Lang::get(u"password"_s),
                                    .onToggle =
                                        [this](bool obscured) {
                                            m_obscured = obscured;
                                            m_password->setObscured(obscured);
                                        },
                                    .topRadius = 8});
    // A check button, so that a screen reader says whether it is on.
    m_remember = new Button(
        [this] {
            // The flag is copied from the button's checked state rather than flipped, so each tap
            // brings the two into line.
            m_rememberMe = m_remember->isChecked();
            showRemember();
        },
        rememberLook(m_rememberMe));
    m_remember->setCheckable(true);
    m_remember->setChecked(m_rememberMe);
    m_forgot = new Button([this] { m_switchTo(LoginType::forgotPassword); },
                          {.title = Lang::get(u"forgot_password"_s),
                           .fontWeight = QFont::Bold,
                           .titlePadding = QMargins(8, 12, 8, 12)});
    m_login = new NextButton([this] { detached(signIn(), this); }, Lang::get(u"login"_s));
    screen::translated(this, [this] {
        m_password->field()->setPlaceholderText(Lang::get(u"password"_s));
        m_password->field()->setAccessibleName(m_password->field()->placeholderText());
        m_remember->setTitle(Lang::get(u"remember_me"_s));
        m_forgot->setTitle(Lang::get(u"forgot_password"_s));
        m_login->setTitle(Lang::get(u"login"_s));
    });
    showRemember();

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_remember);
    row->addStretch(1);
    row->addWidget(m_forgot);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_phone);
    column->addWidget(m_password);
    column->addLayout(row);
    column->addSpacing(12);
    column->addWidget(m_login);
    m_password->hide();
    m_login->hide();
    connect(m_phone, &QLineEdit::textChanged, this, &SignIn::phoneChanged);
    // Waits for the event loop, so the form is in Login's frame before the coroutine moves the
    // focus; with this as context, the timer is dropped if the form is gone.
    QTimer::singleShot(0, this, [this] { detached(fillRemembered(), this); });
}

void SignIn::phoneChanged(const QString &text)
{
    // The same text again must not act, as a valid number would pull the focus to the password
    // once more.
    if (text == m_lastPhone) {
        return;
    }
    m_lastPhone = text;
    m_phoneValid = Utils::validatePhone(text);
    m_password->setVisible(m_phoneValid);
    m_login->setVisible(m_phoneValid);
    if (m_phoneValid) {
        m_password->field()->setFocus();
    } else {
        // The password is emptied as well as hidden, so it does not reappear when another number
        // is completed.
        m_password->field()->clear();
    }
}

void SignIn::showRemember()
{
    m_remember->restyle(rememberLook(m_rememberMe));
}

QCoro::Task<void> SignIn::fillRemembered()
{
    QPointer<SignIn> self(this);
    const QString phone = co_await Member::getSavedPhone();
    const QString password = co_await Member::getSavedPassword();
    if (!self) {
        co_return;
    }
    // The phone goes before the password: setting it runs phoneChanged, which clears the password
    // field if the number is invalid. A valid number moves the focus to the password, so setFocus
    // comes last to bring it back.
    m_phone->setText(phone);
    m_password->field()->setText(password);
    m_phone->setFocus();
}

QCoro::Task<void> SignIn::signIn()
{
    // The texts are copied into the request before the wait. This path asks for pageByBusiness,
    // where loginNowDialog asks for firstPage.
    SignInRequest request{m_phone->text(), m_password->field()->text(), m_rememberMe};
    co_await signInAndOpen(this, request, AfterSignIn::pageByBusiness);
}
