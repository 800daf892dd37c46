/*
 * Answers the account requests of the fake back office: signing up, approving a phone, resetting a
 * password, signing in for a token, reading the member, checking a PIN and paging notifications.
 * The account handlers unpack a JSON body, form body or query, let world.signIns decide, and turn
 * its result into a response. They hold the DemoWorld by reference, so it must outlive the
 * office's use of them. The notification list is built from world.sales at installation, so the
 * sales have to be in place before installMemberRoutes runs.
 */
#include "demoNotifications.h"
#include "demoWorld.h"
#include "routes.h"

#include "support/fakeBackOffice.h"

#include <QDebug>
#include <QJsonObject>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

QString memberBodyText(const RecordedRequest &request, const QString &key)
{
    // A body that is not a JSON object, a missing key and a value that is not a string all come
    // out as an empty string, so the handlers need no checks of their own.
    return request.json().toObject().value(key).toString();
}

// Signing up, the SMS code and a new password.
void installAccountRoutes(FakeBackOffice &office, DemoWorld &world)
{
    office.on("POST", u"member/signup"_s, [&world](const RecordedRequest &request) {
        QJsonObject member;
        // The returned text is the refusal to show; empty means success. The member is filled
        // through the pointer and sent only in that case.
        const QString refusal = world.signIns.signUp(memberBodyText(request, u"phone"_s), memberBodyText(request, u"password"_s),
                                                     memberBodyText(request, u"passwordAgain"_s), &member);
        return refusal.isEmpty() ? FakeResponse::envelope(member) : FakeResponse::error(refusal);
    });
    office.on("POST", u"member/phone/approve"_s, [&world](const RecordedRequest &request) {
        return world.signIns.approve(memberBodyText(request, u"phone"_s), memberBodyText(request, u"approveCode"_s))
            ? FakeResponse::envelope()
            : FakeResponse::error(u"Баталгаажуулах код буруу байна."_s);
    });
    office.on("GET", u"member/forgot"_s, [&world](const RecordedRequest &request) {
        return world.signIns.forgot(formValue(request.query, u"phone"_s))
            ? FakeResponse::envelope()
            : FakeResponse::error(u"Энэ дугаараар бүртгэл олдсонгүй."_s);
    });
    office.on("POST", u"member/password"_s, [&world](const RecordedRequest &request) {
        // The phone and code travel with the new password, so this handler relies on nothing
        // remembered here from the earlier requests.
        const QString refusal =
            world.signIns.setPassword(memberBodyText(request, u"phone"_s), memberBodyText(request, u"approveCode"_s),
                                      memberBodyText(request, u"password"_s), memberBodyText(request, u"passwordAgain"_s));
        return refusal.isEmpty() ? FakeResponse::envelope() : FakeResponse::error(refusal);
    });
}

// The member's notifications, a page at a time, and marking one read.
void installNotificationRoutes(FakeBackOffice &office, const DemoWorld &world)
{
    // Shared ownership keeps the list alive after this function returns and lets a notification
    // marked read by one handler show as read in the other's pages. Sales recorded later do not
    // add to it.
    auto notifications = std::make_shared<QJsonArray>(demoNotifications(world.sales, QDateTime::currentDateTime()));
    office.on("GET", u"notification/paging"_s, [notifications](const RecordedRequest &request) {
        // A missing or unreadable page becomes 1. A missing count becomes 1 as well, and one above
        // 100 is cut to 100.
        const int page = std::max(1, formValue(request.query, u"page"_s).toInt());
        const int count = std::clamp(formValue(request.query, u"count"_s).toInt(), 1, 100);
        QJsonArray items;
        // Page 2 with a count of 20 starts at index 20 and stops after index 39 or at the end of
        // the list. A page past the end gives no items but still reports the full total.
        for (qsizetype i = qsizetype(page - 1) * count; i < notifications->size() && items.size() < count; ++i) {
            items.append(notifications->at(i));
        }
        return FakeResponse::envelope(QJsonObject{{u"paging"_s, pagingJson(int(notifications->size()), count, page)},
                                                  {u"items"_s, items}});
    });
    office.on("GET", u"notification/update/read"_s, [notifications](const RecordedRequest &request) {
        const QString id = formValue(request.query, u"id"_s);
        for (qsizetype i = 0; i < notifications->size(); ++i) {
            QJsonObject item = notifications->at(i).toObject();
            if (item[u"id"_s].toString() == id) {
                // The item is a copy, so the change has to be put back into the array. Marking it
                // a second time succeeds again.
                item.insert(u"isRead"_s, true);
                notifications->replace(i, item);
                return FakeResponse::envelope();
            }
        }
        return FakeResponse::error(u"Мэдэгдэл олдсонгүй."_s);
    });
}

}  // namespace

void installMemberRoutes(FakeBackOffice &office, DemoWorld &world)
{
    office.on("POST", u"token"_s, [&world](const RecordedRequest &request) {
        const QString phone = formValue(request.body, u"username"_s);
        // This request is form-encoded, unlike the JSON bodies above. With another grant type
        // signIn is not called and the request is refused.
        const std::optional<QString> token =
            formValue(request.body, u"grant_type"_s) == u"password"_s
                ? world.signIns.signIn(phone, formValue(request.body, u"password"_s))
                : std::nullopt;
        // One line per sign-in, so the log tells how often a device signed in, and as whom.
        qInfo().noquote() << "sandbox: POST token for" << (phone.isEmpty() ? u"no account"_s : phone)
                          << (token ? "signed in" : "refused");
        if (!token) {
            // Token answers are plain JSON in the OAuth 2 shape, with status 400 on refusal,
            // instead of the envelope used by the other routes.
            return FakeResponse::json(
                QJsonObject{{u"error"_s, u"invalid_grant"_s},
                            {u"error_description"_s, u"Утасны дугаар эсвэл нууц үг буруу байна."_s}},
                400);
        }
        // The lifetime is in seconds: 86400 is 24 hours.
        return FakeResponse::json(QJsonObject{{u"access_token"_s, *token},
                                              {u"token_type"_s, u"bearer"_s},
                                              {u"expires_in"_s, 86400}});
    });
    office.on("GET", u"member"_s, [&world](const RecordedRequest &request) {
        const std::optional<Account> account = world.signIns.accountOf(request);
        return account ? FakeResponse::envelope(account->member) : FakeResponse::raw(401);
    });
    office.on("GET", u"branch/member/pin/verify"_s, [&world](const RecordedRequest &request) {
        const std::optional<Account> account = world.signIns.accountOf(request);
        const QString pin = world.staff.pinOf(account ? account->phone : QString());
        // A wrong PIN is not an error response: the comparison's result goes into the envelope,
        // with null as its data.
        return FakeResponse::envelope(QJsonValue::Null, formValue(request.query, u"pin"_s) == pin);
    });
    installAccountRoutes(office, world);
    installNotificationRoutes(office, world);
}

}  // namespace sandbox
