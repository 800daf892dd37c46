// The demo branch's staff: the chef, manager and waiter accounts as employees of the dine-in
// branch (the manager also of the pickup branch), an intern, the owner as a discount customer,
// the positions they hold and the hours of two weekdays. The manager's edits stay for the run.

#include "demoId.h"
#include "demoWorld.h"
#include "routes.h"

#include "support/fakeBackOffice.h"

#include <QJsonArray>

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
    store.addPosition(demoPosition(dineIn, manager, 1.5));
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
    store.install(office);
}

}  // namespace sandbox
