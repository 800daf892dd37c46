/*
 * Takes the SMS code for a pending registration and ends the sign-up signed in. The cells hand a
 * code to approve, which has the phone confirmed first and then runs the shared sign-in with the
 * password from the first step. A rejected code leaves the form as it is.
 */
#include "widgets/login/signUpConfirm.h"

#include "components/dialogs/showLoadingWithRequest.h"
#include "components/pin/pinCodeFields.h"
#include "components/screen.h"
#include "components/textfields/loginFields.h"
#include "components/widgets/myText.h"
#include "localize/lang.h"
#include "models/member.h"
#include "widgets/login/login.h"
#include "widgets/login/signInEnding.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

SignUpConfirm::SignUpConfirm(const PendingSignUp &pending, QWidget *parent)
    : QWidget(parent), m_pending(pending),
      m_note(new MyText(QString(), {.textAlign = Qt::AlignHCenter})), m_input(new QLineEdit)
{
    // The cells are built around m_input, so the input has to exist before them.
    m_cells = new PinCodeFields(m_input, smsCodeCells([this](const QString &code) { detached(approve(code), this); }));
    // Runs again on a language change, with the phone read afresh from the pending registration.
    screen::translated(m_note, [this] {
        m_note->setText(Lang::getDynamic(u"enter_the_4_digit_verification_code_sent_to_number"_s, m_pending.phone));
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);
    column->addWidget(m_note);
    column->addWidget(m_cells, 0, Qt::AlignHCenter);
    QTimer::singleShot(0, m_input, [input = m_input] { input->setFocus(); });
}

QCoro::Task<void> SignUpConfirm::approve(QString code)
{
    QPointer<SignUpConfirm> self(this);
    // A copy, because the referenced registration may change or go away while the requests run.
    const PendingSignUp pending = m_pending;
    const auto request = [pending, code] { return Member::requestPhoneApprove(pending.phone, code); };
    const MyResult approved = co_await showLoadingWithRequest(request);
    if (!self || !approved.status) {
        co_return;
    }
    m_input->clearFocus();
    // The code's answer carries no password to keep: the next sign-in screen shows the phone.
    SignInRequest signIn{pending.phone, pending.password, false};
    co_await signInAndOpen(this, signIn, AfterSignIn::backToOpener);
}
