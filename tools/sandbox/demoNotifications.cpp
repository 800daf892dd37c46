#include "demoNotifications.h"

#include <QJsonObject>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

constexpr int demoCount = 45;

// How long ago the notification at `index` came: the first few within the hour, then today,
// this week, this month and the month before.
qint64 minutesAgo(int index)
{
    if (index < 3) {
        return 5 + index * 15;
    }
    if (index < 8) {
        return 90 + index * 40;
    }
    return 24 * 60 * (index - 6) * 60 / demoCount;
}

QJsonObject notificationOf(int index, const QJsonArray &sales, const QDateTime &now)
{
    // none, vat, payment, order in turn, so every kind shows among the first.
    const int type = index % 4;
    static const QStringList names = {u"Системийн мэдээ"_s, u"НӨАТ-ын баримт"_s, u"Төлбөр орлоо"_s,
                                      u"Шинэ захиалга"_s};
    static const QStringList contents = {
        u"Kelm шинэчлэгдлээ: #bold_тайлан хэсэгт шинэ шүүлтүүр нэмэгдсэн."_s,
        u"Борлуулалт #bold_№%1-ийн НӨАТ-ын баримт илгээгдлээ."_s,
        u"Борлуулалт #bold_№%1-д #money_45000 төлбөр картаар орлоо."_s,
        u"Ширээ 4-өөс шинэ захиалга #bold_№%1 ирлээ, гал тогоо руу илгээгдлээ."_s,
    };
    const QString saleId = sales.isEmpty() ? QString() : sales.at(index % sales.size())[u"id"_s].toString();
    QJsonObject item{{u"id"_s, u"demo-notification-%1"_s.arg(index + 1)},
                     {u"name"_s, names.at(type)},
                     {u"content"_s, type == 0 ? contents.at(type) : contents.at(type).arg(1000 + index)},
                     {u"isRead"_s, index % 3 == 2},
                     {u"allUser"_s, type == 0},
                     {u"route"_s, type == 0 ? QString() : saleId},
                     {u"imgUrl"_s, QString()},
                     {u"typeImgUrl"_s, QString()},
                     {u"isSend"_s, true},
                     {u"type"_s, type}};
    // Two that the back office sent without a date.
    if (index != 30 && index != 41) {
        item.insert(u"date"_s, now.addSecs(-60 * minutesAgo(index)).toString(Qt::ISODate));
    }
    return item;
}

}  // namespace

QJsonArray demoNotifications(const QJsonArray &sales, const QDateTime &now)
{
    QJsonArray list;
    for (int index = 0; index < demoCount; ++index) {
        list.append(notificationOf(index, sales, now));
    }
    return list;
}

}  // namespace sandbox
