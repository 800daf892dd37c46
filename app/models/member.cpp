/*
 * Signs a person in, keeps who they are in the encrypted store and sends the account's requests.
 * requestToken posts the credentials and hands a new token to setToken, which changes the token in
 * memory before it writes the store. That token in memory decides whether somebody counts as
 * signed in, so after a restart getToken has to run before isLoggedIn can be true. The member on
 * screen belongs to the holders: set and get pass it up through the installed hooks, and getMember
 * asks for it back the same way. Answers are read by fromJson, while the store has its own layout
 * of nine texts.
 */
#include "models/member.h"

#include "core/appSettings.h"
#include "core/connection.h"
#include "core/creatingRoutes.h"
#include "core/formats.h"
#include "core/json.h"
#include "core/relogin.h"
#include "core/replyDeadline.h"
#include "core/sendOnce.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/secureStorage.h"

#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

// Made on first use, so setHooks works however early it is called. The four functions start empty,
// which is why each caller here tests one before calling it.
MemberHooks &memberHooks()
{
    static MemberHooks installed;
    return installed;
}

// Keys in the encrypted store. Changing one leaves what an installed device saved under the old
// key unread, which for the token means signing in again.
const QString tokenName = u"token"_s;
const QString memberName = u"currentMember"_s;
const QString phoneName = u"phone"_s;
const QString passwordName = u"password"_s;
const QString topicName = u"topic"_s;

// The fewest texts fromStoredText accepts. It must stay one above the highest index read there
// (8); a longer list is accepted and its extra texts are ignored.
constexpr qsizetype storedFields = 9;

// The store could not do what was asked: whoever shows the user such failures is told.
void reportStoreError(const std::exception &error)
{
    Q_EMIT Member::storeEvents()->failed(QString::fromUtf8(error.what()));
}

// A date-time text in the form the back office's clients write it: "yyyy-MM-dd HH:mm:ss.mmm",
// three more digits when there are microseconds, "Z" after a time in UTC. None when the text is
// not a date-time.
std::optional<QString> standardDateTimeText(const QString &text)
{
    // QDateTime keeps milliseconds only: the fraction is taken apart and kept to microseconds.
    static const QRegularExpression fraction(u"(:\\d\\d)[.,](\\d+)"_s);
    // The fraction has to follow a colon and two digits, so dots used elsewhere in the text are
    // left alone. A comma is accepted as well as a dot.
    const QRegularExpressionMatch match = fraction.match(text);
    qint64 micros = 0;
    QString whole = text;
    if (match.hasMatch()) {
        // Rounded, not cut: ".1234567" gives 123457. A fraction such as ".9999999" rounds up to
        // 1000000, which becomes a full extra second when the milliseconds are added below.
        micros = std::llround((u"0."_s + match.captured(2)).toDouble() * 1e6);
        // Only the fraction is cut out and the seconds are put back, so a zone after it survives:
        // "10:20:30.5+08:00" becomes "10:20:30+08:00".
        whole.replace(match.capturedStart(0), match.capturedLength(0), match.captured(1));
    }
    const std::optional<QDateTime> parsed = json::parseDateTime(whole);
    if (!parsed) {
        return std::nullopt;
    }
    // 123457 microseconds are split into 123 milliseconds, added to the time, and 457
    // microseconds, handed over separately because the QDateTime cannot hold them.
    const QDateTime time = parsed->addMSecs(micros / 1000);
    return utils::standardDateTimeText(time, static_cast<int>(micros % 1000));
}

// Stored texts, or none when an element is not a text.
std::optional<QStringList> texts(const QJsonArray &array)
{
    // An empty array gives an empty list rather than none, so the caller still has to check the
    // size.
    QStringList list;
    for (const QJsonValue &value : array) {
        if (!value.isString()) {
            return std::nullopt;
        }
        list.append(value.toString());
    }
    return list;
}

