#pragma once
// The core's `utils` module: `utils::` holds module-level values (languages, screen metrics,
// input masks, formats), `Utils` the process-wide settings and common operations.

#include "core/enums.h"
#include "core/formats.h"
#include "core/inputMasks.h"
#include "core/metrics.h"
#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Connection;
class UtilsNotifier;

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

    // Process-wide values of the device, each written by its owner alone (named below); the
    // defaults are those of a fresh process.
    // The device's current app mode: DeviceHub::getAppMode and DeviceHub::changeAppMode write
    // it, and notifier() tells the change.
    static AppMode appMode();
    static void setAppMode(AppMode mode);
    // The order kind chosen on the kiosk (start-up, the kiosk's choice), and the one of the
    // order being built (taken from the chosen one when an order starts). Products read while
    // it is pickup are for take-away.
    static OrderType selectedOrderType();
    static void setSelectedOrderType(OrderType type);
    static OrderType orderType();
    static void setOrderType(OrderType type);
    // The kiosk's e-receipt customer of the sale in progress, set on the payment screen.
    static EbarimtType ebarimtBillType();
    static void setEbarimtBillType(EbarimtType type);
    static QString ebarimtCustomerNo();
    static void setEbarimtCustomerNo(const QString &number);
    static QString ebarimtCustomerName();
    static void setEbarimtCustomerName(const QString &name);
    // Back to a person without number or name, when a sale ends or a kiosk goes home.
    static void forgetEbarimtCustomer();
    // The arrival time of a pickup order, as a time of day; zero for none.
    static std::chrono::microseconds arrivalTime();
    static void setArrivalTime(std::chrono::microseconds time);
    // Change signals of the values above that screens show.
    static UtilsNotifier *notifier();

    // Back to the root shell: the start-up sequence runs again and the shell replaces every
    // route, without a transition. A kiosk forgets its e-receipt customer.
    static QCoro::Task<void> routeHome();
    // Stores the new app mode, then goes home.
    static QCoro::Task<void> changeAppMode(AppMode mode);
    // Opens the form that creates a business.
    static void routeRestaurantCreate();
    // How the three above are done: the shell installs them (shell/utilsHome.cpp), so the
    // layers below it can go home without reaching up to it. Until then they do nothing.
    struct Routes {
        std::function<QCoro::Task<void>()> home;
        std::function<QCoro::Task<void>(AppMode mode)> changeAppMode;
        std::function<void()> restaurantCreate;
    };
    static void setRoutes(Routes routes);

    // Sends one request of the main API and completes with its result, never with an error.
    // A 401 answer signs in again with the remembered credentials and sends the request once
    // more, unless `returnError` asks for the failure itself. `isTokenRefreshAgainRequestCall`
    // is false only on that repetition.
    static QCoro::Task<MyResult> request(const QString &url,
                                         HttpRequestType requestType = HttpRequestType::get,
                                         const OrderedJson &data = OrderedJson(),
                                         bool returnError = false,
                                         bool isTokenRefreshAgainRequestCall = true);
    // The same for a call that changes something at the back office (creates, uses, pays,
    // returns, cancels or updates). POST, PUT and DELETE always reach it at most once; this is
    // what marks the GETs that change something, so that they do too. A plain GET may be sent
    // a second time when its connection closed before any answer.
    static QCoro::Task<MyResult> requestChange(const QString &url,
                                               HttpRequestType requestType = HttpRequestType::get,
                                               const OrderedJson &data = OrderedJson());
    // A change sent over `connection` (made by Connection::create with headers of its own) in
    // place of the program's: the issue of stock from sales carries the inventory service's
    // token beside the main one, and no language. Held to the creating table as every change
    // is; a 401 is reported, never signed in again for, as those tokens are not this path's.
    static QCoro::Task<MyResult> requestChangeOver(std::shared_ptr<Connection> connection, const QString &url,
                                                   HttpRequestType requestType,
                                                   const OrderedJson &data = OrderedJson());
    // A GET whose answer may run to megabytes (a branch's whole menu): its payload stays in the
    // parsed answer (MyResult::bigData) for the readers that take a json::Node.
    static QCoro::Task<MyResult> requestBig(const QString &url);

    // Files, links and the window. Files are absolute paths.
    // The base64 of all of the file's bytes; std::runtime_error when it cannot be read.
    static QString setFileToBase64(const QString &file);
    // Downloads `url` into the documents folder as `name` (its file name part only), replacing
    // a file of that name. None for an empty URL; std::invalid_argument for a name that names no
    // file, std::runtime_error for an answer outside 2xx or a file that cannot be written.
    static QCoro::Task<std::optional<QString>> fileFromImageUrl(QString url, QString name);
    // Opens a web, telephone or e-mail link, or one of a wallet app named by the walletSchemes
    // setting, in its application; other links are refused.
    // True when the link was handed on.
    static QCoro::Task<bool> launchURL(QString text);
    // Raises the root window's width and height to at least 700, animated; completes when the
    // window has its size.
    static QCoro::Task<void> setWindowSize();
    // How long that takes; tests shorten it.
    static std::chrono::milliseconds windowSizeDuration();
    static void setWindowSizeDuration(std::chrono::milliseconds duration);
};
