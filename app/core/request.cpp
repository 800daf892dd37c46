/*
 * Sends the program's requests and turns what comes back into a MyResult. The Utils entry points
 * choose the effect, the handling of a 401 and the envelope reader, then run sendRequest, all but
 * requestBig through creatingRoutes::sendOnce. sendRequest first waits for sign-ins under way,
 * sends over a connection and hands the answer to answerResult, which leads to failureResult or
 * successResult. A 401 can bring a new sign-in and one repeat of the request.
 */
#include "core/utils.h"

#include "core/answerResult.h"
#include "core/config.h"
#include "core/connection.h"
#include "core/creatingRoutes.h"
#include "core/json.h"
#include "core/jsonDom.h"
#include "core/navigator.h"
#include "core/relogin.h"
#include "localize/lang.h"

#include <QJsonObject>
#include <QUrl>

#include <optional>

using namespace Qt::StringLiterals;

namespace utils {

QString myUrl(const QString &path, const QString &other)
{
    // Nothing is encoded here, so the values inside `other` must already be, for example by
    // queryValue.
    return Config::current().apiBase + path + u'?' + other;
}

// A plus sign becomes "%2B" before the blanks become "+", so the two stay apart: "a b+c" gives
// "a+b%2Bc".
QString queryValue(const QString &value)
{
    // Percent-encoding keeps exactly letters, digits and "-_.~"; forms write a blank as "+".
    return QString::fromLatin1(QUrl::toPercentEncoding(value).replace("%20", "+"));
}

}  // namespace utils

namespace {

// A 2xx answer: only a 200 carries the envelope.
MyResult successResult(const Connection::Answer &answer, MyResult (*readEnvelope)(const QByteArray &))
{
    // A 204, say, ends as an error although the request did not fail.
    if (answer.statusCode != 200) {
        return MyResult::error(answer.reasonPhrase.isEmpty()
                                   ? u"HTTP %1 without a reason phrase"_s.arg(answer.statusCode)
                                   : answer.reasonPhrase);
    }
    return readEnvelope(answer.body);
}

// The message of an error answer's envelope, when it carries one.
std::optional<QString> envelopeMessage(const QByteArray &body)
{
    const Parsed<QJsonValue> json = json::parse(body);
    if (!json || !json->isObject()) {
        return std::nullopt;
    }
    const QJsonValue message = json->toObject().value(u"message"_s);
    // A message of blanks counts as none, so the caller falls back to its own text; any other is
    // returned untrimmed.
    if (!message.isString() || message.toString().trimmed().isEmpty()) {
        return std::nullopt;
    }
    return message.toString();
}

MyResult failureResult(const Connection::Answer &answer, bool change)
{
    // This comes before the check for a change: without an address nothing can have been sent, so
    // a change too gets the plain connection message.
    if (answer.error == QNetworkReply::HostNotFoundError) {
        return MyResult::error(Lang::get(u"check_your_internet_connection"_s));
    }
    // Only a change is reported as doubtful. A read whose answer was lost goes on to the ordinary
    // errors below.
    if (change && answer.answerLost) {
        MyResult unsure = MyResult::error(Lang::get(u"may_have_been_saved"_s));
        unsure.mayHaveLanded = true;
        return unsure;
    }
    // Status 0 means that no HTTP status came, so failedStatus is set only when the peer did
    // answer.
    if (answer.statusCode != 0) {
        MyResult refused = MyResult::error(envelopeMessage(answer.body).value_or(answer.errorText));
        refused.failedStatus = answer.statusCode;
        return refused;
    }
    return MyResult::error(answer.errorText);
}

}  // namespace

MyResult envelopeResult(const QByteArray &body)
{
    const Parsed<QJsonValue> json = json::parse(body);
    // A parse error is carried over into `result`, so broken JSON and a broken envelope both end
    // as an error result with their own message.
    const Parsed<MyResult> result = json ? MyResult::fromJson(*json) : Parsed<MyResult>(json.error());
    return result ? *result : MyResult::error(result.error().message());
}

MyResult bigEnvelopeResult(const QByteArray &body)
{
    // Smaller answers read as fast through Qt's values, which every reader takes.
    constexpr qsizetype big = 256 * 1024;
    // A body of 262143 bytes goes to envelopeResult, one of 262144 tries the Dom. Without a Dom
    // the default Node is no object, which leads to the same fallback.
    const std::shared_ptr<const json::Dom> dom = body.size() >= big ? json::Dom::parse(body) : nullptr;
    const json::Node answer = dom ? dom->root() : json::Node();
    if (!answer.isObject()) {
        return envelopeResult(body);
    }
    // The envelope's rules are MyResult::fromJson's; a failure is worded by it.
    json::Reader r(answer);
    MyResult result;
    result.status = r.required<bool>("status");
    // The value is dropped; it is read so that r.ok() below covers this field too.
    r.nullable<QString>("error");
    result.message = r.nullable<QString>("message");
    // successResult calls a reader only for a 200.
    result.statusCode = 200;
    if (!r.ok()) {
        return envelopeResult(body);
    }
    const json::Node data = r.node("data");
    // Objects and arrays stay in the parsed tree, and the shared Dom goes along with the node to
    // keep that tree alive. Other values are small enough to convert at once.
    if (data.isObject() || data.isArray()) {
        result.bigData = {dom, data};
    } else {
        result.data = data.toJsonValue();
    }
    return result;
}