// The token endpoint's answer: the token, a refusal, or a failure that says nothing about the
// credentials (statusCode 0), such as an unreachable server or an answer that is not JSON.
MyResult tokenResult(QNetworkReply &reply, const ReplyDeadline *deadline)
{
    const Connection::Answer answer = Connection::readAnswer(reply, deadline);
    const Parsed<QJsonValue> body = json::parse(answer.body);
    // Checked before the status, so an error page in HTML sent with status 502 counts as a failure
    // and not as refused credentials.
    if (answer.statusCode == 0 || !body || !body->isObject()) {
        return MyResult::error(answer.statusCode == 0 ? answer.errorText : Lang::get(u"sign_in_failed"_s));
    }
    const QJsonObject object = body->toObject();
    if (answer.statusCode != 200) {
        const QJsonValue description = object.value(u"error_description"_s);
        // A description that is absent or not a text is passed on as none, so the refusal then
        // carries no explanation from the server.
        MyResult refused = MyResult::error(description.isString() ? std::optional(description.toString())
                                                                  : std::nullopt);
        // The HTTP status, such as 400, is not kept: 200 here tells the caller that the server did
        // answer and said no, as opposed to the 0 of a failure.
        refused.statusCode = 200;
        return refused;
    }
    // toString gives the empty text for a missing token and for one that is not a text, so the
    // check below catches both.
    const QString token = object.value(u"access_token"_s).toString();
    if (token.isEmpty()) {
        return MyResult::error(Lang::get(u"sign_in_failed"_s));
    }
    return MyResult{true, 200, std::nullopt, token};
}

// Reverses the number written by toStoredText. A text that is not a number, or a number outside
// the enum, gives the plain user role, so one bad field does not cost the whole stored member.
MemberRole storedRole(const QString &text)
{
    bool ok = false;
    const int index = text.toInt(&ok);
    return ok ? enumFromIndex<MemberRole>(index).value_or(MemberRole::user) : MemberRole::user;
}

}  // namespace

OrderedJson Ebarimt::toMap() const
{
    return OrderedJson::object({{u"customerNo"_s, customerNo}, {u"qrData"_s, qrData}});
}

// The password is not among the fields read, so whoever stores the result must first put the
// remembered one in, as refresh does. Otherwise set would replace it with an empty text.
Parsed<Member> Member::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Member member;
    member.id = r.required<QString>("id");
    member.code = r.required<QString>("code");
    member.name = r.required<QString>("name");
    member.mail = r.required<QString>("mail");
    // A null birthdate leaves the text empty, and toMap turns that back into null. A text that is
    // not a date-time fails the whole member instead of being dropped.
    if (const std::optional<QString> birthdate = r.nullable<QString>("birthdate")) {
        if (const std::optional<QString> standard = standardDateTimeText(*birthdate)) {
            member.birthdate = *standard;
        } else {
            // Only the first 40 characters are quoted, which keeps a very long value from filling
            // the message.
            r.fail("birthdate", u"expected an ISO-8601 date-time, found \"%1\""_s.arg(birthdate->left(40)));
        }
    }
    member.imageUrl = r.required<QString>("imageUrl");
    r.required<int>("gender");
    member.phoneConfirmed = r.required<bool>("phoneConfirmed");
    member.phone = r.required<QString>("phone");
    member.ebarimtCode = r.required<QString>("ebarimtCode");
    member.hasMaster = r.required<bool>("hasMaster");
    member.role = r.required<MemberRole>("role");
    r.required<QString>("topic");
    r.required<QDateTime>("created");
    return r.finish(std::move(member));
}

// Leaves out the password and the picked picture. It also lacks "gender", "topic" and "created",
// so fromJson does not accept this map as it stands.
QJsonObject Member::toMap() const
{
    return {
        {u"id"_s, id},
        {u"code"_s, code},
        {u"name"_s, name},
        {u"mail"_s, mail},
        {u"birthdate"_s, birthdate.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(birthdate)},
        {u"imageUrl"_s, imageUrl},
        {u"phoneConfirmed"_s, phoneConfirmed},
        {u"phone"_s, phone},
        {u"ebarimtCode"_s, ebarimtCode},
        {u"hasMaster"_s, hasMaster},
        {u"role"_s, enumIndex(role)},
    };
}

OrderedJson Member::toMapImageBase64(const QString &imageBase64)
{
    return OrderedJson::object({{u"imageBase64"_s, imageBase64}});
}

Parsed<Member> dataToMember(const MyResult &result)
{
    return result.dataToObject<Member>();
}

