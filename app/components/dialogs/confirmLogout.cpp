/*
 * Asks before signing the member out and waits for the sign-out too, so a caller that awaits it
 * resumes when both are over.
 */
#include "components/dialogs/confirmLogout.h"

#include "components/dialogs/showYesNoDialog.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "models/member.h"

using namespace Qt::StringLiterals;

QCoro::Task<void> confirmLogout()
{
    YesNoDialogOptions question;
    question.note = Lang::get(u"answer_logout"_s);
    question.noBtnTitle = Lang::get(u"cancel"_s);
    question.yesBtnTitle = Lang::get(u"logout"_s);
    question.yesBtnTitleColor = kitColors::destructive;
    const QString answer = co_await showYesNoDialog(question);
    // Any other answer, an empty one included, leaves the member signed in.
    if (answer == u"yes"_s) {
        co_await Member::logout();
    }
}
