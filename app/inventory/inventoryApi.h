#pragma once
// The one road of every inventory request: the URL on the inventory service's own base, and
// the request over the module's own connection, which renews the service's token pair once
// when an answer says it has expired. Nothing of the main API's request path is used.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/orderedJson.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

// The inventory base, `path`, "?" (always) and `other`, a query the caller joined with each
// value through utils::queryValue ("null" and empty values as they stand).
QString inventoryUrl(const QString &path, const QString &other = QString());
// A local date-time as a query value: "2024-05-01%2000:00:00.000" (the blank encoded).
QString inventoryDate(const QDateTime &value);

class InventoryApi {
public:
    InventoryApi() = delete;

    // GET without a body (whatever `data` holds); POST, PUT and DELETE with `data` as JSON.
    // A 401 renews the token pair, one renewal for all requests that meet it together, and
    // sends the request once more; `isTokenRefreshAgainRequestCall` false reports the 401.
    static QCoro::Task<MyResult> request(const QString &url,
                                         HttpRequestType requestType = HttpRequestType::get,
                                         const OrderedJson &data = OrderedJson(),
                                         bool isTokenRefreshAgainRequestCall = true);
    // The same for a GET that changes something at the service (a count's end): it reaches the
    // service at most once, as a POST does, and a lost answer may have landed.
    static QCoro::Task<MyResult> requestChange(const QString &url);
    // A sign-in or its renewal: a POST sent as request() sends it, but it makes no record, so
    // an answer that never came (or was no HTTP) is a failed sign-in, worded as the owner's
    // is, never "may have been saved".
    static QCoro::Task<MyResult> signIn(const QString &url, const OrderedJson &data,
                                        bool isTokenRefreshAgainRequestCall = true);
};
