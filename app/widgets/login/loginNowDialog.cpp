/*
 * Asks one question, then either hands the phone and password to signInAndOpen or closes the form;
 * the coroutine's by-value parameters stay valid through the wait.
 */
#include "widgets/login/loginNowDialog.h"

#include "components/dialogs/showYesNoDialog.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "widgets/login/signInEnding.h"

using namespace Qt::StringLiterals;

QCoro::Task<void> loginNowDialog(QPointer<QWidget> form, QString password, QString phone)
{
    YesNoDialogOptions question;
    question.note = Lang::get(u"login_now"_s);
    question.yesBtnTitle = Lang::get(u"login"_s);
    const QString answer = co_await showYesNoDialog(question);
    if (answer == u"yes"_s) {
        // The answer carries no password to keep, as after a confirmed sign-up.
        SignInRequest signIn{phone, password, false};
        co_await signInAndOpen(form, signIn, AfterSignIn::firstPage);
        co_return;
    }
    Navigator *navigator = Navigator::root();
    // form is a QPointer, so it reads as null if the screen went away while the question was open;
    // then nothing is closed.
    if (form && navigator) {
        navigator->close(form);
    }
}
