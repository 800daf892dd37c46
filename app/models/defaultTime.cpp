/*
 * Reads and writes weekday working-hour schedules at the "default/time/balance" addresses, turning
 * JSON into records and records into request bodies. Weekday numbers are converted at this border
 * in both directions, so a record counts from Monday while the server's numbers stay outside it. A
 * successful listing also notes, in a table shared by the whole process, which branch id it was
 * asked with. DefaultTime::askedBy answers from that table, so it knows a schedule only after a
 * listing that contained it has finished.
 */
#include "models/defaultTime.h"

#include "core/json.h"
#include "core/myResult.h"
#include "core/utils.h"
#include "models/apiRequest.h"

#include <QHash>
#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

int weekdayFromServer(int weeks)
{
    return weeks == 1 ? 7 : weeks - 1;
}

int weekdayToServer(int weekday)
{
    // The remainder turns 7 into 0, so Sunday goes out as 1, while Monday's 1 goes out as 2. Only
    // 1 to 7 survive the round trip: a placeholder's 0 would also go out as 1, which is Sunday.
    return weekday % 7 + 1;
}

QHash<QString, QString> &schedulesRead()
{
    // Built on first use and kept until the program ends. Entries are never removed; a later
    // listing that returns the same id overwrites its branch.
    static QHash<QString, QString> read;
    return read;
}

// The arguments are copies: the caller's may be gone before the answer comes.
QCoro::Task<MyResult> readAndKeepSchedules(QString url, QString branchId)
{
    const MyResult result = co_await Utils::request(url);
    if (result.status) {
        // Data that is not an array reads as an empty one, so nothing is kept and the caller still
        // gets the answer unchanged.
        for (const QJsonValue day : result.dataValue().toArray()) {
            if (const QString id = day.toObject().value(u"id"_s).toString(); !id.isEmpty()) {
                // The id is the one asked with, which is empty when the listing was not limited to
                // a branch.
                schedulesRead().insert(id, branchId);
            }
        }
    }
    co_return result;
}

}  // namespace

Parsed<DefaultTimeItem> DefaultTimeItem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    DefaultTimeItem item;
    item.id = r.required<QString>("id");
    item.positionId = r.required<QString>("positionId");
    r.required<QString>("timeId");
    item.positionName = r.required<QString>("positionName");
    item.time = r.required<double>("time");
    return r.finish(std::move(item));
}

OrderedJson DefaultTimeItem::toMap() const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"positionId"_s, positionId},
                                {u"time"_s, apiRequest::amount(time)}});
}

QCoro::Task<MyResult> DefaultTimeItem::requestPost(const QString &timeId) const
{
    // The same text goes into the query and the body, so the two cannot disagree.
    const QString hours = apiRequest::amount(time);
    const OrderedJson body = OrderedJson::object(
        {{u"timeId"_s, timeId}, {u"positionId"_s, positionId}, {u"time"_s, hours}});
    return Utils::request(
        utils::myUrl(u"default/time/balance/item"_s,
                     apiRequest::query({{u"positionId"_s, positionId}, {u"time"_s, hours}})),
        HttpRequestType::post, body);
}

QCoro::Task<MyResult> DefaultTimeItem::requestPut() const
{
    // The query carries only the hours; the item's id travels in the body.
    return Utils::request(utils::myUrl(u"default/time/balance/item"_s,
                                       apiRequest::query({{u"time"_s, apiRequest::amount(time)}})),
                          HttpRequestType::put, toMap());
}

Parsed<DefaultTime> DefaultTime::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    DefaultTime day;
    day.id = r.required<QString>("id");
    day.branchId = r.required<QString>("branchId");
    day.weeks = weekdayFromServer(r.required<int>("weeks"));
    day.weekName = r.required<QString>("weekName");
    day.totalTime = r.required<double>("totalTime");
    day.items = r.defaulted<QList<DefaultTimeItem>>("items", {});
    return r.finish(std::move(day));
}

Parsed<QList<DefaultTimeItem>> DefaultTime::itemsMapToJson(const QJsonValue &value)
{
    return json::readOptionalList<DefaultTimeItem>(value);
}

Parsed<QList<DefaultTime>> dataToDefaultTimes(const MyResult &result)
{
    return result.dataToList<DefaultTime>();
}

OrderedJson DefaultTime::toMapItems() const
{
    return OrderedJson::arrayOf(items, [](const DefaultTimeItem &item) { return item.toMap(); });
}

QCoro::Task<MyResult> DefaultTime::request(const QString &branchId)
{
    const QString query =
        branchId.isEmpty() ? QString() : apiRequest::query({{u"branchId"_s, branchId}});
    // The reference is copied into the coroutine here, so it has to live only for this call.
    return readAndKeepSchedules(utils::myUrl(u"default/time/balance"_s, query), branchId);
}

std::optional<QString> DefaultTime::askedBy(const QString &id)
{
    const auto found = schedulesRead().constFind(id);
    // No value means the id was never listed; an empty text means it was listed without a branch.
    return found == schedulesRead().cend() ? std::nullopt : std::optional(*found);
}

QCoro::Task<MyResult> DefaultTime::requestPost(const std::optional<QString> &branchId) const
{
    QString query =
        apiRequest::query({{u"weeks"_s, QString::number(weekdayToServer(weeks))}});
    // A given branch wins even when it is empty: passing an empty text leaves the branch out and
    // does not fall back to the record's own.
    if (const QString branch = branchId.value_or(this->branchId); !branch.isEmpty()) {
        query += u'&' + apiRequest::query({{u"branchId"_s, branch}});
    }
    // The body is only the list of items; the weekday goes in the query and the total is not sent.
    return Utils::request(utils::myUrl(u"default/time/balance"_s, query), HttpRequestType::post,
                          toMapItems());
}
