// The demo branch's staff: the chef, manager and waiter accounts as employees of the dine-in
// branch (the manager also of the pickup branch), an intern, the owner as a discount customer,
// the positions they hold and the hours of two weekdays. Time registration: the dine-in branch
// keeps balances and registers by day (yesterday's and today's logs), the pickup branch keeps
// periods (last night's and today's); salaries are worked hours × rate × a demo hourly wage.
// The manager's edits stay for the run.

#include "demoId.h"
#include "demoWorld.h"
#include "routes.h"

#include "support/fakeBackOffice.h"

#include <QDateTime>
#include <QJsonArray>

#include <tuple>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

QJsonObject demoPosition(const QString &branchId, const QString &name, double rate, double internSalary = 0)
{
    return {{u"id"_s, demoId(u"position"_s, name)},
            {u"branchId"_s, branchId},
            {u"positionId"_s, QString()},
            {u"name"_s, name},
            {u"type"_s, 0},
            {u"rate"_s, rate},
            {u"isIntern"_s, internSalary > 0},
            {u"internSalary"_s, internSalary}};
}

QJsonObject demoEmployee(const QString &masterId, const QString &branchId, const QString &phone,
                         const QString &firstName, const QString &lastName, const QString &position,
                         bool hasCustomer = false)
{
    return {{u"id"_s, demoId(u"employee"_s, phone)},
            {u"branchId"_s, branchId},
            {u"masterId"_s, masterId},
            {u"positionId"_s, position.isEmpty() ? QString() : demoId(u"position"_s, position)},
            {u"positionName"_s, position},
            {u"discountPercent"_s, hasCustomer ? 10 : 0},
            {u"firstName"_s, firstName},
            {u"lastName"_s, lastName},
            {u"phone"_s, phone},
            {u"regNo"_s, hasCustomer ? QString() : u"УБ9001%1"_s.arg(phone.right(4))},
            {u"hasCustomer"_s, hasCustomer}};
}

// An employee-discount customer of the business: no branch, no position, no register number.
QJsonObject demoCustomer(const QString &masterId, const QString &phone, const QString &firstName,
                         const QString &lastName, int percent)
{
    QJsonObject customer = demoEmployee(masterId, QString(), phone, firstName, lastName, QString(), true);
    customer.insert(u"discountPercent"_s, percent);
    return customer;
}

// A weekday's hours; `serverWeekday` counts from Sunday, as the back office does.
QJsonObject demoWeekday(const QString &branchId, int serverWeekday, const QList<std::pair<QString, double>> &hours)
{
    const QString id = demoId(u"defaultTime"_s, branchId + QString::number(serverWeekday));
    QJsonArray items;
    for (const auto &[position, time] : hours) {
        items.append(QJsonObject{{u"id"_s, demoId(u"defaultItem"_s, id + position)},
                                 {u"positionId"_s, demoId(u"position"_s, position)},
                                 {u"timeId"_s, id},
                                 {u"positionName"_s, position},
                                 {u"time"_s, time}});
    }
    return {{u"id"_s, id},
            {u"branchId"_s, branchId},
            {u"weeks"_s, serverWeekday},
            {u"weekName"_s, QString::number(serverWeekday)},
            {u"totalTime"_s, 0.0},
            {u"items"_s, items}};
}

QString demoTime(QDate day, int hour, int minute = 0)
{
    return QDateTime(day, QTime(hour, minute)).toString(u"yyyy-MM-ddTHH:mm:ss"_s);
}

QJsonValue demoEnd(QDate day, int hour, int minute = 0)
{
    return hour < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(demoTime(day, hour, minute));
}

// One log; an hour of -1 is a departure not yet made. Salaries come from the calculation.
QJsonObject demoLog(const QString &periodId, const QJsonObject &branch, const QJsonObject &employee,
                    const QJsonObject &position, QDate startDay, int startHour, QDate endDay, int endHour, int endMinute = 0)
{
    const QDateTime start(startDay, QTime(startHour, 0));
    const QDateTime end(endDay, QTime(qMax(endHour, 0), endMinute));
    const double worked = endHour < 0 ? 0.0 : start.secsTo(end) / 3600.0;
    return {{u"Oid"_s, demoId(u"log"_s, periodId + employee[u"id"_s].toString() + QString::number(startHour))},
            {u"employeeId"_s, employee[u"id"_s]},
            {u"positionId"_s, position[u"id"_s]},
            {u"positionName"_s, position[u"name"_s]},
            {u"attendanceId"_s, periodId},
            {u"branchId"_s, branch[u"id"_s]},
            {u"lastName"_s, employee[u"lastName"_s]},
            {u"firstName"_s, employee[u"firstName"_s]},
            {u"workedTime"_s, worked},
            {u"salary"_s, 0.0},
            {u"rate"_s, position[u"rate"_s]},
            {u"startDate"_s, demoTime(startDay, startHour)},
            {u"endDate"_s, demoEnd(endDay, endHour, endMinute)},
            {u"noBalance"_s, false},
            {u"isApproved"_s, false}};
}

QJsonObject demoPeriod(const QJsonObject &branch, QDate startDay, int startHour, QDate endDay, int endHour,
                       const QList<std::tuple<QJsonObject, QJsonObject, int, int, int>> &logs)
{
    const QString id = demoId(u"attendance"_s, branch[u"id"_s].toString() + demoTime(startDay, startHour));
    QJsonArray items;
    for (const auto &[employee, position, startAt, endAt, endMinute] : logs) {
        // A departure before the arrival lies on the next day.
        const QDate endOn = endAt >= 0 && endAt < startAt ? startDay.addDays(1) : startDay;
        items.append(demoLog(id, branch, employee, position, startDay, startAt, endOn, endAt, endMinute));
    }
    return {{u"Oid"_s, id},
            {u"branchId"_s, branch[u"id"_s]},
            {u"branchName"_s, branch[u"name"_s]},
            {u"startDate"_s, demoTime(startDay, startHour)},
            {u"endDate"_s, demoTime(endDay, endHour)},
            {u"items"_s, items}};
}

}  // namespace

