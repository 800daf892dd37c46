// Staff records, each known by what only it holds where it is made: an employee by the phone in
// the list it joins (a discount customer in the business's customers), a position by its name in
// its branch, an employee's link to a branch by that branch among the employee's, a weekday's
// schedule by its weekday, a date's hours by the date, a time log by its employee, position,
// arrival and departure in its period (without one, in the periods of its days), a period by its
// start and end in its branch. A position may be given hours twice on one date or weekday on
// purpose, so hours are told by being new beside those read just before the create went out; so
// is a period of no named branch, which another branch may hold at the same times.
//
// A create is marked by the record it makes, not only by where: the next employee's log of the
// day then reads nothing first, and a create that nothing can find (notLookedFor) holds back only
// its own record.

#include "models/creating/creatingTables.h"

#include "models/attendance.h"
#include "models/defaultTime.h"
#include "models/employee.h"
#include "models/timebalance.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;
using creatingRoutes::inList;
using creatingRoutes::notLookedFor;

namespace {

using StaffFind = std::function<std::optional<QJsonValue>(const MyResult &now, const MyResult &before)>;

QString staffScope(const QStringList &parts)
{
    return parts.join(u'|');
}

// A text the back office compares without regard to case and outer blanks.
QString staffKey(const QString &text)
{
    return text.trimmed().toCaseFolded();
}

QSet<QString> staffIds(const QJsonArray &records, const QString &key)
{
    QSet<QString> ids;
    for (const QJsonValue &record : records) {
        ids.insert(record[key].toString());
    }
    return ids;
}

// Hours go out as a number, or as text on the weekday schedule.
double sentHours(const QJsonValue &value)
{
    return value.isString() ? value.toString().toDouble() : value.toDouble();
}

// The hours of the position among `items` that were not among `before`.
std::optional<QJsonValue> newHours(const QJsonArray &items, const QJsonArray &before, const QString &positionId,
                                   double hours)
{
    const QSet<QString> known = staffIds(before, u"id"_s);
    for (const QJsonValue &item : items) {
        if (item[u"positionId"_s].toString() == positionId && std::abs(item[u"time"_s].toDouble() - hours) < 1e-9
            && !known.contains(item[u"id"_s].toString())) {
            return item;
        }
    }
    return std::nullopt;
}

// A date's or a weekday's new hours: `itemsOf` reads the record's hours from what `load` read.
CreatedLookUp hoursCreated(const SentCreate &sent, const std::function<ResultRequest()> &loadOf,
                           std::function<QJsonArray(const MyResult &)> itemsOf)
{
    const QString positionId = sent.bodyText(u"positionId"_s);
    const double hours = sentHours(sent.body[u"time"_s]);
    const QString scope = staffScope({sent.bodyText(u"timeId"_s), positionId, QString::number(hours)});
    ResultRequest load = loadOf();
    if (!load) {
        return notLookedFor(scope);
    }
    return {.scope = scope,
            .load = std::move(load),
            .find = [itemsOf = std::move(itemsOf), positionId, hours](const MyResult &now, const MyResult &before) {
                return newHours(itemsOf(now), itemsOf(before), positionId, hours);
            },
            .readsBefore = true};
}

// The hours of a date's balance, read again by the date it was read by; a balance this run never
// read cannot be looked for.
CreatedLookUp dateHoursCreated(const SentCreate &sent)
{
    const QString timeId = sent.bodyText(u"timeId"_s);
    const auto loadOf = [timeId]() -> ResultRequest {
        const std::optional<Timebalance::Asked> asked = Timebalance::askedBy(timeId);
        if (!asked) {
            return {};
        }
        return [asked = *asked] { return Timebalance::request(asked.date, asked.branchId); };
    };
    return hoursCreated(sent, loadOf, [timeId](const MyResult &read) {
        const QJsonObject balance = read.dataValue().toObject();
        return balance[u"id"_s].toString() == timeId ? balance[u"items"_s].toArray() : QJsonArray();
    });
}

// The hours of a weekday's schedule, read again with the branch it was read by.
CreatedLookUp weekdayHoursCreated(const SentCreate &sent)
{
    const QString timeId = sent.bodyText(u"timeId"_s);
    const auto loadOf = [timeId]() -> ResultRequest {
        const std::optional<QString> branchId = DefaultTime::askedBy(timeId);
        if (!branchId) {
            return {};
        }
        return [branchId = *branchId] { return DefaultTime::request(branchId); };
    };
    return hoursCreated(sent, loadOf, [timeId](const MyResult &read) {
        for (const QJsonValue &day : read.dataValue().toArray()) {
            if (day[u"id"_s].toString() == timeId) {
                return day[u"items"_s].toArray();
            }
        }
        return QJsonArray();
    });
}

// The balance of the first day; the back office keeps one a date.
CreatedLookUp dateBalanceCreated(const SentCreate &sent)
{
    const QString branchId = sent.queryValue(u"branchId"_s);
    const QString start = sent.queryValue(u"startDate"_s);
    const QDateTime day(QDate::fromString(start, u"yyyy.MM.dd"_s), QTime(0, 0));
    return {.scope = staffScope({branchId, start, sent.queryValue(u"endDate"_s)}),
            .load = [day, branchId] { return Timebalance::request(day, branchId); },
            .find = [](const MyResult &now, const MyResult &) -> std::optional<QJsonValue> {
                const QJsonValue balance = now.dataValue();
                return balance.isObject() ? std::optional(balance) : std::nullopt;
            }};
}

// The schedule of the weekday, in the back office's numbering as sent and answered.
CreatedLookUp weekdayCreated(const SentCreate &sent)
{
    const QString branchId = sent.queryValue(u"branchId"_s);
    const QString weeks = sent.queryValue(u"weeks"_s);
    return {.scope = staffScope({branchId, weeks}),
            .load = [branchId] { return DefaultTime::request(branchId); },
            .find = [weeks = weeks.toInt()](const MyResult &now, const MyResult &) -> std::optional<QJsonValue> {
                for (const QJsonValue &day : now.dataValue().toArray()) {
                    if (day[u"weeks"_s].isDouble() && day[u"weeks"_s].toInt() == weeks) {
                        return day;
                    }
                }
                return std::nullopt;
            }};
}

// A time as sent ("yyyy-MM-dd HH:mm") or answered (ISO), to the minute; none for none.
std::optional<qint64> loggedMinute(const QJsonValue &value)
{
    const std::optional<QDateTime> time = employee::toDate(value);
    return time ? std::optional(time->toSecsSinceEpoch() / 60) : std::nullopt;
}

bool sameTimes(const QJsonValue &record, const QJsonObject &sent)
{
    return loggedMinute(record[u"startDate"_s]) == loggedMinute(sent[u"startDate"_s])
        && loggedMinute(record[u"endDate"_s]) == loggedMinute(sent[u"endDate"_s]);
}

// One employee's log of one shift: another one like it would be paid twice.
std::optional<QJsonValue> loggedShift(const QJsonArray &logs, const QJsonObject &sent)
{
    for (const QJsonValue &log : logs) {
        if (log[u"employeeId"_s].toString() == sent[u"employeeId"_s].toString()
            && log[u"positionId"_s].toString() == sent[u"positionId"_s].toString() && sameTimes(log, sent)) {
            return log;
        }
    }
    return std::nullopt;
}

// A log of a period among the period's logs; one without a period among those of every period
// of its days (the back office puts it in its day's, of whichever branch).
CreatedLookUp logCreated(const SentCreate &sent)
{
    const QJsonObject log = sent.body.toObject();
    const QString attendanceId = log[u"attendanceId"_s].toString();
    const QString scope = staffScope({attendanceId, log[u"employeeId"_s].toString(), log[u"positionId"_s].toString(),
                                      log[u"startDate"_s].toString(), log[u"endDate"_s].toString()});
    if (!attendanceId.isEmpty()) {
        return {.scope = scope,
                .load = [attendanceId] { return AttendanceItem::request(attendanceId); },
                .find = [log](const MyResult &now, const MyResult &) { return loggedShift(now.dataValue().toArray(), log); }};
    }
    const std::optional<QDateTime> start = employee::toDate(log[u"startDate"_s]);
    const std::optional<QDateTime> end = employee::toDate(log[u"endDate"_s]);
    if (!start && !end) {
        return notLookedFor(scope);
    }
    const StaffFind find = [log](const MyResult &now, const MyResult &) -> std::optional<QJsonValue> {
        for (const QJsonValue &period : now.dataValue().toArray()) {
            if (std::optional<QJsonValue> found = loggedShift(period[u"items"_s].toArray(), log)) {
                return found;
            }
        }
        return std::nullopt;
    };
    const QDateTime first = start ? *start : *end;
    const QDateTime last = end ? *end : *start;
    return {.scope = scope, .load = [first, last] { return Attendance::request(first, last); }, .find = find};
}

// A period by its start and end in its branch.
CreatedLookUp periodCreated(const SentCreate &sent)
{
    const QJsonObject period = sent.body.toObject();
    const QString branchId = period[u"branchId"_s].toString();
    const QString scope = staffScope({branchId, period[u"startDate"_s].toString(), period[u"endDate"_s].toString()});
    const std::optional<QDateTime> start = employee::toDate(period[u"startDate"_s]);
    const std::optional<QDateTime> end = employee::toDate(period[u"endDate"_s]);
    if (!start || !end) {
        return notLookedFor(scope);
    }
    const StaffFind find = [period, branchId](const MyResult &now, const MyResult &before) -> std::optional<QJsonValue> {
        const QSet<QString> known = staffIds(before.dataValue().toArray(), u"Oid"_s);
        for (const QJsonValue &made : now.dataValue().toArray()) {
            if ((branchId.isEmpty() || made[u"branchId"_s].toString() == branchId) && sameTimes(made, period)
                && !known.contains(made[u"Oid"_s].toString())) {
                return made;
            }
        }
        return std::nullopt;
    };
    return {.scope = scope,
            .load = [start = *start, end = *end, branchId] { return Attendance::request(start, end, branchId); },
            .find = find,
            .readsBefore = branchId.isEmpty()};
}

CreatedLookUp employeeCreated(const SentCreate &sent)
{
    const QString masterId = sent.bodyText(u"masterId"_s);
    const QString branchId = sent.bodyText(u"branchId"_s);
    CreatedLookUp lookUp =
        sent.body.toObject().value(u"hasCustomer"_s).toBool()
            ? inList(u"customer/"_s + masterId, [masterId] { return Employee::requestCustomer(masterId); }, sent, u"phone"_s)
            : inList(branchId.isEmpty() ? masterId : branchId,
                     [masterId, branchId] { return Employee::request(branchId.isEmpty() ? masterId : QString(), branchId); },
                     sent, u"phone"_s);
    lookUp.scope = staffScope({lookUp.scope, staffKey(sent.bodyText(u"phone"_s))});
    return lookUp;
}

CreatedLookUp positionCreated(const SentCreate &sent)
{
    const QString branchId = sent.bodyText(u"branchId"_s);
    CreatedLookUp lookUp = inList(branchId, [branchId] { return Position::request(branchId); }, sent);
    lookUp.scope = staffScope({branchId, staffKey(sent.bodyText(u"name"_s))});
    return lookUp;
}

// A link row of the employee and the branch.
CreatedLookUp branchLinkCreated(const SentCreate &sent)
{
    const QString employeeId = sent.queryValue(u"employeeId"_s);
    const QString branchId = sent.queryValue(u"branchId"_s);
    return {.scope = staffScope({employeeId, branchId}),
            .load = [employeeId] { return Employee::requestBranches(employeeId); },
            .find = creatingRoutes::recordWith({{u"id"_s, branchId}})};
}

}  // namespace

CreatingTable staffRoutes()
{
    return {.creating = {{.route = u"employee"_s, .lookUp = employeeCreated},
                         {.route = u"position"_s, .lookUp = positionCreated},
                         {.route = u"branch/employee"_s, .lookUp = branchLinkCreated},
                         {.route = u"default/time/balance"_s, .lookUp = weekdayCreated},
                         {.route = u"default/time/balance/item"_s, .lookUp = weekdayHoursCreated},
                         {.route = u"time/balance"_s, .lookUp = dateBalanceCreated},
                         {.route = u"time/balance/item"_s, .lookUp = dateHoursCreated},
                         {.route = u"attendance"_s, .lookUp = periodCreated},
                         {.route = u"attendance/item"_s, .lookUp = logCreated}},
            // The back office computes the period's salaries from its logs again: sent twice,
            // the same figures.
            .repeatable = {{.verb = HttpRequestType::get, .route = u"attendance/salary/calculate"_s}}};
}
