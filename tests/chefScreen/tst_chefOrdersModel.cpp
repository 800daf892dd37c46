// The kitchen orders model following the hub: each message reaches the views as the rows it
// changed (an order added, one that changed, one gone), never as a new list, unless the hub
// reordered its orders.

#include "chefScreenWorld.h"

#include "providers/chefHub.h"
#include "support/kitchenRows.h"
#include "support/testRegistry.h"
#include "widgets/chef/chefOrdersModel.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using chefScreenTest::ChefScreenWorld;

namespace {

// One row per order; "B+" is order B with a second line.
QJsonArray hubRows(const QStringList &orders)
{
    QJsonArray rows;
    for (const QString &order : orders) {
        // The mark is cut off to get the order number: "B+" gives B with the lines B-1 and B-2,
        // while plain "B" gives B with the line B-1 alone.
        const QString no = order.chopped(order.endsWith(u'+') ? 1 : 0);
        rows.append(kitchenTest::orderRow(no, no + u"-1"_s));
        if (order.endsWith(u'+')) {
            rows.append(kitchenTest::orderRow(no, no + u"-2"_s));
        }
    }
    return rows;
}

// Numbers in row order, so a comparison also catches an order that landed in the wrong place.
QStringList shownNumbers(const ChefOrdersModel &model)
{
    QStringList numbers;
    for (const ChefOrder &order : model.records()) {
        numbers.append(order.no);
    }
    return numbers;
}

}  // namespace

// Runs a real ChefHub against the fake one and lets a bare model follow it, with no view in
// between. Signal spies on the model then show how each hub message was turned into inserted,
// removed, changed or reset rows.
class TestChefOrdersModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followsTheChangedRows_data()
    {
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QList<int>>("changedRows");
        QTest::addColumn<int>("resets");
        // Before each: A, B, C.
        QTest::newRow("one paid") << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s} << 1 << 0 << QList<int>() << 0;
        QTest::newRow("one in between") << QStringList{u"A"_s, u"N"_s, u"B"_s, u"C"_s} << 1 << 0 << QList<int>() << 0;
        QTest::newRow("one changed") << QStringList{u"A"_s, u"B+"_s, u"C"_s} << 0 << 0 << QList<int>{1} << 0;
        // B leaves from the middle: one removal, and C moving up from row 2 to row 1 must not be
        // reported as a change.
        QTest::newRow("one ready") << QStringList{u"A"_s, u"C"_s} << 0 << 1 << QList<int>() << 0;
        QTest::newRow("nothing changed") << QStringList{u"A"_s, u"B"_s, u"C"_s} << 0 << 0 << QList<int>() << 0;
        // Three orders go but one removal is expected, because neighbouring rows leave in a single
        // rowsRemoved signal.
        QTest::newRow("all gone") << QStringList() << 0 << 1 << QList<int>() << 0;
        // The same three orders in another sequence: one reset, with no insertions, removals or
        // changes beside it.
        QTest::newRow("reordered") << QStringList{u"C"_s, u"A"_s, u"B"_s} << 0 << 0 << QList<int>() << 1;
    }

    void followsTheChangedRows()
    {
        QFETCH(QStringList, after);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(QList<int>, changedRows);
        QFETCH(int, resets);
        ChefScreenWorld world;
        QVERIFY(world.ready());
        // The hub has to be connected before anything is pushed, or the first message would have
        // nobody to reach.
        QCoro::waitFor(world.chefHub->start());
        ChefOrdersModel model;
        // Checks the model's signals and indexes after every change, and reports a broken model
        // contract as a failure of this test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Connected before the spy on the same signal below. Qt calls slots in the order they were
        // connected, so by the time the spy has counted a message the model has already followed
        // it, and its rows can be compared without another wait.
        connect(world.chefHub, &ChefHub::ordersUpdated, &model,
                [&](const QStringList &nos) { model.follow(*world.chefHub, nos); });
        const auto push = [&](const QStringList &orders) {
            world.hub->sendToAll(u"chefHub"_s, u"OnOrderChanged"_s,
                                 QJsonArray{kelmtest::FakeHub::eventData(hubRows(orders))});
        };
        QSignalSpy updates(world.chefHub, &ChefHub::ordersUpdated);
        push({u"A"_s, u"B"_s, u"C"_s});
        QTRY_COMPARE(updates.size(), 1);
        QCOMPARE(shownNumbers(model), (QStringList{u"A"_s, u"B"_s, u"C"_s}));

        // The spies are made after the first three orders arrived, so filling the empty model is
        // not counted.
        QSignalSpy insertedSpy(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removedSpy(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changedSpy(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
        push(after);
        QTRY_COMPARE(updates.size(), 2);  // one signal for the message
        QStringList numbers;
        for (const QString &order : after) {
            numbers.append(order.chopped(order.endsWith(u'+') ? 1 : 0));
        }
        QCOMPARE(shownNumbers(model), numbers);
        QCOMPARE(model.records(), world.chefHub->orders());
        QCOMPARE(insertedSpy.size(), inserted);
        QCOMPARE(removedSpy.size(), removed);
        QCOMPARE(resetSpy.size(), resets);
        QList<int> changed;
        for (const QList<QVariant> &signal : std::as_const(changedSpy)) {
            changed.append(signal.at(0).toModelIndex().row());
            // The first and last index of each dataChanged must be on the same row. A wide range
            // around the changed order would rebuild cards that did not change.
            QCOMPARE(signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row());
        }
        QCOMPARE(changed, changedRows);
    }
};

KELM_TEST(TestChefOrdersModel)
#include "tst_chefOrdersModel.moc"
