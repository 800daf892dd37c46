#pragma once
// The core's `utils` module: `utils::` holds module-level values (languages, screen metrics,
// input masks, formats), `Utils` the process-wide settings and common operations.

#include "core/enums.h"
#include "core/formats.h"
#include "core/inputMasks.h"
#include "core/metrics.h"
#include "core/parsed.h"
#include "models/myResult.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace utils {

// The supported languages, in this order; also the translation files that are loaded.
inline const QStringList languages = {
    QStringLiteral("en"), QStringLiteral("mn"), QStringLiteral("es"), QStringLiteral("fr"),
    QStringLiteral("it"), QStringLiteral("ja"), QStringLiteral("kk"), QStringLiteral("ko"),
    QStringLiteral("ru"), QStringLiteral("zh")};

// The main API's URL of `path`: the API base, the path, "?" (always) and `other`, the query
// pairs as the caller joined them. Nothing is encoded here: each value goes through queryValue.
QString myUrl(const QString &path, const QString &other = QString());
// One query value, form-encoded: a blank becomes "+", everything but letters, digits and
// "-_.~" becomes %XX of its UTF-8 bytes.
QString queryValue(const QString &value);

}  // namespace utils

class Utils {
public:
    Utils() = delete;

    // At least eight characters with a capital and a small Latin letter and a digit.
    static bool validatePassword(const QString &text);
    // Eight digits, optionally after "+9" or "09".
    static bool validatePhone(const QString &text);

    // "hours:minutes:seconds" as JSON carries times of day and durations (08:30:00,
    // 00:15:00.5); missing leading parts count 0, parts before the hours are ignored, seconds
    // are taken to the nearest microsecond. Nothing gives zero; a part that is not a number (or
    // one too large to hold) fails.
    static Parsed<std::chrono::microseconds> parseDuration(const std::optional<QString> &text);
    // Whole hours (not wrapped at 24), minutes and seconds, two digits at least: "26:03:04".
    static QString durationToString(std::chrono::microseconds duration);

    // Run first at start-up, before the preferences store is opened: deletes the store's file
    // when it is empty, not a JSON object or unreadable JSON, so the store starts empty instead
    // of failing. Never fails.
    static void recoverCorruptedSharedPreferences();
    static void recoverCorruptedSharedPreferences(const QString &path);

    // Sizes of the root window (core/metrics.h).
    static double screenMinSize();
    // Scaled from a design 390 wide, growing no further than a 600-wide window gives.
    static double dynamicSize(double x);
    // Scaled by the window's area; half as large again unless its shorter side is above 1000.
    static double dynamicSize1(double x);

    // The access token of the main API, sent with every request; empty while nobody is signed
    // in. Member::setToken changes it and keeps the encrypted store in step.
    static QString token();
    static void setToken(const QString &token);
    static bool tokenIsEmpty();

    // The device's current app mode; the device hub reads and changes it.
    inline static AppMode appMode = AppMode::user;
    // The order kind chosen on the kiosk, and the one of the order being built (taken from the
    // chosen one when an order starts). Products read while it is pickup are for take-away.
    inline static OrderType selectedOrderType = OrderType::none;
    inline static OrderType orderType = OrderType::none;

    // Sends one request of the main API and completes with its result, never with an error.
    // A 401 answer signs in again with the remembered credentials and sends the request once
    // more, unless `returnError` asks for the failure itself. `isTokenRefreshAgainRequestCall`
    // is false only on that repetition.
    static QCoro::Task<MyResult> request(const QString &url,
                                         HttpRequestType requestType = HttpRequestType::get,
                                         const QJsonValue &data = QJsonValue(),
                                         bool returnError = false,
                                         bool isTokenRefreshAgainRequestCall = true);
};