// The order is the format: fromStoredText reads by position, and here the name comes before the
// code, unlike in the struct. A new text can only go at the end. The role and the flag are written
// as texts too, because one element of another type makes the whole list unreadable.
QString Member::toStoredText() const
{
    const QJsonArray fields = {id,        name,      code,        mail, imageUrl, QString::number(enumIndex(role)),
                               birthdate, ebarimtCode, phoneConfirmed ? u"1"_s : u"0"_s};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{u"member"_s, fields}}).toJson(QJsonDocument::Compact));
}

std::optional<Member> Member::fromStoredText(const QString &text)
{
    // Damaged JSON gives an empty document, its object has no "member", and the value is then no
    // array. Every such case ends in the check below without a separate test.
    const QJsonValue list = QJsonDocument::fromJson(text.toUtf8()).object().value(u"member"_s);
    const std::optional<QStringList> fields = texts(list.toArray());
    if (!list.isArray() || !fields || fields->size() < storedFields) {
        return std::nullopt;
    }
    Member member;
    member.id = fields->at(0);
    member.name = fields->at(1);
    member.code = fields->at(2);
    member.mail = fields->at(3);
    member.imageUrl = fields->at(4);
    member.role = storedRole(fields->at(5));
    member.birthdate = fields->at(6);
    member.ebarimtCode = fields->at(7);
    // Any text other than "1" reads as not confirmed.
    member.phoneConfirmed = fields->at(8) == u"1"_s;
    // Cuts the time off: "1990-05-01 00:00:00.000" becomes "1990-05-01". A birthdate that is empty
    // or cannot be parsed stays as it was stored.
    if (const std::optional<QDateTime> birthdate = json::parseDateTime(member.birthdate)) {
        member.birthdate = birthdate->toString(utils::dateFormatter);
    }
    return member;
}

// One object for the whole program, owned here, so a receiver may connect to it at any time and
// must not delete it.
MemberStoreEvents *Member::storeEvents()
{
    static MemberStoreEvents events;
    return &events;
}

// Replaces all four hooks together: one left empty in the argument is switched off, not kept from
// before.
void Member::setHooks(MemberHooks installed)
{
    memberHooks() = std::move(installed);
}

// The member is taken by value because the coroutine still needs it after its waits. The three
// writes are separate: if the second fails, the first stays written, the error is reported and the
// holders are not told. An empty password replaces the one remembered until now.
QCoro::Task<void> Member::set(Member member)
{
    try {
        co_await SecureStorage::setItem(memberName, member.toStoredText());
        co_await SecureStorage::setItem(phoneName, member.phone);
        co_await SecureStorage::setItem(passwordName, member.password);
    } catch (const std::exception &error) {
        reportStoreError(error);
        co_return;
    }
    if (memberHooks().kept) {
        memberHooks().kept(member);
    }
}

QCoro::Task<std::optional<Member>> Member::get()
{
    const std::optional<QString> stored = co_await SecureStorage::getItem(memberName);
    // Nothing stored becomes the empty text, which fails to parse, so a first start and a damaged
    // entry take the same path through remove.
    std::optional<Member> member = fromStoredText(stored.value_or(QString()));
    if (!member) {
        co_await remove();
        co_return std::nullopt;
    }
    // The holders receive hasMaster as false here, whatever it was before the restart, until
    // refresh brings the server's value.
    if (memberHooks().kept) {
        memberHooks().kept(*member);
    }
    co_return member;
}

QCoro::Task<void> Member::refresh()
{
    if (!isLoggedIn()) {
        co_return;
    }
    const MyResult answer = co_await request(true);
    const Parsed<Member> fresh = dataToMember(answer);
    // Signed in is asked again because the wait for the answer leaves time to sign out or to sign
    // in as somebody else. Comparing the ids stops one person's answer from being stored over
    // another's.
    if (!answer.status || !fresh || !isLoggedIn() || fresh->id != getId()) {
        co_return;
    }
    Member member = *fresh;
    // The answer has the phone but no password, and set writes both, so the remembered one is
    // copied in first.
    member.password = co_await getSavedPassword();
    co_await set(member);
}

QCoro::Task<void> Member::remove()
{
    co_await SecureStorage::removeItem(memberName);
    co_await SecureStorage::removeItem(tokenName);
    co_await SecureStorage::removeItem(topicName);
    // A kitchen or manager device is shared: its sign-in is not offered to the next person.
    if (Utils::appMode() == AppMode::chef || Utils::appMode() == AppMode::manager) {
        co_await SecureStorage::removeItem(phoneName);
        co_await SecureStorage::removeItem(passwordName);
    }
    // Empties the token in memory as well and leaves an empty text in the store, which getToken
    // treats like a missing one. It comes before the hook, so isLoggedIn is already false when the
    // holders hear of the removal.
    co_await setToken(QString());
    if (memberHooks().removed) {
        memberHooks().removed();
    }
}

