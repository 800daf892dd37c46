#include "models/branchMember.h"

#include "core/config.h"
#include "core/json.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/apiRequest.h"
#include "models/member.h"

#include <QCoroFuture>
#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString keySeparator = u"|1|"_s;

QString reversed(const QString &text)
{
    QList<uint> codePoints = text.toUcs4();
    std::reverse(codePoints.begin(), codePoints.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()), codePoints.size());
}

// The text inside a login key; none when it is not base64 of UTF-8.
std::optional<QString> keyText(const QString &key)
{
    const QByteArray::FromBase64Result bytes =
        QByteArray::fromBase64Encoding(key.toUtf8(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes) {
        return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(*bytes);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    return text;
}

// The key is the account name and the password written backwards, the PIN and "1" when the
// PIN is asked, joined by "|1|". What a short or broken key lacks keeps its default.
void applyLoginKey(BranchMember &member, const QString &key)
{
    member.loginName.clear();
    member.loginPassword.clear();
    member.pin = BranchMember::defaultPin();
    member.hasPin = false;
    const std::optional<QString> text = keyText(key);
    if (!text) {
        return;
    }
    const QStringList parts = text->split(keySeparator);
    member.loginName = reversed(parts.at(0));
    if (parts.size() > 1) {
        member.loginPassword = reversed(parts.at(1));
    }
    if (parts.size() > 2) {
        member.pin = parts.at(2);
    }
    if (parts.size() > 3) {
        member.hasPin = parts.at(3) == u"1"_s;
    }
}

// The signed-in account's member; why not, when it cannot be had.
QCoro::Task<Parsed<Member>> loadMember()
{
    const MyResult answer = co_await Member::request(true);
    if (!answer.status) {
        co_return ParseError{QString(), answer.messageWS()};
    }
    co_return dataToMember(answer);
}

QCoro::Task<MyResult> signInAs(BranchMember role, BranchMember::RemoveRole removeRole)
{
    if (!Utils::tokenIsEmpty() && !role.memberId.isEmpty()) {
        const Parsed<Member> current = co_await loadMember();
        if (current && current->id == role.memberId) {
            co_await Member::set(*current);
            co_return MyResult::success();
        }
    }
    // A device that is not paired yet, or a role whose key named no account: nothing to send.
    if (role.loginName.isEmpty()) {
        co_return MyResult::error(u"The device's role has no account to sign in with"_s);
    }
    const MyResult signIn = co_await Member::requestToken(role.loginName, role.loginPassword);
    if (!signIn.status) {
        // Only the server's refusal of the login (statusCode 200) condemns the role; a sign-in
        // that did not get through is tried again when a role screen opens next.
        if (signIn.statusCode != 0 && removeRole) {
            co_await removeRole(role);
        }
        co_return signIn;
    }
    const Parsed<Member> member = co_await loadMember();
    if (!member) {
        co_return MyResult::error(member.error().message());
    }
    co_await Member::set(*member);
    co_return MyResult::success();
}

// Sign-ins under way, by role. The screens of a role open together (a kiosk's home tab and
// ordering screen): the later ones wait for the sign-in under way instead of sending the
// account's password again.
QHash<QString, QFuture<MyResult>> &signInsUnderWay()
{
    static QHash<QString, QFuture<MyResult>> underWay;
    return underWay;
}

QString signInKey(const BranchMember &role)
{
    return role.id + u'\n' + role.memberId + u'\n' + role.loginName;
}

// Hands one sign-in's result to everyone waiting for it, also when the sign-in ends in an
// exception.
class SharedSignIn {
public:
    explicit SharedSignIn(QString key) : m_key(std::move(key))
    {
        m_promise.start();
        signInsUnderWay().insert(m_key, m_promise.future());
    }
    SharedSignIn(const SharedSignIn &) = delete;
    SharedSignIn &operator=(const SharedSignIn &) = delete;
    ~SharedSignIn() { finish(MyResult::error(u"The sign-in ended without an answer"_s)); }

    void finish(const MyResult &result)
    {
        if (m_finished) {
            return;
        }
        m_finished = true;
        signInsUnderWay().remove(m_key);
        m_promise.addResult(result);
        m_promise.finish();
    }

private:
    QString m_key;
    QPromise<MyResult> m_promise;
    bool m_finished = false;
};

QCoro::Task<MyResult> signInOnce(BranchMember role, BranchMember::RemoveRole removeRole)
{
    const QString key = signInKey(role);
    if (signInsUnderWay().contains(key)) {
        // Resumes from the event loop once the sign-in under way has ended.
        QFuture<MyResult> underWay = signInsUnderWay().value(key);
        const MyResult shared = co_await underWay;
        co_return shared;
    }
    SharedSignIn sharing(key);
    const MyResult result = co_await signInAs(std::move(role), std::move(removeRole));
    sharing.finish(result);
    co_return result;
}

// A sign-in made ahead of the role's screens (the start-up's, for the branch it reads): the
// first screen of the role that opens takes its result instead of signing in once more, while
// the token is still the one that sign-in left.
struct SignInAhead {
    QString key;
    QString token;
    MyResult result;
};

std::optional<SignInAhead> &signedInAhead()
{
    static std::optional<SignInAhead> ahead;
    return ahead;
}

// The result of the sign-in made ahead for `role`, once; none when there is none to take.
std::optional<MyResult> takeSignInAhead(const BranchMember &role)
{
    std::optional<SignInAhead> &ahead = signedInAhead();
    if (!ahead || ahead->key != signInKey(role)) {
        return std::nullopt;
    }
    const SignInAhead taken = *std::exchange(ahead, std::nullopt);
    if (taken.token != Utils::token()) {
        return std::nullopt;
    }
    return taken.result;
}

QCoro::Task<MyResult> signInAheadOf(BranchMember role, BranchMember::RemoveRole removeRole)
{
    signedInAhead().reset();
    const MyResult result = co_await signInOnce(role, std::move(removeRole));
    // A role the server refused is gone: none of its screens will ask.
    if (result.status || result.statusCode == 0) {
        signedInAhead() = SignInAhead{signInKey(role), Utils::token(), result};
    }
    co_return result;
}

QCoro::Task<MyResult> taken(MyResult result)
{
    co_return result;
}

}  // namespace

AppMode appModeOf(BranchMemberType type)
{
    switch (type) {
    case BranchMemberType::chef:
        return AppMode::chef;
    case BranchMemberType::manager:
        return AppMode::manager;
    case BranchMemberType::kiosk:
        return AppMode::kiosk;
    case BranchMemberType::waiter:
        return AppMode::waiter;
    case BranchMemberType::none:
        break;
    }
    return AppMode::user;
}

Parsed<BranchMember> BranchMember::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    BranchMember member;
    member.id = r.required<QString>("id");
    member.branchId = r.required<QString>("branchId");
    member.memberId = r.required<QString>("memberId");
    member.deviceId = r.required<QString>("deviceId");
    member.name = r.nullable<QString>("name");
    member.memberType = r.required<BranchMemberType>("memberType");
    member.lang = r.required<QString>("lang");
    if (const std::optional<QString> key = r.nullable<QString>("key")) {
        applyLoginKey(member, *key);
    } else {
        member.pin = r.required<QString>("pin");
        member.hasPin = r.defaulted<bool>("hasPin", false);
    }
    member.kiosk = r.nullable<Kiosk>("kiosk").value_or(Kiosk());
    member.section = r.nullable<Section>("section").value_or(Section());
    member.isNotified = r.defaulted<bool>("isNotified", false);
    return r.finish(std::move(member));
}

