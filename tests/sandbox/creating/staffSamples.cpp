// Staff records as the manager's screens make them in the demo branches.

#include "sandbox/creatingSample.h"
#include "demoId.h"

#include "models/attendance.h"
#include "models/defaultTime.h"
#include "models/employee.h"
#include "models/timebalance.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;
using sandboxtest::addCreatingSample;

namespace {

QString dineInOf(sandbox::Sandbox &sandbox)
{
    return sandbox.world().business.dineIn[u"id"_s].toString();
}

QString pickupOf(sandbox::Sandbox &sandbox)
{
    return sandbox.world().business.pickup[u"id"_s].toString();
}

QString demoPositionId(const QString &name)
{
    return sandbox::demoId(u"position"_s, name);
}

QDateTime dayAfter(int days, int hour = 0)
{
    return QDateTime(QDate::currentDate().addDays(days), QTime(hour, 0));
}

const bool employee = addCreatingSample({.route = u"employee"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    Employee made;
    made.branchId = dineInOf(sandbox);
    made.firstName = u"Сараа"_s;
    made.lastName = u"Бат"_s;
    made.phone = u"99445566"_s;
    return [made] { return Employee::requestPost(made); };
}});

const bool position = addCreatingSample({.route = u"position"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    Position made;
    made.branchId = dineInOf(sandbox);
    made.name = u"Бармен"_s;
    made.rate = 1.2;
    return [made] { return Position::requestPost(made); };
}});

// The intern, who works in the dine-in branch only, linked to the pickup branch.
const bool branchLink = addCreatingSample({.route = u"branch/employee"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    return [employeeId = sandbox::demoId(u"employee"_s, u"88000005"_s), branchId = pickupOf(sandbox)] {
        return Employee::requestAddBranch(employeeId, branchId);
    };
}});

// Wednesday, which the demo branch keeps no schedule for, as the hours screen makes it.
const bool weekday = addCreatingSample({.route = u"default/time/balance"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    DefaultTime made;
    made.branchId = dineInOf(sandbox);
    made.weeks = 3;
    return [made] { return made.requestPost(made.branchId); };
}});

// The manager's hours on Monday's schedule, read first as the screen reads it.
const bool weekdayHours = addCreatingSample({.route = u"default/time/balance/item"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    const Parsed<QList<DefaultTime>> days = dataToDefaultTimes(QCoro::waitFor(DefaultTime::request(dineInOf(sandbox))));
    if (!days) {
        return {};
    }
    const auto monday = std::find_if(days->cbegin(), days->cend(), [](const DefaultTime &day) { return day.weeks == 1; });
    if (monday == days->cend()) {
        return {};
    }
    const DefaultTimeItem hours{.id = {}, .positionId = demoPositionId(u"Менежер"_s), .positionName = {}, .time = 6};
    return [hours, timeId = monday->id] { return hours.requestPost(timeId); };
}});

// A date a month ahead, which has no hours yet.
const bool dateBalance = addCreatingSample({.route = u"time/balance"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    return [day = dayAfter(30), branchId = dineInOf(sandbox)] { return Timebalance::requestPost(day, day, branchId); };
}});

// A cook's hours on a date whose balance the screen made and read.
const bool dateHours = addCreatingSample({.route = u"time/balance/item"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    const QDateTime day = dayAfter(31);
    const QString branchId = dineInOf(sandbox);
    QCoro::waitFor(Timebalance::requestPost(day, day, branchId));
    const Parsed<std::optional<Timebalance>> balance = dataToTimebalance(QCoro::waitFor(Timebalance::request(day, branchId)));
    if (!balance || !*balance) {
        return {};
    }
    const TimebalanceItem hours{.id = {}, .positionId = demoPositionId(u"Тогооч"_s), .positionName = {}, .time = 8, .type = {}};
    return [hours, timeId = (*balance)->id] { return hours.requestPost(timeId); };
}});

// A period of the pickup branch, as its periods screen registers it.
const bool period = addCreatingSample({.route = u"attendance"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    Attendance made;
    made.branchId = pickupOf(sandbox);
    made.startDate = dayAfter(2, 10);
    made.endDate = dayAfter(2, 18);
    return [made] { return made.requestPost(); };
}});

// The waiter's shift today, registered by day: no period named, the back office puts it in the
// day's.
const bool timeLog = addCreatingSample({.route = u"attendance/item"_s, .make = [](sandbox::Sandbox &) -> ResultRequest {
    AttendanceItem log;
    log.employeeId = sandbox::demoId(u"employee"_s, u"88000004"_s);
    log.positionId = demoPositionId(u"Зөөгч"_s);
    log.startDate = dayAfter(0, 11);
    log.endDate = dayAfter(0, 19);
    return [log] { return log.requestPostItem(); };
}});

}  // namespace
