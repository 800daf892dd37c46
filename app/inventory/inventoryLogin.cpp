/*
 * Signs in to the inventory service and keeps the token pair it answers. A sign-in and a renewal
 * both post through InventoryApi::signIn and hand the answer to takePair, which parses it by way
 * of tokenPairFrom and stores it with setToken. The accessors read that same stored pair, and
 * clearTokens empties it.
 */
#include "inventory/inventoryLogin.h"

#include "core/json.h"
#include "core/orderedJson.h"
#include "inventory/inventoryApi.h"

using namespace Qt::StringLiterals;

namespace {

// Made at the first call and shared by every method here, so there is one pair for the whole
// process.
InventoryTokenPair &tokens()
{
    static InventoryTokenPair current;
    return current;
}

// A successful answer carries the new pair; one without it fails.
MyResult takePair(MyResult result)
{
    // A refused attempt leaves the pair held before as it was; so does an answer that can't be
    // parsed.
    if (!result.status) {
        return result;
    }
    const Parsed<InventoryTokenPair> pair = InventoryLogin::tokenPairFrom(result);
    if (!pair) {
        return MyResult::error(pair.error().message());
    }
    InventoryLogin::setToken(pair->access, pair->refresh);
    return result;
}

}  // namespace

Parsed<InventoryTokenPair> InventoryTokenPair::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    InventoryTokenPair pair;
    pair.access = r.required<QString>("token");
    pair.refresh = r.required<QString>("refreshToken");
    return r.finish(std::move(pair));
}

Parsed<InventoryTokenPair> InventoryLogin::tokenPairFrom(const MyResult &result)
{
    if (!result.hasData()) {
        return ParseError{u"data"_s, u"the answer carries no token"_s};
    }
    return result.dataToObject<InventoryTokenPair>();
}

QCoro::Task<MyResult> InventoryLogin::authenticate(const QString &phone, const QString &password)
{
    // Built before the co_await, so the referenced arguments are not read after the coroutine
    // suspends.
    const OrderedJson body = OrderedJson::object({{u"phone"_s, phone}, {u"password"_s, password}});
    MyResult result = co_await InventoryApi::signIn(inventoryUrl(u"authenticate"_s), body);
    co_return takePair(std::move(result));
}

QCoro::Task<MyResult> InventoryLogin::refreshToken(const QString &refreshToken)
{
    const OrderedJson body = OrderedJson::object({{u"token"_s, refreshToken}});
    MyResult result = co_await InventoryApi::signIn(inventoryUrl(u"refresh-token"_s), body, false);
    co_return takePair(std::move(result));
}

void InventoryLogin::setToken(const QString &accessToken, const QString &refreshToken)
{
    tokens() = {accessToken, refreshToken};
}

void InventoryLogin::clearTokens()
{
    tokens() = {};
}

QString InventoryLogin::accessToken()
{
    return tokens().access;
}

QString InventoryLogin::currentRefreshToken()
{
    return tokens().refresh;
}