void installStaffRoutes(kelmtest::FakeBackOffice &office, DemoWorld &world)
{
    const QString masterId = world.business.id;
    const QString dineIn = world.business.dineIn.value(u"id"_s).toString();
    const QString pickup = world.business.pickup.value(u"id"_s).toString();
    kelmtest::FakeStaffOffice &store = world.staffStore;
    store.setOwnBranch(dineIn);
    store.setBranchLookup([&world](const QString &id) { return world.owners.branch(id); });

    const QString cook = u"Тогооч"_s;
    const QString manager = u"Менежер"_s;
    const QString waiter = u"Зөөгч"_s;
    const QString intern = u"Дадлагажигч тогооч"_s;
    store.addPosition(demoPosition(dineIn, cook, 1.2));
    // Kept with more decimals than the form types: it saves as it came.
    store.addPosition(demoPosition(dineIn, manager, 1.3333));
    store.addPosition(demoPosition(dineIn, waiter, 1.0));
    store.addPosition(demoPosition(dineIn, intern, 0, 6000));

    store.addEmployee(demoEmployee(masterId, dineIn, world.staff.chef().phone, u"Сараа"_s, u"Должин"_s, cook), {dineIn});
    store.addEmployee(demoEmployee(masterId, dineIn, world.staff.accounts.at(3).phone, u"Тэмүүлэн"_s, u"Ганбат"_s, manager),
                      {dineIn, pickup});
    store.addEmployee(demoEmployee(masterId, dineIn, world.staff.accounts.at(4).phone, u"Ану"_s, u"Бат-Эрдэнэ"_s, waiter),
                      {dineIn});
    store.addEmployee(demoEmployee(masterId, dineIn, u"88000005"_s, u"Номин"_s, u"Эрдэнэ"_s, intern), {dineIn});
    store.addEmployee(demoEmployee(masterId, dineIn, world.staff.owner().phone, u"Батбаяр"_s, u"Ганбат"_s, QString(), true),
                      {dineIn});

    // Monday and Friday; the other weekdays are made when the manager first opens the hours.
    store.addDefaultTime(demoWeekday(dineIn, 2, {{cook, 8}, {waiter, 8}}));
    store.addDefaultTime(demoWeekday(dineIn, 6, {{cook, 10}, {waiter, 12.5}, {intern, 4}}));

    // Time registration: by day in the dine-in branch, by periods in the pickup branch.
    const QJsonObject cookPosition = store.position(demoId(u"position"_s, cook));
    const QJsonObject waiterPosition = store.position(demoId(u"position"_s, waiter));
    const QJsonObject chef = store.employee(demoId(u"employee"_s, world.staff.chef().phone));
    const QJsonObject managerEmployee = store.employee(demoId(u"employee"_s, world.staff.accounts.at(3).phone));
    const QJsonObject waiterEmployee = store.employee(demoId(u"employee"_s, world.staff.accounts.at(4).phone));
    const QJsonObject pickupWaiter = demoPosition(pickup, waiter, 1.0);
    store.addPosition(pickupWaiter);
    store.addEmployee(demoEmployee(masterId, pickup, u"88000006"_s, u"Оюун"_s, u"Мөнх"_s, waiter), {pickup});
    const QJsonObject pickupEmployee = store.employee(demoId(u"employee"_s, u"88000006"_s));
    const QDate today = QDate::currentDate();
    const QDate yesterday = today.addDays(-1);
    const QJsonObject &dineInBranch = world.business.dineIn;
    const QJsonObject &pickupBranch = world.business.pickup;
    store.addAttendance(demoPeriod(dineInBranch, yesterday, 0, yesterday, 23,
                                   {{chef, cookPosition, 8, 17, 30}, {waiterEmployee, waiterPosition, 10, 22, 0}}));
    store.addAttendance(demoPeriod(dineInBranch, today, 0, today, 23, {{chef, cookPosition, 8, -1, 0}}));
    store.addAttendance(demoPeriod(pickupBranch, yesterday, 18, today, 6,
                                   {{managerEmployee, pickupWaiter, 18, 2, 0}, {pickupEmployee, pickupWaiter, 22, 6, 0}}));
    store.addAttendance(demoPeriod(pickupBranch, today, 8, today, 20, {{pickupEmployee, pickupWaiter, 8, 14, 30}}));
    store.setHourlyWage(5000);
    // Four more employee-discount customers beside the owner. The owner keeps them on the
    // loyalty menu and the manager on the staff screen; the other accounts are refused.
    store.setCaller([&world](const kelmtest::RecordedRequest &request) -> std::optional<bool> {
        const std::optional<Account> account = world.signIns.accountOf(request);
        if (!account) {
            return std::nullopt;
        }
        return account->phone == world.staff.owner().phone || account->phone == world.staff.accounts.at(3).phone;
    });
    store.addEmployee(demoCustomer(masterId, u"99112233"_s, u"Оюунчимэг"_s, u"Баатар"_s, 15), {});
    store.addEmployee(demoCustomer(masterId, u"88224466"_s, u"Ганзориг"_s, u"Дорж"_s, 20), {});
    store.addEmployee(demoCustomer(masterId, u"95001122"_s, u"Сарангэрэл"_s, u"Мөнхбат"_s, 5), {});
    store.addEmployee(demoCustomer(masterId, u"80305577"_s, u"Тэмүүжин"_s, u"Очир"_s, 0), {});
    store.install(office);
}

}  // namespace sandbox
