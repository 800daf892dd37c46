/*
 * Leaves the demo owner signed in by writing a fresh token, the member record and a drive refresh
 * token to the program's store. The configuration that locates the store must be installed first,
 * as main does.
 */
#include "ownerSeed.h"

#include "demoWorld.h"

#include "models/member.h"
#include "models/secureStorage.h"
#include "services/driveAuth.h"

#include <QtDebug>

namespace sandbox {

QCoro::Task<bool> seedOwnerSignIn(DemoWorld &world)
{
    const Account &owner = world.staff.owner();
    const Parsed<Member> read = Member::fromJson(owner.member);
    if (!read) {
        qWarning().noquote() << "sandbox: the owner's member record does not read:" << read.error().message();
        co_return false;
    }
    Member member = *read;
    // The password comes from the demo account and must be set before the record is stored.
    member.password = owner.password;
    const QString token = world.signIns.issue(owner);
    co_await Member::setToken(token);
    co_await Member::set(member);
    // The business's drive was signed in to before: the picture gallery opens signed in.
    co_await SecureStorage::setItem(DriveAuth::refreshTokenKey(), world.drive.issueRefreshToken());

    // The writes report nothing here, so reading the member and token back decides the result; the
    // drive token is not checked.
    const std::optional<Member> stored = co_await Member::get();
    const QString storedToken = co_await Member::getToken();
    co_return stored && stored->id == member.id && storedToken == token;
}

}  // namespace sandbox
