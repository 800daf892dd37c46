/*
 * Answers the profile routes by editing the signed-in member directly in world.staff.accounts, so
 * a new name, mail, password or picture is what later readers of that list see. Each handler that
 * acts on a member finds the account through heldAccount() and answers 401 without one. The last
 * picture sent is held in memory, shared by the route that takes it and the route that serves it.
 */
#include "demoWorld.h"
#include "routes.h"

#include "support/fakeBackOffice.h"

#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeHandler;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

// The signed-in account as the staff keeps it; null for an unknown sign-in.
Account *heldAccount(DemoWorld &world, const RecordedRequest &request)
{
    // This is a copy, and edits to it would be lost; its phone serves as the key to the entry in
    // the staff's list.
    const std::optional<Account> account = world.signIns.accountOf(request);
    if (!account) {
        return nullptr;
    }
    for (Account &held : world.staff.accounts) {
        if (held.phone == account->phone) {
            // Points into the list, so use it at once and do not keep it: adding or removing
            // accounts can invalidate it.
            return &held;
        }
    }
    return nullptr;
}

// Sets one text of the signed-in member from the query's `key`.
FakeHandler memberTextUpdate(DemoWorld &world, const QString &key, const QString &field)
{
    // The handler runs long after this function returns, so the key and field are captured by
    // value; the world is a reference and must outlive the office's routes.
    return [&world, key, field](const RecordedRequest &request) {
        Account *account = heldAccount(world, request);
        if (!account) {
            return FakeResponse::raw(401);
        }
        account->member.insert(field, formValue(request.query, key));
        return FakeResponse::envelope();
    };
}

}  // namespace

void installProfileRoutes(FakeBackOffice &office, DemoWorld &world, const QString &serverBase)
{
    office.on("GET", u"member/name/update"_s, memberTextUpdate(world, u"name"_s, u"name"_s));
    office.on("GET", u"member/mail/update"_s, memberTextUpdate(world, u"mail"_s, u"mail"_s));
    office.on("POST", u"member/password/update"_s, [&world](const RecordedRequest &request) {
        Account *account = heldAccount(world, request);
        if (!account) {
            return FakeResponse::raw(401);
        }
        const QJsonObject body = request.json().toObject();
        // The old password must match before anything changes; the new one then counts for the
        // next check here and in the delete route.
        if (body.value(u"oldPassword"_s).toString() != account->password) {
            return FakeResponse::error(u"Хуучин нууц үг буруу байна."_s);
        }
        account->password = body.value(u"password"_s).toString();
        return FakeResponse::envelope();
    });
    // The demo keeps the account: only the password is checked.
    office.on("DELETE", u"member"_s, [&world](const RecordedRequest &request) {
        Account *account = heldAccount(world, request);
        if (!account) {
            return FakeResponse::raw(401);
        }
        return formValue(request.query, u"password"_s) == account->password
            ? FakeResponse::envelope()
            : FakeResponse::error(u"Нууц үг буруу байна."_s);
    });
    // The last picture sent is the member's picture.
    auto picture = std::make_shared<QByteArray>();
    // Shared pointers, because the handlers outlive this function.
    auto version = std::make_shared<int>(0);
    office.on("POST", u"member/image"_s, [&world, picture, version, serverBase](const RecordedRequest &request) {
        Account *account = heldAccount(world, request);
        if (!account) {
            return FakeResponse::raw(401);
        }
        *picture = QByteArray::fromBase64(request.json()[u"imageBase64"_s].toString().toLatin1());
        // The number rises with each upload, "images/avatar?v=1" and then "v=2", so a cache keyed
        // by address fetches the new picture. The path is joined on directly, so `serverBase` has
        // to end in a slash.
        const QString url = serverBase + u"images/avatar?v="_s + QString::number(++*version);
        account->member.insert(u"imageUrl"_s, url);
        return FakeResponse::envelope(QJsonObject{{u"name"_s, u"avatar"_s}, {u"url"_s, url}});
    });
    office.on("GET", u"images/avatar"_s, [picture](const RecordedRequest &) {
        // Nothing to serve until a first picture has been sent. The version in the query is not
        // looked at.
        return picture->isEmpty() ? FakeResponse::raw(404) : FakeResponse::raw(200, *picture, "image/jpeg");
    });
}

}  // namespace sandbox