MyResult answerResult(const Connection::Answer &answer, bool change, MyResult (*readEnvelope)(const QByteArray &))
{
    return answer.failed ? failureResult(answer, change) : successResult(answer, readEnvelope);
}

namespace {

// The arguments are copies: the caller's may be gone before the answer comes. `over`: the
// connection to send on; none for the program's own.
QCoro::Task<MyResult> sendRequest(QString url, HttpRequestType requestType, OrderedJson data,
                                  bool returnError, bool isTokenRefreshAgainRequestCall,
                                  Connection::Effect effect,
                                  MyResult (*readEnvelope)(const QByteArray &) = envelopeResult,
                                  std::shared_ptr<Connection> over = nullptr)
{
    // The token is read when the request goes: one being made now is the one to carry.
    co_await signInsEnded();
    const std::shared_ptr<Connection> connection = over ? over : Connection::instance(Navigator::root());
    const Connection::Answer answer = co_await connection->send(requestType, QUrl(url), data, effect);
    // Anything but a GET counts as a change, even when Utils::request sends it as a read, so a
    // POST whose answer is lost is reported as perhaps saved.
    const bool change = effect == Connection::Effect::change || requestType != HttpRequestType::get;
    // With `returnError` a 401 goes back to the caller as an ordinary error, without a new
    // sign-in.
    if (!answer.failed || answer.statusCode != 401 || returnError) {
        co_return answerResult(answer, change, readEnvelope);
    }

    // The sign-in has expired: sign in again with the credentials of whoever is signed in.
    const ReloginResult relogin = co_await signInAgain();
    // When no sign-in was tried the 401's own error is the result; when one failed, its message
    // takes that place.
    if (relogin.outcome == ReloginResult::Outcome::notTried) {
        co_return answerResult(answer, change);
    }
    if (relogin.outcome == ReloginResult::Outcome::failed) {
        co_return MyResult::error(relogin.message);
    }
    // The repeat passes false for this flag, so a second 401 sends nothing more and the request
    // goes out at most twice.
    if (isTokenRefreshAgainRequestCall) {
        // A 401 changed nothing: a change is sent again too.
        co_return co_await sendRequest(url, requestType, data, false, false, effect, readEnvelope, over);
    }
    co_return answerResult(answer, change);
}

}  // namespace

QCoro::Task<MyResult> Utils::request(const QString &url, HttpRequestType requestType,
                                     const OrderedJson &data, bool returnError,
                                     bool isTokenRefreshAgainRequestCall)
{
    // The capture copies `url` and `data`, which are only references here, so the request holds
    // its own values whenever it is called.
    return creatingRoutes::sendOnce(RequestApi::main, requestType, false, url, data, [=] {
        return sendRequest(url, requestType, data, returnError, isTokenRefreshAgainRequestCall,
                           Connection::Effect::read);
    });
}

QCoro::Task<MyResult> Utils::requestChange(const QString &url, HttpRequestType requestType,
                                           const OrderedJson &data)
{
    return creatingRoutes::sendOnce(RequestApi::main, requestType, true, url, data, [=] {
        return sendRequest(url, requestType, data, false, true, Connection::Effect::change);
    });
}

QCoro::Task<MyResult> Utils::requestChangeOver(std::shared_ptr<Connection> connection, const QString &url,
                                               HttpRequestType requestType, const OrderedJson &data)
{
    // A 401 is returned as it is, with no sign-in and no repeat. The captured pointer keeps the
    // connection alive until the request has been made.
    return creatingRoutes::sendOnce(RequestApi::main, requestType, true, url, data, [=] {
        return sendRequest(url, requestType, data, true, false, Connection::Effect::change, envelopeResult,
                           connection);
    });
}

QCoro::Task<MyResult> Utils::requestBig(const QString &url)
{
    // bigEnvelopeResult fills bigData only for large answers, so a caller must be ready for a
    // result without it.
    return sendRequest(url, HttpRequestType::get, OrderedJson(), false, true, Connection::Effect::read,
                       bigEnvelopeResult);
}
