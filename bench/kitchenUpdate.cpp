// The kitchen's live update: an "OnOrderChanged" carrying 100 open orders (400 rows) decoded from
// the hub's arguments and folded into orders, as the kitchen hub does before it replaces its
// list. The card on screen must follow a hub event within 50 ms; this is the data's share.

#include "core/signalr/eventPayload.h"
#include "models/chefOrder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QJsonObject benchRow(int order, int line)
{
    const bool option = line == 3;
    return {{u"no"_s, QString::number(1000 + order)},
            {u"dayNo"_s, order},
            {u"arrivalTime"_s, u"00:15:00"_s},
            {u"tableNo"_s, QString::number(order % 30)},
            {u"address"_s, QJsonValue::Null},
            {u"orderType"_s, 1},
            {u"deviceType"_s, 1},
            {u"memberSaleId"_s, u"5d0c6a3e-0000-4000-8000-%1"_s.arg(order, 12, 10, QChar(u'0'))},
            {u"memberId"_s, u"customer"_s},
            {u"date"_s, u"2026-12-14T09:30:00.123"_s},
            {u"name"_s, u"Бууз %1"_s.arg(line)},
            {u"qty"_s, 2},
            {u"orderStatus"_s, 5},
            {u"toTake"_s, false},
            {u"memberSaleItemId"_s, u"line-%1-%2"_s.arg(order).arg(line)},
            {u"imageUrl"_s, u"https://img.example.mn/p.png"_s},
            {u"parentId"_s, option ? QJsonValue(u"line-%1-2"_s.arg(order)) : QJsonValue::Null},
            {u"setId"_s, line >= 2 ? QJsonValue(u"set-%1"_s.arg(order)) : QJsonValue::Null},
            {u"subSetId"_s, QJsonValue::Null},
            {u"typeOrder"_s, option ? QJsonValue(1) : QJsonValue::Null}};
}

}  // namespace

class BenchKitchenUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eventToOrders()
    {
        QJsonArray rows;
        for (int order = 0; order < 100; ++order) {
            for (int line = 0; line < 4; ++line) {
                rows.append(benchRow(order, line));
            }
        }
        const QString data = QString::fromLatin1(QJsonDocument(rows).toJson(QJsonDocument::Compact).toBase64());
        const signalr::HubArguments arguments = QJsonArray{data};
        qsizetype orders = 0;
        QBENCHMARK {
            const Parsed<MyResult> payload = signalr::eventPayload(arguments);
            const Parsed<QList<ChefOrder>> folded = dataToChefOrders(*payload);
            orders = folded->size();
        }
        QCOMPARE(orders, 100);
    }
};

QTEST_MAIN(BenchKitchenUpdate)
#include "kitchenUpdate.moc"
