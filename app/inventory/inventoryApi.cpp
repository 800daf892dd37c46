#include "inventory/inventoryApi.h"

#include "core/answerResult.h"
#include "core/config.h"
#include "core/creatingRoutes.h"
#include "core/joinedRun.h"
#include "inventory/inventoryConnection.h"
#include "inventory/inventoryLogin.h"

#include <QUrl>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<bool> renewOnce()
{
    const MyResult result = co_await InventoryLogin::refreshToken(InventoryLogin::currentRefreshToken());
    co_return result.status;
}

// True when a token pair newer than the one `sentWith` belonged to is in place.
QCoro::Task<bool> renewTokens(QString sentWith)
{
    if (InventoryLogin::accessToken() != sentWith) {
        co_return true;  // renewed while this request was on its way
    }
    // Requests that meet a 401 meanwhile wait for the renewal under way instead of spending the
    // refresh token a second time (the service hands out a new one each time).
    static JoinedRun<bool> renewals;
    co_return co_await renewals.run(renewOnce);
}

// The arguments are copies: the caller's may be gone before the answer comes. `change`: the
// request may make or change a record, so a lost answer may have landed.
QCoro::Task<MyResult> send(QString url, HttpRequestType requestType, OrderedJson data, bool again, bool change)
{
    const QString sentWith = InventoryLogin::accessToken();
    const std::shared_ptr<Connection> connection = InventoryConnection::instance();
    const Connection::Effect effect = change ? Connection::Effect::change : Connection::Effect::read;
    const Connection::Answer answer = co_await connection->send(requestType, QUrl(url), data, effect);
    if (answer.statusCode != 401 || !again) {
        co_return answerResult(answer, change);
    }
    const bool renewed = co_await renewTokens(sentWith);
    if (!renewed) {
        co_return MyResult::error(u"Та нэврэх хугацаа дууссан байна"_s);
    }
    co_return co_await send(url, requestType, data, false, change);
}

}  // namespace

QString inventoryUrl(const QString &path, const QString &other)
{
    return Config::current().inventoryBase + path + u'?' + other;
}

QString inventoryDate(const QDateTime &value)
{
    return value.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s).replace(u' ', u"%20"_s);
}

QCoro::Task<MyResult> InventoryApi::request(const QString &url, HttpRequestType requestType,
                                    const OrderedJson &data, bool isTokenRefreshAgainRequestCall)
{
    return creatingRoutes::sendOnce(RequestApi::inventory, requestType, false, url, data, [=] {
        return send(url, requestType, data, isTokenRefreshAgainRequestCall, requestType != HttpRequestType::get);
    });
}

QCoro::Task<MyResult> InventoryApi::requestChange(const QString &url)
{
    return creatingRoutes::sendOnce(RequestApi::inventory, HttpRequestType::get, true, url, OrderedJson(), [=] {
        return send(url, HttpRequestType::get, OrderedJson(), true, true);
    });
}

QCoro::Task<MyResult> InventoryApi::signIn(const QString &url, const OrderedJson &data,
                                           bool isTokenRefreshAgainRequestCall)
{
    return creatingRoutes::sendOnce(RequestApi::inventory, HttpRequestType::post, false, url, data, [=] {
        return send(url, HttpRequestType::post, data, isTokenRefreshAgainRequestCall, false);
    });
}