OrderedJson BranchMember::toMap() const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"branchId"_s, branchId},
                                {u"deviceId"_s, deviceId},
                                {u"memberType"_s, enumIndex(memberType)},
                                {u"lang"_s, lang},
                                {u"pin"_s, pin},
                                {u"hasPin"_s, hasPin},
                                {u"isNotified"_s, isNotified}});
}

Parsed<QList<BranchMember>> dataToBranchMembers(const MyResult &result)
{
    return result.dataToList<BranchMember>();
}

BranchMember BranchMember::onlyType(BranchMemberType type)
{
    BranchMember member;
    member.memberType = type;
    member.lang = u"mn"_s;
    member.pin = defaultPin();
    return member;
}

QString BranchMember::defaultPin()
{
    return Config::current().defaultPin;
}

bool BranchMember::isActive() const
{
    return appMode() == Utils::appMode();
}

QString BranchMember::deviceTypeName() const
{
    switch (memberType) {
    case BranchMemberType::chef:
        return Lang::get(u"chef_app"_s);
    case BranchMemberType::manager:
        return Lang::get(u"manager_app"_s);
    case BranchMemberType::kiosk:
        return Lang::get(u"kiosk_app"_s);
    case BranchMemberType::waiter:
        return Lang::get(u"waiter_app"_s);
    case BranchMemberType::none:
        break;
    }
    return Lang::get(u"none"_s);
}

QCoro::Task<MyResult> BranchMember::setMember(RemoveRole removeRole) const
{
    if (std::optional<MyResult> ahead = takeSignInAhead(*this)) {
        return taken(std::move(*ahead));
    }
    // A copy: the hub may replace its roles while the sign-in is under way.
    return signInOnce(*this, std::move(removeRole));
}

QCoro::Task<MyResult> BranchMember::signInAhead(RemoveRole removeRole) const
{
    return signInAheadOf(*this, std::move(removeRole));
}

QCoro::Task<MyResult> BranchMember::requestCreate() const
{
    return Utils::request(utils::myUrl(u"branch/member"_s), HttpRequestType::post, toMap());
}

QCoro::Task<MyResult> BranchMember::requestUpdate(const QString &field) const
{
    return Utils::request(utils::myUrl(u"branch/member"_s, apiRequest::query({{u"field"_s, field}})),
                          HttpRequestType::put, toMap());
}

QCoro::Task<MyResult> BranchMember::requestDelete() const
{
    return Utils::request(utils::myUrl(u"branch/member"_s, apiRequest::query({{u"id"_s, id}})),
                          HttpRequestType::delete_);
}

QCoro::Task<MyResult> unlinkChefDeviceRoles(QList<BranchMember> members)
{
    for (BranchMember member : members) {
        member.deviceId.clear();
        const MyResult result = co_await member.requestUpdate(u"deviceId"_s);
        if (!result.status) {
            co_return result;
        }
    }
    co_return MyResult::success();
}
