/*
 * Walks through password recovery on three stacked pages, each moved on by a coroutine: sendCode,
 * then approve, then save. A step advances only when its request reports a true status; a refusal
 * leaves the current page up for another try. The phone typed first goes with each request, and
 * the code kept by approve is sent again by save, so the steps depend on their order. Login drops
 * this widget when the form changes, so the coroutines check a QPointer after waiting.
 */
#include "widgets/login/forgetPassword.h"

#include "components/buttons/nextButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/pin/pinCodeFields.h"
#include "components/screen.h"
#include "components/textfields/loginFields.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/myText.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/member.h"
#include "widgets/login/loginNowDialog.h"

#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QVBoxLayout *stepColumn(QWidget *step)
{
    auto *column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);
    return column;
}

}  // namespace

ForgetPassword::ForgetPassword(QWidget *parent) : QWidget(parent), m_steps(new QStackedLayout(this))
{
    // Added in the order of Step's values, because showStep uses the enum value as the page index:
    // phone 0, code 1, password 2.
    m_steps->addWidget(makePhoneStep());
    m_steps->addWidget(makeCodeStep());
    m_steps->addWidget(makePasswordStep());
    screen::translated(this, [this] {
        m_continue->setTitle(Lang::get(u"continue"_s));
        m_codeNote->setText(
            Lang::getDynamic(u"enter_the_4_digit_verification_code_sent_to_number"_s, m_phoneText));
        m_save->setTitle(Lang::get(u"save"_s));
    });
    showStep(Step::phone);
    // Runs once control is back in the event loop, when Login has added the form to its frame;
    // with the field as context, the timer is dropped if the field dies first.
    QTimer::singleShot(0, m_phone, [phone = m_phone] { phone->setFocus(); });
}

QWidget *ForgetPassword::makePhoneStep()
{
    auto *step = new QWidget;
    m_phone = makePhoneField(false);
    m_continue = new NextButton([this] { detached(sendCode(), this); }, Lang::get(u"continue"_s), {.isActive = false});
    // One handler feeds both the stored phone and the button, so the button is active only while
    // the typed text passes validatePhone.
    connect(m_phone, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_phoneText = text;
        m_continue->setActive(Utils::validatePhone(text));
    });
    QVBoxLayout *column = stepColumn(step);
    column->addWidget(m_phone);
    column->addWidget(m_continue);
    column->addStretch(1);
    return step;
}

QWidget *ForgetPassword::makeCodeStep()
{
    auto *step = new QWidget;
    m_codeNote = new MyText(QString(), {.textAlign = Qt::AlignHCenter});
    m_codeInput = new QLineEdit;
    m_codeCells = new PinCodeFields(m_codeInput,
                                    smsCodeCells([this](const QString &code) { detached(approve(code), this); }));
    QVBoxLayout *column = stepColumn(step);
    column->addWidget(m_codeNote);
    column->addWidget(m_codeCells, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return step;
}

QWidget *ForgetPassword::makePasswordStep()
{
    auto *step = new QWidget;
    m_passwords = new PasswordPair(u"new_password"_s);
    m_save = new NextButton([this] { detached(save(), this); }, Lang::get(u"save"_s), {.isActive = false});
    connect(m_passwords, &PasswordPair::acceptableChanged, m_save, &NextButton::setActive);
    QVBoxLayout *column = stepColumn(step);
    column->addWidget(m_passwords);
    column->addWidget(m_save);
    column->addStretch(1);
    return step;
}

void ForgetPassword::showStep(Step step)
{
    m_step = step;
    m_steps->setCurrentIndex(int(step));
}

QCoro::Task<void> ForgetPassword::sendCode()
{
    // The form can be destroyed while the question or the request is pending, so self is tested
    // after each wait before a member is touched.
    QPointer<ForgetPassword> self(this);
    // The copy fixes the number the person was asked about: the request and the note use it even
    // if the field changes meanwhile.
    const QString phone = m_phoneText;
    if (!Utils::validatePhone(phone)) {
        co_return;
    }
    YesNoDialogOptions question;
    question.note = Lang::getDynamic(u"send_verification_code_to_phone"_s, phone);
    const QString answer = co_await showYesNoDialog(question);
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    const auto request = [phone] { return Member::requestForgot(phone); };
    const MyResult sent = co_await showLoadingWithRequest(request);
    if (!self || !sent.status) {
        co_return;
    }
    m_codeNote->setText(Lang::getDynamic(u"enter_the_4_digit_verification_code_sent_to_number"_s, phone));
    showStep(Step::code);
    m_codeInput->setFocus();
}

// Started by the code cells with the entered code, taken by value because the coroutine still
// needs it after the caller's string may be gone.
QCoro::Task<void> ForgetPassword::approve(QString code)
{
    QPointer<ForgetPassword> self(this);
    const QString phone = m_phoneText;
    const auto request = [phone, code] { return Member::requestPhoneApprove(phone, code); };
    const MyResult approved = co_await showLoadingWithRequest(request);
    if (!self || !approved.status) {
        co_return;
    }
    // The code field empties; the accepted code goes with the new password.
    m_acceptedCode = code;
    showStep(Step::password);
    m_codeInput->clear();
    m_passwords->setFocus();
}

QCoro::Task<void> ForgetPassword::save()
{
    QPointer<ForgetPassword> self(this);
    const QString phone = m_phoneText;
    // approve has already had this code accepted; requestPassword takes it again together with the
    // phone and both password entries.
    const QString code = m_acceptedCode;
    const QString password = m_passwords->password();
    const QString again = m_passwords->again();
    const auto request = [phone, code, password, again] {
        return Member::requestPassword(phone, code, password, again);
    };
    const MyResult saved = co_await showLoadingWithRequest(request);
    if (!self || !saved.status) {
        co_return;
    }
    co_await loginNowDialog(this, password, phone);
}
