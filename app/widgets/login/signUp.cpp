/*
 * Registers a member from a phone number and a password typed twice. Each change of the phone text
 * passes through phoneChanged, which shows or hides the password pair and the button, and the
 * button starts signUp under the loading overlay. The password and phone are written into the
 * shared pending registration before the switch to the confirmation form, which works from that
 * data.
 */
#include "widgets/login/signUp.h"

#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/screen.h"
#include "components/textfields/loginFields.h"
#include "components/textfields/myTextField.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/member.h"
#include "widgets/login/login.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// `pending` is held by reference, so its owner has to outlive this form.
SignUp::SignUp(std::function<void(LoginType)> switchTo, PendingSignUp &pending, QWidget *parent)
    : QWidget(parent), m_switchTo(std::move(switchTo)), m_pending(pending), m_phone(makePhoneField(true)),
      m_passwords(new PasswordPair(u"password"_s)),
      m_signUp(new NextButton([this] { detached(signUp(), this); }, Lang::get(u"signUp"_s), {.isActive = false}))
{
    screen::translated(this, [this] { m_signUp->setTitle(Lang::get(u"signUp"_s)); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_phone);
    column->addWidget(m_passwords);
    column->addSpacing(12);
    column->addWidget(m_signUp);
    m_passwords->hide();
    m_signUp->hide();
    connect(m_phone, &QLineEdit::textChanged, this, &SignUp::phoneChanged);
    connect(m_passwords, &PasswordPair::acceptableChanged, m_signUp, &NextButton::setActive);
    // The focus waits for the event loop to run; with the field as context, the call is dropped if
    // the field is destroyed first.
    QTimer::singleShot(0, m_phone, [phone = m_phone] { phone->setFocus(); });
}

void SignUp::phoneChanged(const QString &text)
{
    if (text == m_lastPhone) {
        return;
    }
    // Remembered even when invalid: signUp sends this text, and its button is visible only while
    // the text is valid.
    m_lastPhone = text;
    const bool valid = Utils::validatePhone(text);
    m_passwords->setVisible(valid);
    m_signUp->setVisible(valid);
    if (valid) {
        m_passwords->setFocus();
    } else {
        // Passwords typed for one number do not survive that number becoming invalid.
        m_passwords->clear();
    }
}

QCoro::Task<void> SignUp::signUp()
{
    // The form can be destroyed while the request runs; this pointer tells before a member is
    // touched.
    QPointer<SignUp> self(this);
    const QString phone = m_lastPhone;
    const QString password = m_passwords->password();
    const QString again = m_passwords->again();
    const auto request = [phone, password, again] { return Member::requestSignup(phone, password, again); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    m_pending.password = password;
    const Parsed<Member> member = dataToMember(result);
    if (!member) {
        qWarning("SignUp: unreadable member: %s", qPrintable(member.error().message()));
        co_await showInfoDialog(Lang::get(u"sign_in_failed"_s));
        co_return;
    }
    if (!member->phoneConfirmed) {
        m_pending.phone = member->phone;
        m_switchTo(LoginType::signUpConfirm);
    }
}
