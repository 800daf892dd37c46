/*
 * Reads the balance of a date from the back office, creates the balances of a span of days, and
 * stores single items of one. A read that brings back an id also records, under that id, the date
 * and branch it was asked with, so that a bare balance id can later be turned back into the
 * question that found it. The table is shared by the whole process, and a later read of the same
 * balance overwrites its entry.
 */
#include "models/timebalance.h"

#include "core/json.h"
#include "core/myTextFormats.h"
#include "core/utils.h"
#include "models/apiRequest.h"
#include "models/employee.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// "&branchId=…" when there is a branch.
QString timebalanceBranchQuery(const QString &branchId)
{
    // The leading "&" lets the text be joined straight onto a query that already has a parameter;
    // an empty branch leaves that query as it is.
    return branchId.isEmpty() ? QString() : u'&' + apiRequest::query({{u"branchId"_s, branchId}});
}

// Filled by readAndKeepBalance alone and built on first use. No lock guards it, so its callers
// belong on one thread.
QHash<QString, Timebalance::Asked> &balancesRead()
{
    static QHash<QString, Timebalance::Asked> read;
    return read;
}

// The arguments are copies: the caller's may be gone before the answer comes.
QCoro::Task<MyResult> readAndKeepBalance(QString url, Timebalance::Asked asked)
{
    const MyResult result = co_await Utils::request(url);
    // A failed request, data that is not an object and an object without a text id all end as an
    // empty id here. Nothing is recorded for them, and the caller still gets the result unchanged.
    const QString id = result.status ? result.dataValue().toObject().value(u"id"_s).toString() : QString();
    if (!id.isEmpty()) {
        balancesRead().insert(id, asked);
    }
    co_return result;
}

}  // namespace

Parsed<TimebalanceItem> TimebalanceItem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    TimebalanceItem item;
    item.id = r.required<QString>("id");
    item.positionId = r.required<QString>("positionId");
    item.positionName = r.required<QString>("positionName");
    item.time = r.required<double>("time");
    item.type = r.nullable<int>("type");
    return r.finish(std::move(item));
}

OrderedJson TimebalanceItem::toMap(const QString &timeId) const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"timeId"_s, timeId},
                                {u"positionId"_s, positionId},
                                {u"time"_s, time}});
}

QCoro::Task<MyResult> TimebalanceItem::requestPost(const QString &timeId) const
{
    return Utils::request(utils::myUrl(u"time/balance/item"_s), HttpRequestType::post,
                          toMap(timeId));
}

QCoro::Task<MyResult> TimebalanceItem::requestPut() const
{
    return Utils::request(utils::myUrl(u"time/balance"_s), HttpRequestType::put, toMap(QString()));
}

Parsed<Timebalance> Timebalance::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Timebalance balance;
    balance.id = r.defaulted<QString>("id", QString());
    balance.branchId = r.defaulted<QString>("branchId", QString());
    // Taken from the JSON directly, so a bad date leaves the reader nothing to report, while a
    // missing total does fail the balance.
    balance.date = employee::toDate(json.value(u"date"_s));
    balance.balanceTotalTime = r.required<double>("balanceTotalTime");
    balance.noBalanceTotalTime = r.required<double>("noBalanceTotalTime");
    balance.items = r.defaulted<QList<TimebalanceItem>>("items", {});
    return r.finish(std::move(balance));
}

Parsed<QList<TimebalanceItem>> Timebalance::itemsMapToJson(const QJsonValue &value)
{
    return json::readOptionalList<TimebalanceItem>(value);
}

QCoro::Task<MyResult> Timebalance::request(const QDateTime &date, const QString &branchId)
{
    const QString query = apiRequest::query({{u"date"_s, ExtendedDateTime::toyyyyMMdd(date)}})
        + timebalanceBranchQuery(branchId);
    return readAndKeepBalance(utils::myUrl(u"time/balance"_s, query), {date, branchId});
}

// Hands out a copy, so a later read that changes the table cannot disturb it.
std::optional<Timebalance::Asked> Timebalance::askedBy(const QString &id)
{
    const auto found = balancesRead().constFind(id);
    return found == balancesRead().cend() ? std::nullopt : std::optional(*found);
}

// The answer is not recorded: askedBy knows a new balance only after request has read it.
QCoro::Task<MyResult> Timebalance::requestPost(const QDateTime &start, const QDateTime &end,
                                               const QString &branchId)
{
    const QString query =
        apiRequest::query({{u"startDate"_s, ExtendedDateTime::toyyyyMMdd(start)},
                           {u"endDate"_s, ExtendedDateTime::toyyyyMMdd(end)}})
        + timebalanceBranchQuery(branchId);
    return Utils::request(utils::myUrl(u"time/balance"_s, query), HttpRequestType::post);
}

Parsed<std::optional<Timebalance>> dataToTimebalance(const MyResult &result)
{
    return result.dataToOptional<Timebalance>();
}