QCoro::Task<void> Member::logout()
{
    co_await remove();
    Utils::setToken(QString());
    // The next person's creates are not held back by this one's lost ones.
    creatingRoutes::forgetUncertain();
    // Copied: the hook may be replaced while it runs.
    if (const std::function<QCoro::Task<void>()> signedOut = memberHooks().signedOut) {
        co_await signedOut();
    }
    // Last, after the hook has finished, so the page is reset once the earlier person's state is
    // gone.
    setSelectedPageIndex(0);
}

// A failed write is reported but not thrown, and the token in memory stays. The person can go on
// working, but the store may not give the token back after a restart.
QCoro::Task<void> Member::setToken(QString token)
{
    Utils::setToken(token);
    try {
        co_await SecureStorage::setItem(tokenName, token);
    } catch (const std::exception &error) {
        reportStoreError(error);
    }
}

QCoro::Task<QString> Member::getToken()
{
    const std::optional<QString> token = co_await SecureStorage::getItem(tokenName);
    Utils::setToken(token.value_or(QString()));
    // The shell tells the user to sign in again when the store announces its reset.
    SecureStorage::clearCacheWasReset();
    co_return Utils::token();
}

// The empty text stands both for nothing remembered and for an empty password.
QCoro::Task<QString> Member::getSavedPassword()
{
    co_return (co_await SecureStorage::getItem(passwordName)).value_or(QString());
}

QCoro::Task<QString> Member::getSavedPhone()
{
    co_return (co_await SecureStorage::getItem(phoneName)).value_or(QString());
}

Member Member::getMember()
{
    return memberHooks().current ? memberHooks().current() : Member();
}

// Tied to the token, so once that is gone no id is given even if the holders still have a member.
QString Member::getId()
{
    return isLoggedIn() ? getMember().id : QString();
}

// Looks only at the token in memory. The server is not asked, so an expired token still counts as
// signed in until something clears it.
bool Member::isLoggedIn()
{
    return !Utils::tokenIsEmpty();
}

QCoro::Task<MyResult> Member::requestToken(QString username, QString password)
{
    // Requests sent meanwhile wait for the token this makes.
    const SignInUnderWay underWay;
    // Built by hand instead of through Utils::request, because this endpoint takes a form rather
    // than JSON and answers in its own layout, which tokenResult reads.
    QNetworkRequest request(QUrl(utils::myUrl(u"token"_s)));
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setRawHeader("lang", currentLanguageCode().toUtf8());
    // The password goes to the API host or nowhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Both values go through queryValue because a raw "&" or "=" in a password would split the
    // form into other fields.
    const QByteArray form = (u"grant_type=password&username="_s + utils::queryValue(username)
                             + u"&password="_s + utils::queryValue(password))
                                .toUtf8();
    // The password travels under the same certificate policy as every API request.
    const std::shared_ptr<QNetworkAccessManager> client = Connection::plainClient();
    // The client is held until the coroutine ends, since a reply belongs to its manager and would
    // be destroyed with it.
    QNetworkReply *reply = sendOnce(*client, request, "POST", form);
    // A silent server must not hold the sign-in (and every screen waiting on it) forever.
    const Connection::Timeouts timeouts = Connection::timeouts();
    const auto *deadline = new ReplyDeadline(reply, timeouts.connect, timeouts.receive);
    co_await reply;
    const MyResult result = tokenResult(*reply, deadline);
    // Only after tokenResult, which still reads both the reply and its deadline.
    reply->deleteLater();
    // The token is set before the result is returned, so the caller's next request already carries
    // it. A refusal or failure leaves the earlier token alone.
    if (result.status) {
        co_await setToken(result.data.toString());
    }
    co_return result;
}

QCoro::Task<MyResult> Member::request(bool returnError)
{
    const OrderedJson noBody;  // built before the await: GCC 12 destroys a braced argument twice there
    co_return co_await Utils::request(utils::myUrl(u"member"_s), HttpRequestType::get, noBody, returnError);
}

