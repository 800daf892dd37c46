/*
 * Builds three product discounts from one template and stores them together, then stores the
 * social accounts under the same master id. Each discount is aimed at one thing, taken from the
 * catalogue by position: the first product, the first group or the last category. The catalogue
 * must therefore be loaded and not empty before this runs.
 */
#include "demoLoyalty.h"

#include "demoWorld.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

// Gives a discount for the whole current year with every target blank. Callers fill in one target
// with insert, which replaces the blank value under the same key.
QJsonObject demoDiscount(const QString &name, double percent, bool active, const QString &startHours,
                         const QString &endHours, int weekdays)
{
    const QString year = QString::number(QDate::currentDate().year());
    return {{u"requirment"_s, name},
            {u"productId"_s, QString()},
            {u"groupId"_s, QString()},
            {u"categoryId"_s, QString()},
            {u"productPrice"_s, 0},
            {u"percent"_s, percent},
            {u"isActive"_s, active},
            {u"startHours"_s, startHours},
            {u"endHours"_s, endHours},
            {u"startDate"_s, year + u"-01-01 00:00:00.000"_s},
            {u"endDate"_s, year + u"-12-31 00:00:00.000"_s},
            {u"weekdaysMask"_s, weekdays},
            {u"branches"_s, QJsonArray()}};
}

}  // namespace

void seedLoyalty(DemoWorld &world)
{
    const QString masterId = world.business.id;
    QJsonArray discounts;

    // The last argument is a bit mask of days: 62 sets bits 1 to 5, the weekend's 65 sets the
    // other two, 0 and 6, and 127 sets all seven.
    QJsonObject lunch = demoDiscount(u"Өдрийн хоолны хямдрал"_s, 15, true, u"11:30:00.000000"_s, u"14:00:00.000000"_s, 62);
    const QJsonObject product = world.catalogue.products.first().toObject();
    lunch.insert(u"productId"_s, product[u"id"_s]);
    // A copy of the price at seeding time; a later change in the catalogue does not reach it.
    lunch.insert(u"productPrice"_s, product[u"price"_s]);
    const QJsonObject dineIn = world.business.dineIn;
    lunch.insert(u"branches"_s, QJsonArray{QJsonObject{{u"discountId"_s, QString()},
                                                       {u"branchId"_s, dineIn[u"id"_s]},
                                                       {u"branchName"_s, dineIn[u"name"_s]}}});
    discounts.append(lunch);

    QJsonObject weekend = demoDiscount(u"Амралтын өдрийн хямдрал"_s, 10, true, u"10:00:00"_s, u"22:00:00"_s, 65);
    const QJsonObject group = world.catalogue.groups.first().toObject();
    weekend.insert(u"groupId"_s, group[u"id"_s]);
    weekend.insert(u"groupName"_s, group[u"name"_s]);
    discounts.append(weekend);

    // The only one of the three created inactive.
    QJsonObject evening = demoDiscount(u"Оройн ундааны хямдрал"_s, 20, false, u"18:00:00.000000"_s, u"21:00:00.000000"_s, 127);
    const QJsonObject category = world.catalogue.categories.last().toObject();
    evening.insert(u"categoryId"_s, category[u"id"_s]);
    evening.insert(u"categoryName"_s, category[u"name"_s]);
    discounts.append(evening);
    world.owners.setDiscounts(masterId, discounts);

    world.owners.setSnsAccounts(masterId, QJsonArray{
        QJsonObject{{u"type"_s, 1}, {u"url"_s, u"https://facebook.com/khangai.restaurant"_s}},
        QJsonObject{{u"type"_s, 5}, {u"url"_s, u"https://khangai.mn"_s}}});
}

}  // namespace sandbox
