#include "widgets/login/signInEnding.h"

#include "components/dialogs/showLoadingWithRequest.h"
#include "core/appSettings.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/member.h"
#include "shell/pageFactory.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace {

// The member's answer, or the failure the overlay shows. A half sign-in is taken back: the
// app never holds a token without its member.
QCoro::Task<MyResult> tokenThenMember(QString phone, QString password)
{
    const MyResult token = co_await Member::requestToken(phone, password);
    if (!token.status) {
        co_return token;
    }
    MyResult member = co_await Member::request();
    if (member.status) {
        const Parsed<Member> read = dataToMember(member);
        if (read) {
            co_return member;
        }
        qWarning().noquote() << "Login: unreadable member:" << read.error().message();
        member = MyResult::error(Lang::get(u"sign_in_failed"_s));
    }
    co_await Member::remove();
    // A 401 would close the overlay without a word: the reason must show.
    if (member.statusCode == 401) {
        member.statusCode = 0;
    }
    co_return member;
}

void openShell(QPointer<QWidget> form, const Member &member, AfterSignIn after)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        return;
    }
    switch (after) {
    case AfterSignIn::pageByBusiness:
        setSelectedPageIndex(member.hasMaster ? 1 : 2);
        break;
    case AfterSignIn::firstPage:
        setSelectedPageIndex(0);
        break;
    case AfterSignIn::backToOpener:
        if (form) {
            navigator->close(form);
        }
        return;
    }
    // The shell reads the page index when it builds its pages: a fresh one shows it.
    if (QWidget *shell = createRootShell()) {
        navigator->replaceAll(shell);
    }
}

}  // namespace

QCoro::Task<bool> signInAndOpen(QPointer<QWidget> form, SignInRequest request, AfterSignIn after)
{
    const auto signIn = [request] { return tokenThenMember(request.phone, request.password); };
    const MyResult answer = co_await showLoadingWithRequest(signIn);
    if (!answer.status) {
        co_return false;
    }
    Member member = *dataToMember(answer);
    member.password = request.remember ? request.password : QString();
    co_await Member::set(member);
    openShell(form, member, after);
    co_return true;
}
