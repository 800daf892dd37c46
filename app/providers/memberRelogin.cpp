#include "providers/memberRelogin.h"

#include "core/utils.h"
#include "models/branchMember.h"
#include "models/member.h"
#include "providers/deviceHub.h"

namespace {

struct ReloginCredentials {
    QString userName;
    QString password;
};

// The login key of the device's role whose account `memberId` is, when the device works as one.
std::optional<ReloginCredentials> roleCredentials(const QString &memberId)
{
    const DeviceHub *hub = DeviceHub::current();
    if (!hub || memberId.isEmpty()) {
        return std::nullopt;
    }
    for (const BranchMember &role : hub->branchMembers()) {
        if (role.memberId == memberId && !role.loginName.isEmpty()) {
            return ReloginCredentials{role.loginName, role.loginPassword};
        }
    }
    return std::nullopt;
}

QCoro::Task<ReloginCredentials> rememberedCredentials()
{
    ReloginCredentials credentials;
    credentials.password = co_await Member::getSavedPassword();
    credentials.userName = co_await Member::getSavedPhone();
    co_return credentials;
}

}  // namespace

QCoro::Task<ReloginResult> reloginMember()
{
    const std::optional<Member> member = co_await Member::get();
    if (Utils::tokenIsEmpty() || !member) {
        co_return ReloginResult{};
    }
    // A role's account stores no password of its own: its login key is what signs it in.
    std::optional<ReloginCredentials> credentials = roleCredentials(member->id);
    if (!credentials) {
        credentials = co_await rememberedCredentials();
    }
    const MyResult signIn = co_await Member::requestToken(credentials->userName, credentials->password);
    if (signIn.status) {
        co_return ReloginResult{ReloginResult::Outcome::signedIn, QString()};
    }
    if (signIn.statusCode != 0) {
        co_await Member::logout();
    }
    co_return ReloginResult{ReloginResult::Outcome::failed, signIn.message.value_or(QString())};
}
