#include "demoWorld.h"
#include "routes.h"

#include "support/fakeBackOffice.h"

#include <QDebug>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

void installMemberRoutes(FakeBackOffice &office, DemoWorld &world)
{
    office.on("POST", u"token"_s, [&world](const RecordedRequest &request) {
        const QString phone = formValue(request.body, u"username"_s);
        const std::optional<QString> token =
            formValue(request.body, u"grant_type"_s) == u"password"_s
                ? world.signIns.signIn(phone, formValue(request.body, u"password"_s))
                : std::nullopt;
        // One line per sign-in, so the log tells how often a device signed in, and as whom.
        qInfo().noquote() << "sandbox: POST token for" << (phone.isEmpty() ? u"no account"_s : phone)
                          << (token ? "signed in" : "refused");
        if (!token) {
            return FakeResponse::json(
                QJsonObject{{u"error"_s, u"invalid_grant"_s},
                            {u"error_description"_s, u"Утасны дугаар эсвэл нууц үг буруу байна."_s}},
                400);
        }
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
        return FakeResponse::envelope(QJsonValue::Null, formValue(request.query, u"pin"_s) == pin);
    });
    office.on("GET", u"notification/paging"_s,
              FakeResponse::envelope(QJsonObject{{u"paging"_s, pagingJson(0, 20, 1)},
                                                 {u"items"_s, QJsonArray()}}));
}

}  // namespace sandbox