// Nothing from the answer is stored, so signing in after a signup still takes requestToken.
QCoro::Task<MyResult> Member::requestSignup(QString phone, QString password, QString passwordAgain)
{
    const OrderedJson body = OrderedJson::object(
        {{u"phone"_s, phone}, {u"password"_s, password}, {u"passwordAgain"_s, passwordAgain}});
    co_return co_await Utils::request(utils::myUrl(u"member/signup"_s), HttpRequestType::post, body);
}

QCoro::Task<MyResult> Member::requestForgot(QString phone)
{
    co_return co_await Utils::request(utils::myUrl(u"member/forgot"_s, u"phone="_s + utils::queryValue(phone)));
}

QCoro::Task<MyResult> Member::requestPhoneApprove(QString phone, QString approveCode)
{
    const OrderedJson body = OrderedJson::object({{u"phone"_s, phone}, {u"approveCode"_s, approveCode}});
    co_return co_await Utils::request(utils::myUrl(u"member/phone/approve"_s), HttpRequestType::post, body);
}

QCoro::Task<MyResult> Member::requestPassword(QString phone, QString approveCode, QString password,
                                              QString passwordAgain)
{
    const OrderedJson body = OrderedJson::object({{u"phone"_s, phone},
                                                  {u"approveCode"_s, approveCode},
                                                  {u"password"_s, password},
                                                  {u"passwordAgain"_s, passwordAgain}});
    co_return co_await Utils::request(utils::myUrl(u"member/password"_s), HttpRequestType::post, body);
}

// The remembered password in the store is not touched. A caller that wants the new one remembered
// has to store the member again with set.
QCoro::Task<MyResult> Member::requestUpdatePassword(QString oldPassword, QString password)
{
    const OrderedJson body = OrderedJson::object({{u"oldPassword"_s, oldPassword}, {u"password"_s, password}});
    co_return co_await Utils::request(utils::myUrl(u"member/password/update"_s), HttpRequestType::post, body);
}

// Changes the server's record only: the stored member and the holders keep the old mail until
// refresh or set. The same goes for requestUpdateName.
QCoro::Task<MyResult> Member::requestUpdateMail(QString mail)
{
    co_return co_await Utils::request(utils::myUrl(u"member/mail/update"_s, u"mail="_s + utils::queryValue(mail)));
}

QCoro::Task<MyResult> Member::requestUpdateName(QString name)
{
    co_return co_await Utils::request(utils::myUrl(u"member/name/update"_s, u"name="_s + utils::queryValue(name)));
}

QCoro::Task<MyResult> Member::requestImageChange(QString imageBase64)
{
    co_return co_await Utils::request(utils::myUrl(u"member/image"_s), HttpRequestType::post,
                                      toMapImageBase64(imageBase64));
}

// Success does not sign out here; the token and the stored member remain until the caller uses
// logout.
QCoro::Task<MyResult> Member::requestDelete(QString password)
{
    // The back office takes the password in the query; the request path never prints it.
    co_return co_await Utils::request(utils::myUrl(u"member"_s, u"password="_s + utils::queryValue(password)),
                                      HttpRequestType::delete_);
}

QCoro::Task<MyResult> Member::requestWalletBalance(QString masterId)
{
    co_return co_await Utils::request(
        utils::myUrl(u"member/wallet/balance"_s, u"masterId="_s + utils::queryValue(masterId)));
}

QCoro::Task<MyResult> Member::requestBranchMemberPinVerify(QString pin)
{
    co_return co_await Utils::request(
        utils::myUrl(u"branch/member/pin/verify"_s, u"pin="_s + utils::queryValue(pin)));
}

QCoro::Task<MyResult> Member::ebarimtApproveQr(Ebarimt ebarimt)
{
    co_return co_await Utils::request(utils::myUrl(u"ebarimt/approveQr"_s), HttpRequestType::post,
                                      ebarimt.toMap());
}

// The phone is sent under "phoneNum", unlike the "phone" of the other requests.
QCoro::Task<MyResult> Member::ebarimtGetProfile(QString customerNo, QString phone)
{
    co_return co_await Utils::request(utils::myUrl(u"ebarimt/getprofile"_s, u"customerNo="_s
                                                       + utils::queryValue(customerNo) + u"&phoneNum="_s
                                                       + utils::queryValue(phone)));
}
