/*
 * Reads attendance periods and their time logs from JSON, writes the bodies that create or change
 * them, and builds the requests. A period's read takes its nested logs along, while each log is
 * also created, changed and deleted by requests of its own. Texts, numbers and flags go through
 * the JSON reader; dates are read by the employee helper and written by one shared function. The
 * requests hand back the server's result without reading it into records.
 */
#include "models/attendance.h"

#include "core/json.h"
#include "core/myTextFormats.h"
#include "core/utils.h"
#include "models/apiRequest.h"
#include "models/employee.h"

using namespace Qt::StringLiterals;

namespace {

// Local time without seconds and zone, as the back office stores these dates.
OrderedJson attendanceDateText(const std::optional<QDateTime> &date)
{
    // An unset date still gives a value, so its key stays in the body, as with the end of a log
    // still running.
    if (!date) {
        return nullptr;
    }
    // The text carries no zone, so the shift to local time must come first: 01:00 UTC on a PC at
    // UTC+8 is sent as 09:00.
    return ExtendedDateTime::toyyyyMMddHHmmMidline(date->toLocalTime());
}

QString attendanceText(json::Reader &r, const char *key)
{
    return r.defaulted<QString>(key, QString());
}

}  // namespace

Parsed<AttendanceItem> AttendanceItem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    AttendanceItem item;
    item.Oid = attendanceText(r, "Oid");
    item.employeeId = attendanceText(r, "employeeId");
    item.positionId = attendanceText(r, "positionId");
    item.positionName = attendanceText(r, "positionName");
    item.attendanceId = attendanceText(r, "attendanceId");
    item.branchId = attendanceText(r, "branchId");
    item.lastName = attendanceText(r, "lastName");
    item.firstName = attendanceText(r, "firstName");
    item.workedTime = r.defaulted<double>("workedTime", 0);
    item.salary = r.defaulted<double>("salary", 0);
    item.rate = r.defaulted<double>("rate", 0);
    // Taken from the object itself and not through `r`, which is why an unreadable date cannot
    // make finish() report an error.
    item.startDate = employee::toDate(json.value(u"startDate"_s));
    item.endDate = employee::toDate(json.value(u"endDate"_s));
    item.noBalance = r.defaulted<bool>("noBalance", false);
    item.isApproved = r.defaulted<bool>("isApproved", false);
    return r.finish(std::move(item));
}

// Leaves out the names, the branch, worked time, rate, salary and approval, so changing those
// fields in the program has no effect on what create or update sends.
OrderedJson AttendanceItem::toMapWithCare1() const
{
    return OrderedJson::object({{u"Oid"_s, Oid},
                                {u"attendanceId"_s, attendanceId},
                                {u"employeeId"_s, employeeId},
                                {u"positionId"_s, positionId},
                                {u"startDate"_s, attendanceDateText(startDate)},
                                {u"endDate"_s, attendanceDateText(endDate)},
                                {u"noBalance"_s, noBalance}});
}

// The space is added even when a name is missing, so the result is never empty.
QString AttendanceItem::fullName() const
{
    return lastName + u' ' + firstName;
}

QCoro::Task<MyResult> AttendanceItem::request(const QString &attId)
{
    return Utils::request(
        utils::myUrl(u"attendance/item"_s, apiRequest::query({{u"attId"_s, attId}})));
}

QCoro::Task<MyResult> AttendanceItem::requestPostItem() const
{
    return Utils::request(utils::myUrl(u"attendance/item"_s), HttpRequestType::post,
                          toMapWithCare1());
}

// Differs from the create request only in its verb; the log to change is named by the `Oid` in the
// body, not by the query.
QCoro::Task<MyResult> AttendanceItem::requestPutItem() const
{
    return Utils::request(utils::myUrl(u"attendance/item"_s), HttpRequestType::put,
                          toMapWithCare1());
}

QCoro::Task<MyResult> AttendanceItem::requestDeleteItem(const QString &id)
{
    return Utils::request(utils::myUrl(u"attendance/item"_s, apiRequest::query({{u"id"_s, id}})),
                          HttpRequestType::delete_);
}

// A GET that changes the logs: it reaches the back office once, like a POST.
QCoro::Task<MyResult> AttendanceItem::requestSalary(const QString &branchId, const QString &attId)
{
    return Utils::requestChange(
        utils::myUrl(u"attendance/salary/calculate"_s,
                     apiRequest::query({{u"branchId"_s, branchId}, {u"attId"_s, attId}})));
}

Parsed<Attendance> Attendance::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Attendance period;
    period.Oid = attendanceText(r, "Oid");
    period.branchId = attendanceText(r, "branchId");
    period.branchName = attendanceText(r, "branchName");
    // Both results are dropped, as the record has no field for them.
    attendanceText(r, "masterId");
    attendanceText(r, "masterName");
    period.startDate = employee::toDate(json.value(u"startDate"_s));
    period.endDate = employee::toDate(json.value(u"endDate"_s));
    // A period without the key is valid and simply has no logs.
    period.items = r.defaulted<QList<AttendanceItem>>("items", {});
    return r.finish(std::move(period));
}

OrderedJson Attendance::toMapWithCare() const
{
    // The period's `Oid` and its logs are not sent; logs have their own requests.
    OrderedJson body = OrderedJson::object({{u"startDate"_s, attendanceDateText(startDate)},
                                            {u"endDate"_s, attendanceDateText(endDate)}});
    if (!branchId.isEmpty()) {
        body.insert(u"branchId"_s, branchId);
    }
    return body;
}

QCoro::Task<MyResult> Attendance::request(const QDateTime &start, const QDateTime &end,
                                          const QString &branchId)
{
    // Made from the dates as given, without the toLocalTime() step the bodies take, so pass them
    // in the zone whose days are meant.
    QString query = apiRequest::query({{u"start"_s, ExtendedDateTime::toyyyyMMddMidline(start)},
                                       {u"end"_s, ExtendedDateTime::toyyyyMMddMidline(end)}});
    // An empty branch leaves the key out instead of sending it blank. query() puts '&' only
    // between its own pairs, so the joining one is added here: "start=…&end=…" becomes
    // "start=…&end=…&branchId=7".
    if (!branchId.isEmpty()) {
        query += u'&' + apiRequest::query({{u"branchId"_s, branchId}});
    }
    return Utils::request(utils::myUrl(u"attendances"_s, query));
}

QCoro::Task<MyResult> Attendance::requestPost() const
{
    return Utils::request(utils::myUrl(u"attendance"_s), HttpRequestType::post, toMapWithCare());
}

QCoro::Task<MyResult> Attendance::requestDelete(const QString &id)
{
    return Utils::request(utils::myUrl(u"attendance"_s, apiRequest::query({{u"id"_s, id}})),
                          HttpRequestType::delete_);
}
