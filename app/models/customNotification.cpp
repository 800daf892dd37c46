/*
 * Turns the server's notification JSON into records, words a record's age and picks its icon
 * colour, and sends the requests that fetch a page or mark one record read. Each parse runs
 * through a single json::Reader, whose finish call closes it after the fields are read. The loose
 * helpers at the top look at the raw JSON instead, so an oddly typed flag or type falls back to a
 * plain value without failing the record.
 */
#include "models/customNotification.h"

#include "core/clock.h"
#include "core/json.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/apiRequest.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The back office sends these flags as booleans or as texts.
bool readLooseFlag(const QJsonObject &json, const char *key)
{
    // A missing key gives an undefined value, which is neither boolean nor text and so ends as
    // false, as does the number 1.
    const QJsonValue value = json.value(QLatin1StringView(key));
    if (value.isBool()) {
        return value.toBool();
    }
    return value.isString() && value.toString().toLower() == u"true"_s;
}

// An integer or an integer text ("1,000" reads as 1000); none for anything else.
std::optional<qint64> looseInteger(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // A fraction such as 2.5 counts as no integer and is not rounded.
        if (std::trunc(number) != number) {
            return std::nullopt;
        }
        // Casting a double beyond the range of qint64 is undefined behaviour, so 1e300 is first
        // cut to 9.0e18, just inside the limit.
        return static_cast<qint64>(std::clamp(number, -9.0e18, 9.0e18));
    }
    bool ok = false;
    const qint64 number = value.toString().remove(u',').toLongLong(&ok);
    // Text must be a whole integer once the commas are gone: "12" gives 12, while "1.0", "abc" and
    // empty text leave ok false and give none.
    return value.isString() && ok ? std::optional(number) : std::nullopt;
}

NotificationType readType(json::Reader &r)
{
    const std::optional<qint64> index = looseInteger(r.object().value(u"type"_s));
    if (!index) {
        return NotificationType::none;
    }
    if (const std::optional<NotificationType> type = enumFromIndex<NotificationType>(*index)) {
        return *type;
    }
    // Only a real integer outside the enum is recorded as a failure; a missing or unreadable type
    // has already returned none above. The value returned after this merely fills the field.
    r.fail("type", u"%1 is not a NotificationType (0 to %2)"_s.arg(*index).arg(
                       enumCount<NotificationType>() - 1));
    return NotificationType::none;
}

}  // namespace

Parsed<CustomNotification> CustomNotification::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    CustomNotification notification;
    notification.id = r.defaulted<QString>("id", QString());
    notification.name = r.defaulted<QString>("name", QString());
    notification.content = r.defaulted<QString>("content", QString());
    notification.date = r.nullable<QDateTime>("date");
    notification.isRead = readLooseFlag(json, "isRead");
    notification.route = r.defaulted<QString>("route", QString());
    notification.imgUrl = r.defaulted<QString>("imgUrl", QString());
    notification.typeImgUrl = r.defaulted<QString>("typeImgUrl", QString());
    // Must run before finish, because a failure recorded by readType has to be in the reader by
    // then.
    notification.type = readType(r);
    return r.finish(std::move(notification));
}

QColor CustomNotification::iconColor() const
{
    // The fixed colours are written as alpha, red, green, blue, with FF for opaque. Other types
    // take the theme's outline colour, read again at each call.
    switch (type) {
    case NotificationType::vat:
        return QColor::fromRgba(0xFF2C7BE5);
    case NotificationType::payment:
        return QColor::fromRgba(0xFFF4841A);
    default:
        return Theme::colors().outline;
    }
}

// Compares from the largest calendar field down and words the first one that differs, so each step
// below may rely on all larger fields being equal.
QString CustomNotification::myDate() const
{
    if (!date) {
        return QString();
    }
    // Calendar fields, not elapsed time: 09:59:58 seen at 10:00:05 is an hour ago.
    const QDateTime now = Clock::now();
    const QDate today = now.date();
    const QDate day = date->date();
    // Subtracting day numbers works only within one month, so 28 February seen on 1 March shows
    // its full date.
    if (today.year() != day.year() || today.month() != day.month()) {
        return ExtendedDateTime::toyyyyMMddHHmmss(*date);
    }
    // The 12th seen on the 15th gives 3 days ago; the 14th at 23:59 seen on the 15th at 00:01 is
    // already yesterday, shown with its time.
    if (const int days = today.day() - day.day(); days != 0) {
        return days > 1 ? Lang::getDynamic(u"any_days_ago"_s, QString::number(days))
                        : Lang::get(u"yesterday"_s) + u' ' + ExtendedDateTime::toHHmm(*date);
    }
    const QTime time = now.time();
    const QTime at = date->time();
    if (const int hours = time.hour() - at.hour(); hours != 0) {
        return hours < 2 ? Lang::getDynamic(u"any_hour_ago"_s, QString::number(hours))
                         : Lang::getDynamic(u"any_hours_ago"_s, QString::number(hours));
    }
    if (const int minutes = time.minute() - at.minute(); minutes != 0) {
        return minutes < 2 ? Lang::getDynamic(u"any_minute_ago"_s, QString::number(minutes))
                           : Lang::getDynamic(u"any_minutes_ago"_s, QString::number(minutes));
    }
    // Day, hour and minute are equal here; a difference of 0 or 1 second reads as now.
    const int seconds = time.second() - at.second();
    return seconds < 2 ? Lang::get(u"now"_s).toLower()
                       : Lang::getDynamic(u"any_seconds_ago"_s, QString::number(seconds));
}

// Changes nothing in the record passed in, so its isRead stays as it was. This is a plain
// function, not a coroutine, so the reference is read before it returns.
QCoro::Task<MyResult> CustomNotification::requestRead(const CustomNotification &notification)
{
    return Utils::request(utils::myUrl(u"notification/update/read"_s,
                                       apiRequest::query({{u"id"_s, notification.id}})));
}

Parsed<CustomNotificationPaging> CustomNotificationPaging::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    CustomNotificationPaging page;
    // A page needs its paging block, whereas missing items simply give an empty list.
    page.paging = r.required<Paging>("paging");
    page.items = r.defaulted<QList<CustomNotification>>("items", {});
    return r.finish(std::move(page));
}

QCoro::Task<MyResult> CustomNotificationPaging::request(int page)
{
    return Utils::request(utils::myUrl(u"notification/paging"_s,
                                       apiRequest::query({{u"page"_s, QString::number(page)},
                                                          {u"count"_s, u"20"_s}})),
                          HttpRequestType::get, {}, true);
}

Parsed<CustomNotificationPaging> dataToCustomNotificationPaging(const MyResult &result)
{
    return result.dataToObject<CustomNotificationPaging>();
}
