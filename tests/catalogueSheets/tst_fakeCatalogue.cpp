// The fake catalogue the catalogue and manager screens are tested against: it keeps what the
// program creates, updates and deletes, per business and per group, and what a branch changes
// of a product for that branch alone.

#include "core/myResult.h"
#include "models/addingType.h"
#include "models/branchProduct.h"
#include "models/menu.h"
#include "models/productGroup.h"
#include "support/fakeCatalogue.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using kelmtest::FakeCatalogue;
using namespace Qt::StringLiterals;

namespace {

// Sends the models' own requests to a fake catalogue and compares the replies with what it then
// holds. A test seeds records, installs the catalogue on the fixture's office, and from then on
// changes them through requests, each run to its end before the next. The catalogue's own readers
// then show the state directly, without a request, so a wrong reply and a wrong record can be told
// apart.
QJsonObject groupJson(const QString &id, int order)
{
    return {{u"id"_s, id}, {u"name"_s, id}, {u"svgName"_s, QJsonValue::Null},
            {u"svgUrl"_s, u"images/groups/"_s + id + u".svg"_s}, {u"order"_s, order}};
}

QStringList ids(const MyResult &result)
{
    QStringList found;
    // toArray() gives an empty array for data of another kind, so a reply without a list looks the
    // same here as an empty list.
    for (const QJsonValue record : result.data.toArray()) {
        found.append(record[u"id"_s].toString());
    }
    return found;
}

}  // namespace

class TestFakeCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsWhatTheProgramChanges()
    {
        kelmtest::ScreenFixture s;
        FakeCatalogue catalogue;
        catalogue.setRecords(FakeCatalogue::Kind::group, u"m-1"_s,
                             {groupJson(u"g-a"_s, 0), groupJson(u"g-b"_s, 1)});
        catalogue.setRecords(FakeCatalogue::Kind::group, u"m-2"_s, {groupJson(u"g-z"_s, 0)});
        catalogue.install(s.office);

        QCOMPARE(ids(QCoro::waitFor(ProductGroup::requestItems(u"m-1"_s))), (QStringList{u"g-a"_s, u"g-b"_s}));

        ProductGroup added;
        added.name = u"Шинэ"_s;
        const MyResult created = QCoro::waitFor(added.requestCreate(u"m-1"_s));
        QVERIFY(created.status);
        // The group was sent without an id, so this one comes from the catalogue; it is kept to
        // recognise the record later.
        const QString newId = created.data[u"id"_s].toString();
        QVERIFY(!newId.isEmpty());

        ProductGroup moved;
        moved.id = u"g-a"_s;
        moved.name = u"g-a"_s;
        moved.order = 5;
        QVERIFY(QCoro::waitFor(moved.requestUpdate()).status);
        ProductGroup gone;
        gone.id = u"g-z"_s;
        // Neither the update nor the delete names a business: g-z is found by its id under m-2,
        // and the groups of m-1 stay.
        QVERIFY(QCoro::waitFor(gone.requestDelete()).status);

        const QJsonArray groups = catalogue.records(FakeCatalogue::Kind::group, u"m-1"_s);
        QCOMPARE(groups.size(), 3);
        // The stored list is not sorted by order: g-a has gone from 0 to 5 and still stands first,
        // and the new group is added at the end.
        QCOMPARE(groups.at(0)[u"order"_s].toInt(), 5);
        // The update's body has no icon address: the stored one stays.
        QCOMPARE(groups.at(0)[u"svgUrl"_s].toString(), u"images/groups/g-a.svg"_s);
        QCOMPARE(groups.at(2)[u"id"_s].toString(), newId);
        QVERIFY(catalogue.records(FakeCatalogue::Kind::group, u"m-2"_s).isEmpty());
        // One list, one create, one update and one delete; seeding and records() do not pass
        // through the office.
        QCOMPARE(s.office.requests().size(), 4);
    }

    void categoriesByGroupAndUnknownRecords()
    {
        kelmtest::ScreenFixture s;
        FakeCatalogue catalogue;
        catalogue.setRecords(FakeCatalogue::Kind::category, u"m-1"_s,
                             {QJsonObject{{u"id"_s, u"c-1"_s}, {u"groupId"_s, u"g-a"_s}, {u"name"_s, u"A"_s}, {u"order"_s, 0}},
                              QJsonObject{{u"id"_s, u"c-2"_s}, {u"groupId"_s, u"g-b"_s}, {u"name"_s, u"B"_s}, {u"order"_s, 0}}});
        catalogue.install(s.office);
        QCOMPARE(ids(QCoro::waitFor(ProductCategory::requestItems(u"m-1"_s, u"g-b"_s))), QStringList{u"c-2"_s});
        // An empty group id matches no category here; it does not mean every group.
        QCOMPARE(ids(QCoro::waitFor(ProductCategory::requestItems(u"m-1"_s, QString()))), QStringList());

        AddingType unknown;
        unknown.id = u"t-9"_s;
        // No type is stored, so both requests must fail, and the update must not create the record
        // it could not find.
        QVERIFY(!QCoro::waitFor(unknown.requestUpdate(QString())).status);
        QVERIFY(!QCoro::waitFor(unknown.requestDelete()).status);
        QVERIFY(catalogue.records(FakeCatalogue::Kind::type, u"m-1"_s).isEmpty());
    }

    void branchChangesStayWithTheBranch()
    {
        kelmtest::ScreenFixture s;
        FakeCatalogue catalogue;
        catalogue.setProducts(u"m-1"_s, {QJsonObject{{u"id"_s, u"p-1"_s}, {u"groupId"_s, u"g-a"_s},
                                                     {u"price"_s, 1000}, {u"isActive"_s, true}},
                                         QJsonObject{{u"id"_s, u"p-2"_s}, {u"groupId"_s, u"g-a"_s},
                                                     {u"price"_s, 2000}, {u"isActive"_s, true}}});
        catalogue.install(s.office);

        // Given a group id, this hides that group's products together, here p-1 and p-2, for the
        // branch b-1 alone.
        QVERIFY(QCoro::waitFor(Menu::requestItemVisible(u"b-1"_s, u"g-a"_s, false)).status);
        BranchProduct window;
        window.branchId = u"b-1"_s;
        window.productId = u"p-1"_s;
        window.startTime = 3600;
        window.endTime = 7200;  // price 0 and inactive in the body: only the window is taken
        QVERIFY(QCoro::waitFor(window.requestUpdateTimeLimit()).status);

        const QJsonObject sold = catalogue.branchProduct(u"b-1"_s, u"p-1"_s);
        // The fallback of true makes a missing `isActive` fail. Both changes must show in one
        // record: hidden by the group and with the window's start, while the price is still the
        // business's 1000 and not the body's 0.
        QCOMPARE(sold[u"isActive"_s].toBool(true), false);
        QCOMPARE(sold[u"startTime"_s].toInt(), 3600);
        QCOMPARE(sold[u"price"_s].toInt(), 1000);
        QCOMPARE(catalogue.branchProduct(u"b-1"_s, u"p-2"_s)[u"isActive"_s].toBool(true), false);
        // b-2 has changed nothing, so it sees the business's own values, which the changes of b-1
        // must not reach.
        QCOMPARE(catalogue.branchProduct(u"b-2"_s, u"p-1"_s)[u"isActive"_s].toBool(), true);
        QCOMPARE(catalogue.products(u"m-1"_s).at(0)[u"isActive"_s].toBool(), true);

        QVERIFY(!QCoro::waitFor(Menu::requestItemVisible(u"b-1"_s, u"p-9"_s, true)).status);
        window.productId = u"p-9"_s;
        QVERIFY(!QCoro::waitFor(window.requestUpdateTimeLimit()).status);
        // A refused change leaves no entry behind: the unknown product reads as an empty object.
        QVERIFY(catalogue.branchProduct(u"b-1"_s, u"p-9"_s).isEmpty());
    }
};

KELM_TEST(TestFakeCatalogue)
#include "tst_fakeCatalogue.moc"
