// The dense order of the catalogue lists, and the saver that sends a renumbered list.

#include "models/productGroup.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"
#include "widgets/common/catalogue/orderSaver.h"
#include "widgets/products/modals/listOrders.h"

#include <QJsonObject>
#include <QTest>

using kelmtest::FakeResponse;
using namespace Qt::StringLiterals;

namespace {

// "A:3,B:7" -> groups A (order 3) and B (order 7).
QList<ProductGroup> groups(const QString &described)
{
    QList<ProductGroup> list;
    for (const QString &item : described.split(u',', Qt::SkipEmptyParts)) {
        ProductGroup group;
        group.id = item.section(u':', 0, 0);
        group.name = group.id;
        group.order = item.section(u':', 1, 1).toInt();
        list.append(group);
    }
    return list;
}

QString described(const QList<ProductGroup> &list)
{
    QStringList items;
    for (const ProductGroup &group : list) {
        items.append(group.id + u':' + QString::number(group.order));
    }
    return items.join(u',');
}

QCoro::Task<MyResult> update(ProductGroup group)
{
    return group.requestUpdate();
}

}  // namespace

class TestListOrders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What a sheet does at its opening and after an edit of a rank: sort (stable), renumber.
    void renumbering_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("as the server sent them") << u"A:3,B:7,C:7"_s << u"A:0,B:1,C:2"_s;
        QTest::newRow("ties keep the server's order") << u"C:7,A:7,B:3"_s << u"B:0,C:1,A:2"_s;
        QTest::newRow("C ranked 0") << u"A:0,B:1,C:0"_s << u"A:0,C:1,B:2"_s;
        QTest::newRow("C ranked 1: unchanged") << u"A:0,B:1,C:1"_s << u"A:0,B:1,C:2"_s;
        QTest::newRow("a new group ranked 0") << u"A:0,B:1,N:0"_s << u"A:0,N:1,B:2"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void renumbering()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QList<ProductGroup> list = groups(before);
        sortByOrder(list);
        normalizeOrders(list);
        QCOMPARE(described(list), after);
    }

    // Every record of a renumbering is sent, also those whose order did not move.
    void everyRecordSent()
    {
        kelmtest::ScreenFixture s;
        s.office.on("PUT", u"product/group"_s, FakeResponse::envelope());
        OrderSaver saver;
        QList<ProductGroup> list = groups(u"A:0,B:1,C:2"_s);
        normalizeOrders(list);
        saver.saveAll(list, update);
        QTRY_COMPARE_WITH_TIMEOUT(s.office.requests().size(), 3, kelmtest::peerTimeout);
        QVERIFY(s.office.settle());
        QStringList sent;
        for (const kelmtest::RecordedRequest &request : s.office.requests()) {
            QCOMPARE(request.query, QByteArray("field="));
            const QJsonObject body = request.json().toObject();
            sent.append(body.value(u"id"_s).toString() + u':' + QString::number(body.value(u"order"_s).toInt()));
        }
        sent.sort();
        QCOMPARE(sent.join(u','), u"A:0,B:1,C:2"_s);
    }

    // Two quick renumberings while the back office holds its answers: one update in flight per
    // record, the one asked for in between is never sent, the last order goes out last.
    void overlappingRenumberings()
    {
        kelmtest::ScreenFixture s;
        s.office.on("PUT", u"product/group"_s, FakeResponse::envelope());
        s.office.hold("PUT", u"product/group"_s, 2);
        OrderSaver saver;
        QList<ProductGroup> list = groups(u"A:0,B:1"_s);
        saver.saveAll(list, update);
        QTRY_COMPARE_WITH_TIMEOUT(s.office.heldCount(), 2, kelmtest::peerTimeout);

        list.move(0, 1);  // B, A
        normalizeOrders(list);
        saver.saveAll(list, update);
        list.move(0, 1);  // A, B again, then A moved below B once more
        normalizeOrders(list);
        saver.saveAll(list, update);
        list.move(0, 1);
        normalizeOrders(list);
        saver.saveAll(list, update);  // B:0, A:1 waits behind the held ones
        QVERIFY(s.office.settle());
        QCOMPARE(s.office.requests().size(), 2);

        QVERIFY(s.office.release());
        QVERIFY(s.office.release());
        QTRY_COMPARE_WITH_TIMEOUT(s.office.requests().size(), 4, kelmtest::peerTimeout);
        QVERIFY(s.office.settle());
        QCOMPARE(s.office.requests().size(), 4);
        QHash<QString, int> last;
        for (const kelmtest::RecordedRequest &request : s.office.requests()) {
            const QJsonObject body = request.json().toObject();
            last.insert(body.value(u"id"_s).toString(), body.value(u"order"_s).toInt());
        }
        QCOMPARE(last.value(u"A"_s), 1);
        QCOMPARE(last.value(u"B"_s), 0);
    }

    // The sheet closes while its updates wait: they still reach the back office.
    void outlivesItsSheet()
    {
        kelmtest::ScreenFixture s;
        s.office.on("PUT", u"product/group"_s, FakeResponse::envelope());
        s.office.hold("PUT", u"product/group"_s, 1);
        {
            OrderSaver saver;
            QList<ProductGroup> list = groups(u"A:5"_s);
            saver.saveAll(list, update);
            QTRY_COMPARE_WITH_TIMEOUT(s.office.heldCount(), 1, kelmtest::peerTimeout);
            normalizeOrders(list);
            saver.saveAll(list, update);
        }
        QVERIFY(s.office.release());
        QTRY_COMPARE_WITH_TIMEOUT(s.office.requests().size(), 2, kelmtest::peerTimeout);
        QCOMPARE(s.office.requests().last().json().toObject().value(u"order"_s).toInt(), 0);
    }
};

KELM_TEST(TestListOrders)
#include "tst_listOrders.moc"
