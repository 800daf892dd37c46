/*
 * Builds two gift card groups as JSON and stores both in one call under the business's id. Amounts
 * and statuses are fixed, while the dates follow the year in which the seeding runs. The world's
 * business must be filled in first, because its id and both branches are read here.
 */
#include "demoGiftcards.h"

#include "demoWorld.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

QJsonObject demoGroupLink(const QJsonObject &branch)
{
    return {{u"groupId"_s, QString()}, {u"branchId"_s, branch[u"id"_s]}, {u"branchName"_s, branch[u"name"_s]}};
}

}  // namespace

void seedGiftcards(DemoWorld &world)
{
    // Read once, so all four dates agree. In 2025 the first group runs from January to December
    // 2025 and the second from June 2024 to May 2025.
    const int year = QDate::currentDate().year();
    const QString thisYear = QString::number(year);
    const QString lastYear = QString::number(year - 1);

    QJsonArray newYearCards;
    for (int i = 0; i < 10; ++i) {
        newYearCards.append(QJsonObject{{u"status"_s, 0}});
    }
    QJsonObject newYear{{u"date"_s, thisYear + u"-01-01T00:00:00.000"_s},
                        {u"endDate"_s, thisYear + u"-12-31T00:00:00.000"_s},
                        {u"amount"_s, 50000},
                        {u"note"_s, u"Шинэ жилийн бэлэг"_s},
                        {u"branches"_s, QJsonArray{demoGroupLink(world.business.dineIn),
                                                   demoGroupLink(world.business.pickup)}},
                        {u"cards"_s, newYearCards}};

    // Every status in turn; the expired ones are more common in an old batch.
    const QList<int> statuses{0, 1, 2, 3, 4, 0, 3, 2};
    QJsonArray partnerCards;
    // Forty cards are five rounds of the eight statuses: ten cards each of 0, 2 and 3, and five
    // each of 1 and 4.
    for (int i = 0; i < 40; ++i) {
        partnerCards.append(QJsonObject{{u"status"_s, statuses.at(i % statuses.size())}});
    }
    QJsonObject partner{{u"date"_s, lastYear + u"-06-01T00:00:00.000"_s},
                        {u"endDate"_s, thisYear + u"-05-31T00:00:00.000"_s},
                        {u"amount"_s, 12500},
                        {u"note"_s, u"Хамтрагч байгууллагын купон"_s},
                        {u"branches"_s, QJsonArray()},
                        {u"cards"_s, partnerCards}};

    world.owners.setGiftcardGroups(world.business.id, QJsonArray{newYear, partner});
}

}  // namespace sandbox
