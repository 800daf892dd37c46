#include "components/dialogs/signOutQuestions.h"

#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/member.h"
#include "providers/deviceHub.h"

using namespace Qt::StringLiterals;

QCoro::Task<void> askToLogout()
{
    YesNoDialogOptions question;
    question.note = Lang::get(u"answer_logout"_s);
    question.noBtnTitle = Lang::get(u"cancel"_s);
    question.yesBtnTitle = Lang::get(u"logout"_s);
    question.yesBtnTitleColor = kitColors::destructive;
    const QString answer = co_await showYesNoDialog(question);
    if (answer == u"yes"_s) {
        co_await Member::logout();
    }
}

QCoro::Task<void> askToUnlink(QList<BranchMember> members, QPointer<DeviceHub> hub)
{
    YesNoDialogOptions question;
    question.title = u"АНХААР"_s;
    question.note = u"Санамж: САЛГАХ товчийг дарсанаар энэ төхөөрөмж дээр бүртгэлтэй бүх эрхээс салгана. "
                    u"Та итгэлтэй байна уу?"_s;
    question.noBtnTitle = Lang::get(u"cancel"_s);
    question.yesBtnTitle = u"Салгах"_s;
    question.yesBtnTitleColor = kitColors::destructive;
    const QString answer = co_await showYesNoDialog(question);
    if (answer != u"yes"_s) {
        co_return;
    }
    // Every role is cleared on the back office before the sign-in goes: a refusal is shown and
    // the device stays signed in as it was.
    const auto request = [members] { return unlinkChefDeviceRoles(members); };
    const MyResult unlinked = co_await showLoadingWithRequest(request);
    if (!unlinked.status) {
        co_return;
    }
    // Kept here, a role given up would be switched back to by the shell once the device serves
    // customers.
    for (const BranchMember &member : members) {
        if (hub) {
            co_await hub->removeDeviceMember(member);
        }
    }
    co_await Member::logout();
    co_await Utils::routeHome();
}
